// kvd-page: feeds CEPT page streams (or loads decoder pictures) into one decoder, prints the page
// and exports it as the decoder window would show it.
#include <strings.h>
#include <sys/stat.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/core/MainLayout.h"
#include "common/platform/HeadlessPlatform.h"
#include "decoder/CeptParser.h"
#include "decoder/Decoder.h"
#include "decoder/DecoderScreen.h"
#include "decoder/DecoderSink.h"
#include "decoder/PageDump.h"
#include "decoder/PageText.h"
#include "decoder/render/DecoderPicture.h"
#include "decoder/render/OffscreenRenderer.h"
#include "decoder/render/PageRenderer.h"
#include "pages/DeliverBlock.h"
#include "pages/ProtocolFile.h"
#include "pages/export/BitmapFiles.h"
#include "pages/export/SaveText.h"
#include "settings/SystemSettings.h"
#include "telesoftware/DownloadReport.h"
#include "telesoftware/Downloads.h"
#include "telesoftware/FifReceiver.h"
#include "telesoftware/TswReceiver.h"
#include "tools/kvd-page/EachPage.h"

namespace {

// The help text of --step states this default as well, so the two change together.
constexpr int kDefaultStep = 5;

// An empty string means that the option was not given; dir alone starts with a value, the program
// directory set at build time.
struct Options {
    bool cells = false;
    bool help = false;
    bool reset = false;
    bool eachText = false;
    std::string png, bmpOs2, bmpWin, text, saveDec, step, downloads, eachPage, html, dir = KVD_PAGE_PROGRAM_DIR;
    std::vector<std::string> files;
};

// The member pointer lets one table row serve both parsing and help, so a new switch needs just a
// field in Options and a row in the table.
struct Switch {
    const char* name;
    bool Options::*flag;
    const char* help;
};

constexpr Switch kSwitches[] = {
    {"--cells", &Options::cells, "jede Zelle mit ihren beiden Wörtern und dem Markierungsbyte (hex)"},
    {"--help", &Options::help, "diese Hilfe"},
    {"--reset", &Options::reset, "vor dem ersten Byte ein voller Reset (schwarz, wie ein CEPT-Dekoder startet)"},
};

// Like Switch, but the argument after the option is stored in the string member.
struct Valued {
    const char* name;
    std::string Options::*value;
    const char* help;
};

constexpr Valued kValued[] = {
    {"--png", &Options::png, "AUS.png: die Seite als PNG, wie das Dekoderfenster sie zeigt"},
    {"--step", &Options::step, "N: Größenstufe 0 bis 9 des Hauptfensters für die Bilder (Vorgabe 5)"},
    {"--bmp-os2", &Options::bmpOs2, "AUS: die Seite als OS/2-2.x-Bitmap"},
    {"--bmp-win", &Options::bmpWin, "AUS: die Seite als Windows-3.x-Bitmap"},
    {"--text", &Options::text, "AUS: der Seitentext (CR LF nach jeder Zeile)"},
    {"--save-dec", &Options::saveDec, "AUS.DEC: die Seite als Dekoderbild"},
    {"--downloads", &Options::downloads,
     "VERZ: Telesoftware und FIF-Dateien der Eingabe in VERZ ablegen und je Datei Name, Größe und Prüfung melden"},
    {"--dir", &Options::dir, "VERZ: Programmverzeichnis mit RASTEL.DLL, FONTS/ und ASC2KVD.TAB"},
    {"--each-page", &Options::eachPage,
     "VERZ: jede Seite der Eingabe (bis zu ihrem Seitenende) als PNG in VERZ, benannt nach der Seitennummer der "
     "letzten Zeile; --text ohne Wert legt den Seitentext daneben"},
    {"--html", &Options::html, "VERZ: mit --each-page eine Übersicht index.html mit allen Seiten und ihrem Text"},
};

// ParseStep sets this before the renderer opens. It is global because LayOut, called back with
// nothing but a column count, has to read it.
int g_step = kDefaultStep;

void PrintHelp()
{
    std::printf(
        "Aufruf: kvd-page [Optionen] DATEI...\n"
        "Gibt die Dateien der Reihe nach in einen Dekoder (als Bytes außerhalb von Blöcken;\n"
        "eine .DEC-Datei wird als Dekoderbild geladen, ein .PRO-Protokoll Satz für Satz mit\n"
        "seiner Art) und zeigt die Seite: eine Zeile je Seitenzeile, oder schreibt sie in die\n"
        "mit den Optionen genannten Dateien.\n\nOptionen:\n");
    for (const Switch& s : kSwitches) std::printf("  %-10s %s\n", s.name, s.help);
    for (const Valued& v : kValued) std::printf("  %-10s %s\n", v.name, v.help);
    std::printf(
        "\nZeichen, die keine einfachen Zeichen des Grundzeichensatzes sind:\n"
        "  %c Mosaik (2. Mosaiksatz)   %c Mosaik (3. Mosaiksatz)   %c Zusatzzeichensatz\n"
        "  %c DRCS   %c Buchstabe mit diakritischem Zeichen   %c Code 0x7F\n",
        kvd::kDumpMosaic, kvd::kDumpSmoothMosaic, kvd::kDumpSupplementary, kvd::kDumpDrcs, kvd::kDumpAccented,
        kvd::kDumpDel);
}

// With --each-page, --text names no file: each page gets its own.
bool EachPageMode(int argc, char** argv)
{
    // Searches the whole command line, since --text may stand before --each-page and its meaning
    // must be known when it is parsed.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--each-page") == 0) return true;
    return false;
}

bool ParseArguments(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Whatever does not begin with two dashes is an input file, even "-x"; files keep their
        // order on the command line.
        if (arg.size() < 2 || arg.compare(0, 2, "--") != 0) {
            options.files.push_back(arg);
            continue;
        }
        const Switch* found = nullptr;
        for (const Switch& s : kSwitches)
            if (arg == s.name) found = &s;
        const Valued* valued = nullptr;
        for (const Valued& v : kValued)
            if (arg == v.name) valued = &v;
        // Tested before the valued options, so that in "--text a.cept --each-page out" the name
        // a.cept remains an input file instead of becoming the value of --text.
        if (arg == "--text" && EachPageMode(argc, argv)) {
            options.eachText = true;
        } else if (found) {
            options.*(found->flag) = true;
        } else if (valued && i + 1 < argc) {
            // The next argument is taken as it stands, and a repeated option overwrites the
            // earlier value. An option in last place has no value and falls through to the error.
            options.*(valued->value) = argv[++i];
        } else {
            std::fprintf(stderr, "kvd-page: unbekannte Option oder fehlender Wert: %s\n", arg.c_str());
            return false;
        }
    }
    // The program directory's files are named by appending to it.
    if (!options.dir.empty() && options.dir.back() != '/') options.dir += '/';
    return true;
}

bool ParseStep(const std::string& text)
{
    // Without --step the default stays in force.
    if (text.empty()) return true;
    char* end = nullptr;
    const long step = std::strtol(text.c_str(), &end, 10);
    // The end pointer rejects trailing text such as "5x". A number too large for long comes back
    // as the largest long and fails the range test.
    if (*end != '\0' || step < 0 || step >= kvd::kLayoutSteps) {
        std::fprintf(stderr, "kvd-page: --step braucht eine Stufe von 0 bis 9, nicht %s\n", text.c_str());
        return false;
    }
    g_step = int(step);
    return true;
}

bool WantsPicture(const Options& o)
{
    // Decides whether the renderer is opened; --each-page counts because each of its pages is
    // saved as a PNG.
    return !o.png.empty() || !o.bmpOs2.empty() || !o.bmpWin.empty() || !o.eachPage.empty();
}

bool WantsFile(const Options& o) { return WantsPicture(o) || !o.text.empty() || !o.saveDec.empty(); }

// The page's text goes out: to the terminal, into a text file, or as the names and index of
// --each-page; only then is the table that turns characters into text read.
bool WantsText(const Options& o) { return !WantsFile(o) || !o.text.empty() || !o.eachPage.empty(); }

kvdpage::EachPage* g_eachPage = nullptr;  // set while --each-page takes the input page by page

// Data of the input on its way: to the decoder and the download receivers,
// or page by page to the pictures.
bool Deliver(int kind, const uint8_t* data, size_t length, kvd::HeadlessPlatform& platform)
{
    // In this mode the block goes to EachPage alone, and a false result means that a page could
    // not be written.
    if (g_eachPage) return g_eachPage->Feed(kind, data, length);
    kvd::DeliverBlock(kind, data, length);
    // Emptied after each block without being read here, so that it does not grow with the length
    // of the input.
    platform.queue_.clear();
    return true;
}

// The main window lays the page out at the chosen step for 40 or 80 columns.
void LayOut(int columns)
{
    // Height and font come from the 40-column table for both formats; only the width depends on
    // the column count.
    const kvd::LayoutStep& step = kvd::kLayoutSteps40[g_step];
    kvd::SetPageLayout(kvd::LayoutStepWidth(g_step, columns == 80), step.height, step.font);
}

bool OpenRenderer(const Options& options, kvd::OffscreenRenderer& renderer)
{
    const int result = kvd::OpenOffscreenRenderer(options.dir, renderer);
    if (result != 0) {
        std::fprintf(stderr, "kvd-page: RASTEL.DLL und die Schriften aus %s fehlen oder sind defekt (%d)\n",
                     options.dir.c_str(), result);
        return false;
    }
    // LayOut is registered for later changes of format; the direct call below gives the renderer
    // its first layout, for 40 columns.
    kvd::SetDecoderLayout({.relayout = LayOut});
    LayOut(40);
    return true;
}

bool HasExtension(const std::string& path, const char* extension)
{
    // Compares the last four characters without regard to case, so an extension passed here must
    // be four long with its dot. A path that is just ".DEC" does not match.
    return path.size() > 4 && strcasecmp(path.c_str() + path.size() - 4, extension) == 0;
}

bool IsPicture(const std::string& path) { return HasExtension(path, ".DEC"); }

bool IsProtocol(const std::string& path) { return HasExtension(path, ".PRO"); }

// Sets errno when the file cannot be read.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& data)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    uint8_t buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) data.insert(data.end(), buffer, buffer + got);
    const bool failed = std::ferror(file) != 0;
    // fclose may change errno, so the value left by the failed read is kept across it for the
    // caller's message.
    const int error = errno;
    std::fclose(file);
    errno = error;
    return !failed;
}

// Each record goes its way by its kind, as when the protocol plays; a record cut short by the
// end of the file gives what it holds.
bool TakeProtocol(const std::string& path, const std::vector<uint8_t>& data, kvd::HeadlessPlatform& platform)
{
    // The probe length is capped at the file size, so a short file is not read past its end.
    if (kvd::IsOldProtocol(data.data(), std::min(data.size(), kvd::kOldFormatProbe))) {
        std::fprintf(stderr, "kvd-page: %s: KVD/2 Protokolle werden nicht unterstüzt !\n", path.c_str());
        return false;
    }
    // Runs only while a whole header is left; fewer trailing bytes than that are ignored.
    for (size_t at = 0; at + kvd::kRecordHeaderSize <= data.size();) {
        const kvd::RecordHeader header = kvd::GetRecordHeader(data.data() + at);
        at += kvd::kRecordHeaderSize;
        // A header that claims 100 bytes with 30 left delivers 30, and the position then lands
        // exactly on the end. Since the position never passes the end, the subtraction cannot
        // wrap.
        const size_t length = std::min<size_t>(header.length, data.size() - at);
        // The flag bit is stripped first, because the receivers compare the plain kind.
        if (!Deliver(header.kind & ~kvd::kSingleRecordFlag, data.data() + at, length, platform)) return false;
        at += length;
    }
    return true;
}

bool Take(const std::string& path, kvd::HeadlessPlatform& platform)
{
    if (IsPicture(path)) {
        if (kvd::DEC_LoadDecScreen(path)) {
            // A loaded picture changes the decoder without passing through Feed, so EachPage has
            // to be told that there is a page to write.
            if (g_eachPage) g_eachPage->PictureLoaded();
            return true;
        }
        std::fprintf(stderr, "kvd-page: %s ist kein Dekoderbild\n", path.c_str());
        return false;
    }
    std::vector<uint8_t> data;
    if (!ReadWholeFile(path, data)) {
        std::fprintf(stderr, "kvd-page: %s kann nicht gelesen werden: %s\n", path.c_str(), std::strerror(errno));
        return false;
    }
    if (IsProtocol(path)) return TakeProtocol(path, data, platform);
    // A plain file has no records and goes in as a single block.
    return Deliver(kvd::FRAME_OUTSIDE, data.data(), data.size(), platform);
}

// Each file's last page is written when the file ends; a file that cannot be
// read is told and the others still go.
bool TakeEachPage(const Options& options, kvd::HeadlessPlatform& platform)
{
    kvdpage::EachPage each({options.eachPage, options.html, options.eachText});
    if (!each.Begin()) return false;
    // Points to a local object, so it is cleared again below before the function returns.
    g_eachPage = &each;
    bool ok = true;
    for (const std::string& path : options.files) {
        // Take is called outside the && so that an earlier failure does not skip this file; Run,
        // by contrast, stops at its first failure.
        const bool taken = Take(path, platform);
        ok = ok && taken;
        // Called even after a failed Take, so that the page-end count and the pending flag do not
        // carry over into the next file.
        if (!each.EndOfFile()) {
            ok = false;
            break;
        }
    }
    g_eachPage = nullptr;
    // Finish stands first in the expression, so the index is written even when a file has failed.
    return each.Finish() && ok;
}

// Archived pages that never reset were meant for a decoder in the state a full reset leaves,
// not in the program's own start-up colours.
void ResetFully()
{
    static const uint8_t kFullReset[] = {0x1F, 0x2F, 0x41, 0x00};
    // Fed straight to the decoder rather than through Deliver, so the reset does not count as page
    // content and --each-page makes no picture of it.
    kvd::DecoderFeed(kvd::TheDecoder(), kFullReset, sizeof kFullReset, kvd::FRAME_OUTSIDE);
}

bool Written(const std::string& path, bool ok)
{
    if (!ok) std::fprintf(stderr, "kvd-page: %s kann nicht geschrieben werden\n", path.c_str());
    return ok;
}

bool WriteFiles(const Options& o)
{
    // With &= the right side is evaluated regardless, so one failed file does not keep the others
    // from being written, yet the failure stays in the result.
    bool ok = true;
    if (!o.saveDec.empty()) ok &= Written(o.saveDec, kvd::DEC_SaveDecScreen(o.saveDec) == 1);
    if (!o.text.empty()) ok &= Written(o.text, kvd::SaveText(o.text) == 1);
    if (!o.png.empty()) ok &= Written(o.png, kvd::SavePngBitmap(o.png) == kvd::BITMAP_SAVED);
    if (!o.bmpOs2.empty()) ok &= Written(o.bmpOs2, kvd::SaveOs2Bitmap(o.bmpOs2) == kvd::BITMAP_SAVED);
    if (!o.bmpWin.empty()) ok &= Written(o.bmpWin, kvd::SaveWindowsBitmap(o.bmpWin) == kvd::BITMAP_SAVED);
    return ok;
}

void PrintDownload(const kvd::DownloadReport& report) { std::printf("%s\n", kvd::DownloadReportText(report).c_str()); }

// Files from the input land in the folder, each reported once it is complete.
bool StartDownloads(const std::string& folder)
{
    struct stat st;
    // The folder must exist already, unlike those of --each-page, which are created.
    if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        std::fprintf(stderr, "kvd-page: %s ist kein Verzeichnis\n", folder.c_str());
        return false;
    }
    kvd::Sys().tswPath = folder;
    kvd::Sys().fifPath = folder;
    kvd::InstallDownloads();
    kvd::SetDownloadReportHook(PrintDownload);
    return true;
}

void EndDownloads()
{
    // The receivers are told of the end of input while they are still installed; removal comes
    // last.
    kvd::TswEndOfInput();
    kvd::FifEndOfInput();
    kvd::RemoveDownloads();
}

int Run(const Options& options, kvd::HeadlessPlatform& platform)
{
    const bool downloads = !options.downloads.empty();
    if (downloads && !StartDownloads(options.downloads)) return 1;
    kvd::OffscreenRenderer renderer;
    // The renderer and its layout are set up before the decoder is initialised, and only when a
    // picture is wanted, so plain text output needs neither RASTEL.DLL nor the fonts.
    if (WantsPicture(options) && !OpenRenderer(options, renderer)) return 1;
    if (WantsText(options)) kvd::LoadExtractTable(options.dir + "ASC2KVD.TAB");
    kvd::InitDecoder();
    // After InitDecoder, which would otherwise set its own start state over the reset, and before
    // the first input byte.
    if (options.reset) ResetFully();
    bool ok = true;
    if (!options.eachPage.empty()) {
        ok = TakeEachPage(options, platform);
    } else {
        // Once a file fails, the rest are skipped, and the tests on ok below then suppress the
        // output of an incomplete page.
        for (const std::string& path : options.files) ok = ok && Take(path, platform);
    }
    if (downloads) EndDownloads();
    if (ok && WantsFile(options)) ok = WriteFiles(options);
    // The terminal gets the page only when no output file and no downloads were asked for; with
    // downloads, standard output carries their reports.
    if (ok && !WantsFile(options) && !downloads) {
        const std::string out = options.cells ? kvd::PageCells(kvd::TheDecoder()) : kvd::PageText(kvd::TheDecoder());
        std::fwrite(out.data(), 1, out.size(), stdout);
    }
    kvd::CloseOffscreenRenderer(renderer);
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    // Exit code 2 marks a wrong command line and 1 a failure while running. Arguments are checked
    // before --help is honoured, so an unknown option beside it still ends in an error.
    if (!ParseArguments(argc, argv, options) || !ParseStep(options.step)) return 2;
    if (options.help) {
        PrintHelp();
        return 0;
    }
    if (!options.html.empty() && options.eachPage.empty()) {
        std::fprintf(stderr, "kvd-page: --html nur zusammen mit --each-page\n");
        return 2;
    }
    if (options.files.empty()) {
        std::fprintf(stderr, "kvd-page: keine Datei angegeben (--help zeigt den Aufruf)\n");
        return 2;
    }
    kvd::HeadlessPlatform platform;
    // Registered before Run uses the decoder and withdrawn afterwards, while the local object
    // still exists.
    kvd::SetPlatform(&platform);
    const int result = Run(options, platform);
    kvd::SetPlatform(nullptr);
    return result;
}
