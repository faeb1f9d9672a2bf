/*
 * Cuts the input at its page ends, writes each page as a PNG with an optional text file, and
 * finishes with an HTML index of them. Bytes go into the shared decoder up to one page end at a
 * time, and the page is saved from the decoder's state before the next bytes change it. The caller
 * runs Begin first, then Feed or PictureLoaded for the content of a file and EndOfFile after it,
 * and Finish last. The list of written pages feeds both the index and the fallback numbering.
 */
#include "tools/kvd-page/EachPage.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <system_error>

#include "common/profile/AtomicFile.h"
#include "common/text/Latin1Text.h"
#include "decoder/CeptParser.h"
#include "decoder/Decoder.h"
#include "decoder/DecoderScreen.h"
#include "decoder/PageEnds.h"
#include "pages/PageEntryDialog.h"
#include "pages/export/BitmapFiles.h"
#include "pages/export/SaveText.h"

namespace kvdpage {

namespace fs = std::filesystem;

namespace {

constexpr size_t kProgressEvery = 100;  // pages between two progress lines

std::string Escaped(const std::string& utf8)
{
    std::string out;
    for (char c : utf8) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        // Page rows end in CR LF; dropping the CR leaves the LF that breaks the line inside the
        // pre element.
        case '\r': break;
        default: out += c;
        }
    }
    return out;
}

bool MakeFolder(const std::string& dir)
{
    std::error_code error;
    fs::create_directories(dir, error);
    // The folder itself decides, not the result of creating it, so one that already exists is
    // accepted.
    if (fs::is_directory(dir, error)) return true;
    std::fprintf(stderr, "kvd-page: Verzeichnis %s kann nicht angelegt werden\n", dir.c_str());
    return false;
}

}  // namespace

bool EachPage::Begin() { return MakeFolder(options_.dir) && (options_.html.empty() || MakeFolder(options_.html)); }

bool EachPage::Feed(int kind, const uint8_t* data, size_t length)
{
    // Transparent records neither reach the decoder nor mark a page as pending.
    if (kind == kvd::FRAME_TRANSPARENT) return true;
    while (length > 0) {
        const uint32_t before = kvd::TheDecoder().work.pageEnds;
        const size_t fed = kvd::FeedToPageEnd(kvd::TheDecoder(), data, length, kind);
        pending_ = true;
        // A changed counter means the feed stopped at a page end; unchanged, the data ran out in
        // mid-page, which stays pending for the next record.
        if (kvd::TheDecoder().work.pageEnds != before) {
            ++endsInFile_;
            if (!WritePage()) return false;
        }
        data += fed;
        length -= fed;
    }
    return true;
}

bool EachPage::EndOfFile()
{
    const bool ended = endsInFile_ > 0;
    endsInFile_ = 0;
    // A file with one page end and a trailing line end has pending_ set here, and the flag is
    // dropped. With no page end, the pending bytes are written as a page; an empty file writes
    // nothing.
    if (ended) pending_ = false;
    return !pending_ || WritePage();
}

std::string EachPage::NameOfPage()
{
    // What a page shows never chooses a path: a number that could is not taken.
    const std::string number = kvd::ShownPageNumber();
    // Without a shown number the running count serves, padded to four digits: the third page
    // written becomes "0003".
    std::string name = !number.empty() ? number : std::to_string(pages_.size() + 1);
    if (number.empty())
        while (name.size() < 4) name.insert(0, "0");
    // The same page shown twice (a page called up again) keeps both pictures.
    const std::string base = name;
    // A second page 123 becomes "123-2", a third "123-3".
    for (int again = 2; names_.count(name); ++again) name = base + "-" + std::to_string(again);
    names_.insert(name);
    return name;
}

bool EachPage::WritePage()
{
    pending_ = false;
    kvd::UsingDecoder shown(kvd::TheDecoder());
    Page page{NameOfPage(), kvd::PageTextAsShown()};
    const std::string stem = (fs::path(options_.dir) / page.name).string();
    if (kvd::SavePngBitmap(stem + ".png") != kvd::BITMAP_SAVED) {
        std::fprintf(stderr, "kvd-page: %s.png kann nicht geschrieben werden\n", stem.c_str());
        return false;
    }
    if (options_.text && kvd::SaveText(stem + ".txt") != 1) {
        std::fprintf(stderr, "kvd-page: %s.txt kann nicht geschrieben werden\n", stem.c_str());
        return false;
    }
    // Listed only after its files are written, so the index names no page whose saving failed.
    pages_.push_back(std::move(page));
    Progress();
    return true;
}

void EachPage::Progress() const
{
    if (pages_.size() % kProgressEvery == 0) std::fprintf(stderr, "kvd-page: %zu Seiten geschrieben\n", pages_.size());
}

bool EachPage::Finish()
{
    // Reports the remainder: 250 pages give lines at 100, 200 and here 250, while 200 or 40 pages
    // add none.
    if (pages_.size() >= kProgressEvery && pages_.size() % kProgressEvery != 0)
        std::fprintf(stderr, "kvd-page: %zu Seiten geschrieben\n", pages_.size());
    if (options_.html.empty()) return true;
    std::error_code error;
    // Links are relative to the index folder: pictures in out/png and the index in out/web give
    // "../png".
    const fs::path pictures = fs::relative(fs::absolute(options_.dir), fs::absolute(options_.html), error);
    const std::string path = (fs::path(options_.html) / "index.html").string();
    std::ostringstream out;
    out << "<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\">\n<title>" << pages_.size()
        << " Seiten</title>\n<style>\nbody{font-family:sans-serif;background:#222;color:#eee}\n"
           ".page{display:inline-block;vertical-align:top;width:240px;margin:8px;padding:8px;background:#333}\n"
           ".page h2{font-size:14px;overflow-wrap:anywhere}\n"
           ".page img{width:240px;display:block}\n.page pre{font-size:9px;line-height:1.1}\n</style>\n"
           "</head>\n<body>\n<h1>"
        << pages_.size() << " Seiten</h1>\n";
    for (const Page& page : pages_) {
        const std::string picture = Escaped((pictures / (page.name + ".png")).generic_string());
        out << "<div class=\"page\" id=\"seite-" << page.name << "\">\n<h2>" << page.name << "</h2>\n<a href=\""
            << picture << "\"><img src=\"" << picture << "\" alt=\"Seite " << page.name << "\"></a>\n<pre>"
            << Escaped(kvd::Utf8FromLatin1(page.text)) << "</pre>\n</div>\n";
    }
    out << "</body>\n</html>\n";
    // A browser reading the index meanwhile, or a failed write, still finds the older one whole.
    if (kvd::WriteFileAtomically(path, out.str())) return true;
    std::fprintf(stderr, "kvd-page: %s kann nicht geschrieben werden\n", path.c_str());
    return false;
}

}  // namespace kvdpage
