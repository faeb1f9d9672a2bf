/*
 * Builds a download completely before its first part is sent. PrepareDownload reads the content,
 * picks the transfer by page number and returns a list of steps, each made of transfer bytes and a
 * notice for the screen. Pages 61 and 62 become telesoftware units in TelesoftwareSteps; the
 * others take their settings from kFifVariants and become numbered blocks in FifSteps. FifSteps
 * compresses the whole file and then cuts it, while the telesoftware path cuts first and codes
 * each part by itself.
 */
#include "tools/simulator/ServiceDownloads.h"

#include "tools/simulator/Crc16.h"
#include "tools/simulator/LzhufEncoder.h"
#include "tools/simulator/PageParts.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>

namespace kvd {

namespace {

constexpr char US = 0x1F;
constexpr size_t kBuiltInSize = 5000;

enum class Coding { ThreeInFour, Transparent };
enum class Compression : std::uint8_t { None = 0x00, Rpt = 0x40, Lzhuf = 0x4F };

struct FifVariant {
    int page;
    Compression compression;
    bool check;
    bool faulty;  // one block goes out with a wrong check
    bool nak;     // the blocks name a negative acknowledgement
    bool ack;     // the blocks name an acknowledgement
};

// Each page of DownloadPages other than 61 and 62 needs a row here; without one PrepareDownload
// returns no steps.
const FifVariant kFifVariants[] = {
    {63, Compression::None, false, false, true, true},   {64, Compression::None, true, false, true, true},
    {65, Compression::Rpt, true, false, true, true},     {66, Compression::Lzhuf, false, false, true, true},
    {67, Compression::Lzhuf, true, true, true, true},    {68, Compression::None, true, true, false, true},
    {69, Compression::None, false, false, false, false},
};

std::string Byte(int b) { return std::string(1, static_cast<char>(b)); }

// High byte first: 5000 is 0x1388 and goes out as 13 88, from Number32 as 00 00 13 88.
std::string Number16(unsigned v) { return Byte((v >> 8) & 0xFF) + Byte(v & 0xFF); }

std::string Number32(unsigned v) { return Number16(v >> 16) + Number16(v & 0xFFFF); }

// The length is a single byte, so data must not be longer than 255 bytes. Item(0x81, Byte(1))
// gives 81 01 01.
std::string Item(int code, std::string_view data)
{
    return Byte(code) + Byte(static_cast<int>(data.size())) + std::string(data);
}

// A small number in one byte, a larger one in two.
std::string NumberItem(int code, unsigned v) { return Item(code, v > 0xFF ? Number16(v) : Byte(static_cast<int>(v))); }

std::uint32_t Crc32(std::string_view bytes)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : bytes) {
        crc ^= c;
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    return ~crc;
}

// The built-in file: German text with the bytes that matter to the codings among it.
std::string BuiltInContent()
{
    std::string text;
    const char* lines[] = {"Bildschirmtext Telesoftware: eine Datei aus dem Dienst.\r\n",
                           "Steuerzeichen \x1F\x10\x12\x1A\x13\x1C und Bytes \xE4\xF6\xFC\xDF\xFF\x00\r\n",
                           "                                        \r\n"};
    for (int i = 0; text.size() < kBuiltInSize; ++i) {
        text += lines[i % 3];
        // Appending a C string stops at its first zero byte, so the zero of the second line is
        // added here by itself.
        if (i % 3 == 1) text += std::string(1, '\0');
    }
    text.resize(kBuiltInSize);
    return text;
}

// Each part of a download ends with a line on the service row and a page end. Its first US also
// brings the page interpreter back from the transfer bytes it skips.
ServiceOutput PartNotice(size_t part, size_t parts)
{
    const std::string text = part == parts
                                 ? "Übertragung beendet"
                                 : "Teil " + std::to_string(part) + " von " + std::to_string(parts) + ", weiter mit #";
    CeptPage notice;
    notice.ServiceBreak(kServiceRow).Fg(Colour::Yellow).Text(text).CancelToEndOfRow();
    return {false, notice.EndServiceBreak().PageEnd().Bytes()};
}

// The 3-in-4 and transparent units of a telesoftware file, cut into parts.
std::vector<DownloadStep> TelesoftwareSteps(Coding coding, std::string_view name, std::string_view data,
                                            size_t partSize)
{
    const bool transparent = coding == Coding::Transparent;
    auto coded = [&](std::string_view bytes) {
        if (!transparent) return ThreeInFour(bytes);
        std::string out;
        for (char c : bytes) {
            out += c;
            // A US in the data is doubled to tell it from one that opens a unit: 41 1F 42 becomes
            // 41 1F 1F 42.
            if (c == US) out += US;
        }
        return out;
    };
    std::string header =
        Byte(0x63) + Byte(2) + Item(0x65, name) + Item(0x67, Number32(static_cast<unsigned>(data.size())));
    // In 3-in-4 coding the header fills whole groups, so the next unit's block number starts a group.
    while (!transparent && header.size() % 3) {
        // header[1] counts the entries, so it grows with each filler. A name of 12 characters
        // makes 22 bytes; two fillers bring them to 24 and the count from 2 to 4.
        header += Byte(0x61);
        ++header[1];
    }
    // A part size of 0 means the whole file in one part; the lower bound of 1 avoids a division by
    // zero when the file is empty.
    if (partSize == 0) partSize = std::max<size_t>(data.size(), 1);
    std::vector<DownloadStep> steps;
    const size_t parts = (std::max<size_t>(data.size(), 1) + partSize - 1) / partSize;
    // steps.empty() lets an empty file through the loop once, so there is still a step to send.
    // The count above rounds up in the same way: 5000 bytes in parts of 2000 make 3.
    for (size_t at = 0; at < data.size() || steps.empty(); at += partSize) {
        const std::string_view part = data.substr(at, partSize);
        const bool first = at == 0, last = at + partSize >= data.size();
        std::string units;
        if (first) {
            units = US + std::string(">\x27\x40\x41") + (transparent ? "\x41" : "\x42");
            units += US + std::string(">\x40") + (transparent ? header : ThreeInFour(header));
        } else {
            units += US + std::string(">");
        }
        // A sole part is first and last at once: it goes out as 0x43 and still gets the closing
        // unit below. Three parts carry 0x43, 0x45 and 0x47.
        const int unit = first ? 0x43 : last ? 0x47 : 0x45;
        // The unit's parameters: none in transparent coding, one byte in 3-in-4 to fill the group.
        const std::string unitHead = transparent ? Byte(unit) + Byte(0) : Byte(unit) + Byte(1) + Byte(0);
        units += "\x40" + (transparent ? unitHead + coded(part) : ThreeInFour(unitHead + std::string(part)));
        if (last) units += US + std::string(">\x33");
        steps.push_back({{transparent, units}, PartNotice(steps.size() + 1, parts)});
    }
    return steps;
}

std::string FileHeader(std::string_view name, std::string_view decoded, Compression compression)
{
    // Size and check value describe the decoded file, not the compressed bytes in the blocks. The
    // entries written with Byte have the same shape as an Item: code, length, data.
    return Item('#', name) + Item('$', "KVD-SIM") + Item('%', Number32(static_cast<unsigned>(decoded.size()))) +
           Item('(', "1994") + Byte('.') + Byte(1) + Byte(static_cast<int>(compression)) + Byte('0') + Byte(4) +
           Number32(FileCheckValue(decoded));
}

std::string FifBlock(const FifVariant& v, unsigned number, unsigned last, std::string_view data,
                     std::string_view fileHeader, bool wrongCheck)
{
    // The length field and the check both cover data alone; the file header in the first block
    // stands outside them. The length has two bytes, so a block must stay below 65536 bytes.
    std::string block = Byte(US) + "\x29\x51" + Number16(0) + Number16(static_cast<unsigned>(data.size())) +
                        Item(0x80, Byte(0)) + NumberItem(0x81, number) + NumberItem(0x82, last);
    if (v.nak) block += Item(0x83, kFifNak);
    if (v.ack) block += Item(0x84, kFifAck);
    if (v.check) {
        // The XOR flips fixed bits, so the wrong value differs from the right one whatever the
        // data: 0x1234 becomes 0x486E.
        const unsigned crc = Crc16(data) ^ (wrongCheck ? 0x5A5Au : 0u);
        block += Byte(0x85) + Byte(2) + Number16(crc);
    }
    return block + std::string(fileHeader) + std::string(data);
}

PreparedDownload FifSteps(const FifVariant& v, std::string_view name, const std::string& decoded, size_t blockSize)
{
    std::string sent = decoded;
    if (v.compression == Compression::Rpt) sent = RptEncode(decoded);
    if (v.compression == Compression::Lzhuf) sent = LzhufEncode(decoded);
    // Rounded up and at least 1, so an empty file still gets a block with its header. 5000 bytes
    // in blocks of 1024 make 5, the last with 904.
    const unsigned blocks = static_cast<unsigned>(std::max<size_t>(1, (sent.size() + blockSize - 1) / blockSize));
    PreparedDownload d;
    for (unsigned n = 1; n <= blocks; ++n) {
        const std::string_view data = std::string_view(sent).substr((n - 1) * blockSize, blockSize);
        const std::string header = n == 1 ? FileHeader(name, decoded, v.compression) : "";
        // The second block is the faulty one, or the first when there is no other.
        const bool faulty = v.faulty && n == std::min(2u, blocks);
        d.steps.push_back({{true, FifBlock(v, n, blocks, data, header, faulty)}, PartNotice(n, blocks)});
        if (faulty) {
            d.faultyStep = n - 1;
            d.corrected = {{true, FifBlock(v, n, blocks, data, header, false)}, PartNotice(n, blocks)};
        }
    }
    return d;
}

}  // namespace

const std::vector<DownloadPage>& DownloadPages()
{
    static const std::vector<DownloadPage> pages = {
        {61, "Telesoftware, 3 in 4 Bit"},    {62, "Telesoftware, transparent"},    {63, "FIF ohne Kompression"},
        {64, "FIF mit Blockprüfung"},        {65, "FIF RPT mit Blockprüfung"},     {66, "FIF LZHUF"},
        {67, "FIF LZHUF, ein Block falsch"}, {68, "FIF, falscher Block ohne NAK"}, {69, "FIF ohne Quittung (Weiter #)"},
    };
    return pages;
}

bool IsDownloadPage(int number)
{
    const auto& pages = DownloadPages();
    return std::any_of(pages.begin(), pages.end(), [number](const DownloadPage& p) { return p.number == number; });
}

std::string DownloadContent(const SimOptions& options)
{
    if (options.downloadFile.empty()) return BuiltInContent();
    std::ifstream in(options.downloadFile, std::ios::binary);
    // A file that cannot be opened reads as empty, and the download then has a single step without
    // file data.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string DownloadName(const SimOptions& options)
{
    if (options.downloadFile.empty()) return "KVDTEST.TXT";
    const size_t slash = options.downloadFile.find_last_of('/');
    return options.downloadFile.substr(slash == std::string::npos ? 0 : slash + 1);
}

PreparedDownload PrepareDownload(int page, const SimOptions& options)
{
    const std::string content = DownloadContent(options);
    const std::string name = DownloadName(options);
    if (page == 61 || page == 62) {
        PreparedDownload d;
        const Coding coding = page == 61 ? Coding::ThreeInFour : Coding::Transparent;
        d.steps = TelesoftwareSteps(coding, name.substr(0, 12), content, static_cast<size_t>(options.tswPart));
        return d;
    }
    for (const FifVariant& v : kFifVariants)
        if (v.page == page) return FifSteps(v, name, content, static_cast<size_t>(options.fifBlock));
    return {};
}

// The first byte of a group collects the top two bits of up to three bytes, and the others carry
// the low six bits of one byte each: 41 42 43 becomes 55 41 42 43. A short group of n bytes gives
// n + 1. The 0x40 keeps the output within 0x40 to 0x7F, so no US can arise.
std::string ThreeInFour(std::string_view bytes)
{
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t n = std::min<size_t>(3, bytes.size() - i);
        unsigned carry = 0x40;
        for (size_t k = 0; k < n; ++k) carry |= (static_cast<unsigned char>(bytes[i + k]) >> 6) << (4 - 2 * k);
        out += Byte(static_cast<int>(carry));
        for (size_t k = 0; k < n; ++k) out += Byte(0x40 | (bytes[i + k] & 0x3F));
    }
    return out;
}

// Runs of four and more go out as X 0x12 (count + 31); the marker itself
// always as 0x12 0x12 0x12 (count + 31).
std::string RptEncode(std::string_view bytes)
{
    constexpr char kMarker = 0x12;
    // The count goes out plus 31 in one byte, so 224 is the most that fits. A run of 300 spaces is
    // split into 224 and 76: 20 12 FF 20 12 6B.
    constexpr size_t kLongestRun = 255 - 31;
    std::string out;
    for (size_t at = 0; at < bytes.size();) {
        const char b = bytes[at];
        size_t run = 1;
        while (at + run < bytes.size() && bytes[at + run] == b && run < kLongestRun) ++run;
        // The marker takes this form even when it stands alone: a single 12 becomes 12 12 12 20.
        if (b == kMarker) {
            out += std::string(3, kMarker) + Byte(static_cast<int>(run + 31));
        } else if (run >= 4) {
            // Four is the shortest run that gains by this: XXXX becomes X 12 23, three bytes,
            // while three would save nothing.
            out += b + std::string(1, kMarker) + Byte(static_cast<int>(run + 31));
        } else {
            out += std::string(run, b);
        }
        at += run;
    }
    return out;
}

unsigned FileCheckValue(std::string_view bytes)
{
    std::uint32_t crc = Crc32(bytes), reversed = 0;
    // The loop runs all 32 rounds even if crc is zero earlier, so that bit 0 ends up as bit 31:
    // CBF43926 becomes 649C2FD3.
    for (int i = 0; i < 32; ++i, crc >>= 1) reversed = (reversed << 1) | (crc & 1);
    return reversed;
}

}  // namespace kvd
