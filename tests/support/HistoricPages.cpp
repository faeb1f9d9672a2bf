/*
 * Collects the regular files below a directory and loads each one whole, as raw bytes.
 */
#include "tests/support/HistoricPages.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace kvd::test {

std::vector<std::filesystem::path> HistoricPageFiles()
{
    std::vector<std::filesystem::path> files;
    const std::filesystem::path dir = KVD_PAGES_DIR;
    // Without this check the iterator would throw on a missing folder.
    if (!std::filesystem::is_directory(dir)) return files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
        if (entry.is_regular_file() && entry.path().extension() != ".md") files.push_back(entry.path());
    // Directory iteration has no defined order; sorting makes runs repeatable and keeps the steps
    // of a page in sequence.
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::vector<uint8_t>> HistoricPages()
{
    std::vector<std::vector<uint8_t>> pages;
    for (const auto& file : HistoricPageFiles()) {
        std::ifstream in(file, std::ios::binary);
        pages.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return pages;
}

}  // namespace kvd::test
