// The historic page streams beside the checkout (KVD_PAGES_DIR): one file a
// page or a step of one, read in the order of their paths. None when the
// folder is missing, so that callers can skip.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace kvd::test {

std::vector<std::filesystem::path> HistoricPageFiles();
std::vector<std::vector<uint8_t>> HistoricPages();

}  // namespace kvd::test
