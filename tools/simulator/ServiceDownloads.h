// The files the service hands out: telesoftware (3-in-4 and transparent) and
// FIF transfers (plain, RPT and LZHUF; with and without block checks, with a
// block that goes out with a wrong check first). A download is a list of
// steps; after each the service waits for the terminal's answer.
#pragma once

#include "tools/simulator/SimOptions.h"

#include <string>
#include <string_view>
#include <vector>

namespace kvd {

// Bytes for the line: in a transparent link block or with the page text.
struct ServiceOutput {
    bool transparent;
    std::string bytes;
};

using DownloadStep = std::vector<ServiceOutput>;

struct DownloadPage {
    int number;
    const char* title;
};

// The download pages, listed on the download menu (page 6).
const std::vector<DownloadPage>& DownloadPages();
bool IsDownloadPage(int number);
constexpr int kDownloadMenu = 6;

struct PreparedDownload {
    std::vector<DownloadStep> steps;
    // A step that goes out with a wrong block check first, and its right form.
    size_t faultyStep = static_cast<size_t>(-1);
    DownloadStep corrected;
};

PreparedDownload PrepareDownload(int page, const SimOptions& options);

// The strings the FIF blocks ask the terminal to answer with.
constexpr std::string_view kFifAck = "\x13Q\x1C";
constexpr std::string_view kFifNak = "\x13N\x1C";

// What the download sends: the file of --download, or a built-in text.
std::string DownloadContent(const SimOptions& options);
std::string DownloadName(const SimOptions& options);

// Coders as the service uses them, also for tests that build transfers.
std::string ThreeInFour(std::string_view bytes);
std::string RptEncode(std::string_view bytes);
// CRC-32 of the file; the FIF header carries it bit-reversed.
unsigned FileCheckValue(std::string_view bytes);

}  // namespace kvd
