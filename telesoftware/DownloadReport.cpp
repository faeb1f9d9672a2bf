/*
 * Turns the result of a finished transfer into one line of text and passes reports to a single
 * hook; with none set, a report is dropped.
 */
#include "telesoftware/DownloadReport.h"

namespace kvd {

namespace {

DownloadReportHook g_hook = nullptr;

std::string CheckText(const DownloadReport& r)
{
    switch (r.check) {
    case DownloadCheck::None: return "ohne Prüfung";
    case DownloadCheck::Complete: return "vollständig";
    case DownloadCheck::Incomplete: return "unvollständig, angekündigt " + std::to_string(r.announced) + " Bytes";
    case DownloadCheck::CrcMatches: return "Prüfsumme stimmt";
    case DownloadCheck::CrcDiffers: return "Prüfsumme falsch, die Datei ist fehlerhaft";
    case DownloadCheck::GivenUp: return "Übertragung abgebrochen";
    }
    return {};
}

}  // namespace

void SetDownloadReportHook(DownloadReportHook hook) { g_hook = hook; }

void ReportDownload(const DownloadReport& report)
{
    if (g_hook) g_hook(report);
}

// With 1200 of 2000 announced bytes: "BILD.GIF: 1200 Bytes, unvollständig, angekündigt 2000
// Bytes". Only an incomplete file names the announced size.
std::string DownloadReportText(const DownloadReport& r)
{
    return r.path + ": " + std::to_string(r.size) + " Bytes, " + CheckText(r);
}

}  // namespace kvd
