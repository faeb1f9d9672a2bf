// What a finished download tells the rest of the program: the shell shows it
// on the status line, kvd-page prints it.
#pragma once

#include <cstdint>
#include <string>

namespace kvd {

enum class DownloadCheck {
    None,        // nothing to check against
    Complete,    // the file has the size its header announced
    Incomplete,  // it has not
    CrcMatches,  // the decoded file's CRC-32 matches the header's check value
    CrcDiffers,
    GivenUp,  // a block check failed and the transfer was given up
};

struct DownloadReport {
    std::string path;
    uint64_t size = 0;       // bytes in the file
    uint64_t announced = 0;  // the size its header announced, 0 when none
    DownloadCheck check = DownloadCheck::None;
};

using DownloadReportHook = void (*)(const DownloadReport& report);
void SetDownloadReportHook(DownloadReportHook hook);
void ReportDownload(const DownloadReport& report);

// The report as one German line, as the status line and kvd-page show it.
std::string DownloadReportText(const DownloadReport& report);

}  // namespace kvd
