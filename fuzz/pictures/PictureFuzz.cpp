// Decoder pictures from outside: whatever the file holds, loading it, drawing the page, reading
// its text and feeding the interpreter afterwards stay inside the page model.
#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/platform/HeadlessPlatform.h"
#include "decoder/CeptParser.h"
#include "decoder/Decoder.h"
#include "decoder/DecoderScreen.h"
#include "decoder/DecoderSink.h"
#include "decoder/PageText.h"
#include "decoder/render/DecoderPicture.h"
#include "decoder/render/OffscreenRenderer.h"
#include "decoder/render/PageRenderer.h"
#include "fuzz/FuzzFolder.h"
#include "fuzz/FuzzPlatform.h"

namespace {

kvd::HeadlessPlatform g_platform;
kvd::OffscreenRenderer g_renderer;
void (*g_drawScreen)() = nullptr;
// The page model as the last picture loaded it, the page model the surface
// was last drawn from (after the bytes fed to it), and whether the surface
// was made anew since.
kvd::DecoderScreen g_loaded;
kvd::DecoderScreen g_shown;
bool g_surfaceNew = true;

// The smallest layout of each width keeps a whole-page draw cheap; a layout is
// made anew only when the format asks for another width.
void LayOut(int columns)
{
    static int laidOut = 0;
    if (columns == laidOut) return;
    laidOut = columns;
    kvd::SetPageLayout(columns == 80 ? 480 : 240, 240, 7);
    g_surfaceNew = true;
}

bool SameOutsideTheCells(const kvd::DecoderScreen& a, const kvd::DecoderScreen& b)
{
    const auto* x = reinterpret_cast<const uint8_t*>(&a);
    const auto* y = reinterpret_cast<const uint8_t*>(&b);
    const size_t cells = offsetof(kvd::DecoderScreen, cells);
    const size_t rest = offsetof(kvd::DecoderScreen, drcs);
    return std::memcmp(x, y, cells) == 0 && std::memcmp(x + rest, y + rest, sizeof a - rest) == 0;
}

// A mutated picture mostly differs from the one before it in a few cells, and
// the surface shows the others already: they are left out of the damage, as
// a decoder window draws only what changed. A change anywhere else (DRCS,
// colours, state) draws the whole page.
void DrawWhatChanged()
{
    const kvd::DecoderScreen& s = kvd::Screen();
    if (!g_surfaceNew && SameOutsideTheCells(s, g_loaded)) {
        kvd::PageDamage& damage = kvd::ActiveDecoder().damage;
        for (int row = 0; row < kvd::kPageRows; ++row)
            for (int column = 0; column < kvd::kPageColumns; ++column)
                if (std::memcmp(&s.cells[row][column], &g_shown.cells[row][column], sizeof s.cells[0][0]) == 0 &&
                    s.marks[row][column] == g_shown.marks[row][column])
                    damage.cells[row].reset(size_t(column));
    }
    g_loaded = s;
    g_surfaceNew = false;
    g_drawScreen();
}

bool Start()
{
    kvd::SetPlatform(&g_platform);
    if (kvd::OpenOffscreenRenderer(KVD_FUZZ_PROGRAM_DIR, g_renderer) != 0) std::abort();
    kvd::SetDecoderLayout({.relayout = LayOut});
    // The harness stands between the interpreter and the renderer's whole-page draw.
    kvd::DecoderDrawing drawing = kvd::Sink().drawing;
    g_drawScreen = drawing.drawScreen;
    drawing.drawScreen = DrawWhatChanged;
    kvd::SetDecoderDrawing(drawing);
    return true;
}

const std::string& PicturePath()
{
    static const std::string path = kvd::fuzz::FuzzFile("picture.DEC");
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool started = Start();
    (void)started;
    kvd::InitDecoder();
    LayOut(40);
    FILE* file = std::fopen(PicturePath().c_str(), "wb");
    if (!file) return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    if (kvd::DEC_LoadDecScreen(PicturePath())) {
        kvd::DEC_DrawScreen(kvd::TheDecoder());
        kvd::ShowCursor();
        kvd::WholePageText();
        static const uint8_t more[] = {0x1b, 0x22, 0x41, 0x8f, 'A', 0x0a, 0x9d, 'B', 0x1f, 0x23, 0x21, 0x30, 0x7f};
        // The renderer draws what the bytes change as they are read.
        kvd::DecoderFeed(kvd::TheDecoder(), more, sizeof more, kvd::FRAME_OUTSIDE);
        g_shown = kvd::Screen();
    }
    kvd::fuzz::ForgetRecorded();
    return 0;
}
