// Pages drawn as the decoder window shows them, compared pel by pel with the references in
// golden/. KVD_UPDATE_GOLDEN=1 writes the references anew; look at every changed one before
// committing it.
#include "tests/render/RenderTestSupport.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "decoder/DecoderSink.h"
#include "decoder/render/PageRenderer.h"
#include "decoder/render/PngFile.h"

namespace kvd {
namespace {

struct LayoutFor {
    int width, height, font;
};

constexpr LayoutFor STEP0 = {240, 240, 7}, STEP5 = {480, 480, 25}, STEP9 = {960, 672, 49};

LayoutFor g_layout = STEP5;

// The main window lays an 80-column page out twice as wide.
void LayOut(int columns) { SetPageLayout(g_layout.width * (columns == 80 ? 2 : 1), g_layout.height, g_layout.font); }

// Own fixtures, one feature each: the sizes in parallel mode, the character sets (serial mosaics
// over two rows, smooth mosaics through SO, line drawing through SS3, the supplementary set and
// accented letters in the right half), serial and parallel colours; each starts with a full reset.
const std::string SIZES = "\x1f\x2f\x42\x0c\x1f\x41\x41\x83normal\x1f\x43\x41\x8d\x81hoch\x8c \x8e\x85" "breit\x8c"
                          "\x1f\x46\x41\x8f\x86gross\x8c\x1f\x48\x41\x9a\x87unterstrichen\x99";
const std::string SETS = "\x1f\x2f\x41\x0c\x1f\x41\x41Mosaik:\x97\x7f\x7f\x23\x2c\x35\x6a\x7f\x1f\x42\x48\x97\x7f\x7f\x7f\x7f\x7f\x7f\x7f"
                         "\x1f\x43\x41Glatt: \x0e\x40\x41\x45\x55\x5f\x0f"
                         "\x1f\x44\x41Linien: \x1d\x52\x1d\x51\x1d\x58\x1d\x51\x1d\x53"
                         "\x1f\x45\x41Zusatz: \xc8" "a\xc8o\xc8u\xc8" "A\xfb \xa3\xa4 \xc2" "e\xc1" "a\xcb" "c";
const std::string COLOURS = "\x1f\x2f\x41\x0c\x1f\x41\x41\x81rot\x82gr\xc8un\x83gelb\x84\x9d\x87" "blau\x85\x9d\x87magenta\x9c\x86" "cyan"
                            "\x1f\x43\x41\x1b\x23\x21\x54\x87Zeilenfarbe blau"
                            "\x1f\x45\x41\x1b\x22\x41\x83\x9d" "invertiert\x9c \x98verborgen\x9f sichtbar";

// The umlauts of the supplementary set, through SS2 and in the right half, beside the composed ones.
const std::string UMLAUTS = "\x1f\x2f\x41\x0c\x1f\x42\x41M\x19\x5bNCHEN \x19\x56\x19\x57\x19\x58\x19\x59\x19\x5a\x19\x5b"
                            "\x1f\x43\x41\xd6\xd7\xd8\xd9\xda\xdb \xc8" "a\xc8o\xc8u\xc8" "A\xc8O\xc8U";

struct GoldenCase {
    const char* name;
    const char* page;        // a page of the shared folder, or nullptr
    const std::string* stream;
    LayoutFor layout;
};

const GoldenCase CASES[] = {
    {"sizes", nullptr, &SIZES, STEP5},
    {"sets", nullptr, &SETS, STEP5},
    {"colours", nullptr, &COLOURS, STEP5},
    {"brotkasten", "runme-1996/page_001", nullptr, STEP5},
    {"brotkasten_step0", "runme-1996/page_001", nullptr, STEP0},
    {"pc_container", "pconline-1993/01PC.CPT", nullptr, STEP5},
    {"helpclub_step9", "pconline-1993/03IBM_5.CPT", nullptr, STEP9},
    {"bank", "pconline-1993/15BANK.CPT", nullptr, STEP5},
    {"rathaus", "vtxmanager-1991/rathaus.cpt", nullptr, STEP5},
    {"umlauts", nullptr, &UMLAUTS, STEP5},
    {"undefined_drcs", "amiga-1989/3434421a", nullptr, STEP5},
    {"concealed_break_cleared", "vtxmanager-1991/z8180360.cpt", nullptr, STEP5},
};

std::vector<uint8_t> PageBytes(const GoldenCase& c) {
    if (c.stream) return {c.stream->begin(), c.stream->end()};
    std::ifstream in(std::string(KVD_TEST_PAGES_DIR) + "/" + c.page, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

using GoldenPages = RenderTest;

TEST_F(GoldenPages, PagesLookAsTheirReferences) {
    DecoderSink sink = Sink();
    sink.relayout = LayOut;
    SetDecoderSink(sink);
    const bool update = std::getenv("KVD_UPDATE_GOLDEN") != nullptr;
    for (const GoldenCase& c : CASES) {
        const std::vector<uint8_t> bytes = PageBytes(c);
        if (bytes.empty()) {
            ADD_FAILURE() << c.name << ": page missing";
            continue;
        }
        g_layout = c.layout;
        InitDecoder();
        LayOut(40);
        Feed(bytes);
        RedrawRows(0, LastRow());
        const std::string reference = std::string(KVD_TEST_GOLDEN_DIR) + "/" + c.name + ".png";
        if (update) {
            ASSERT_EQ(WritePng(WindowSurface(), reference), 1) << reference;
        }
        RasterSurface expected;
        ASSERT_EQ(ReadPng(reference, expected), 1) << reference;
        EXPECT_EQ(expected.width, WindowSurface().width) << c.name;
        EXPECT_EQ(expected.height, WindowSurface().height) << c.name;
        EXPECT_TRUE(expected.pels == WindowSurface().pels) << c.name << " differs from " << reference;
    }
}

}  // namespace
}  // namespace kvd
