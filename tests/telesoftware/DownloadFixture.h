// A download under test: a headless platform, a download folder of its own,
// the line played by a pseudo terminal so that what the receivers send can be
// read back, and the reports of finished files.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/platform/HeadlessPlatform.h"
#include "telesoftware/DownloadReport.h"

namespace kvd {

using Bytes = std::vector<uint8_t>;

Bytes B(std::initializer_list<int> bytes);
Bytes S(const std::string& text);
Bytes Cat(std::initializer_list<Bytes> parts);

struct DownloadTest : ::testing::Test {
    HeadlessPlatform plat;
    std::string dir;  // the download directory, with a trailing '/'
    int master = -1, slave = -1;
    std::vector<DownloadReport> reports;

    void SetUp() override;
    void TearDown() override;

    std::string Path(const std::string& name) const { return dir + name; }
    Bytes ReadFile(const std::string& name) const;
    void WriteFile(const std::string& name, const Bytes& bytes) const;
    bool Exists(const std::string& name) const;
    // What the receivers sent to the line since the last call.
    Bytes Sent();
    // The transfer dialog now open, or nullptr.
    HeadlessDialog* Dialog();
};

}  // namespace kvd
