/*
 * Sets up a decoder and an offscreen renderer for each test and gives tests access to cells and
 * pels. Bytes go in through Feed or cells through PutCell, and the result is read back from the
 * window surface.
 */
#include "tests/render/RenderTestSupport.h"

#include "decoder/CeptParser.h"
#include "decoder/Decoder.h"
#include "decoder/RowSummaries.h"
#include "decoder/render/PageRenderer.h"

namespace kvd {

void RenderTest::SetUp()
{
    // The platform comes first and is taken away last, after the renderer is closed.
    SetPlatform(&plat);
    ASSERT_EQ(OpenOffscreenRenderer(KVD_TEST_PROGRAM_DIR, renderer), 0);
    InitDecoder();
    ASSERT_EQ(SetPageLayout(kStep5Width, kStep5Height, kStep5Font), 1);
    Screen().fullScreenColour = 0;
    DEC_DrawScreen(ActiveDecoder());
    PaintBackground(0);
}

void RenderTest::TearDown()
{
    CloseOffscreenRenderer(renderer);
    SetPlatform(nullptr);
}

void RenderTest::Feed(const std::vector<uint8_t>& bytes)
{
    DecoderFeed(TheDecoder(), bytes.data(), bytes.size(), FRAME_OUTSIDE);
    plat.queue_.clear();
}

uint32_t RenderTest::CellPel(int row, int column, int dx, int dy) const
{
    const int w = RenderCellWidth(), h = RenderCellHeight();
    // Surface y counts up from the bottom, while rows and dy count down: with 24 rows of 20 pels,
    // the top line of row 0 is y = 23 * 20 + 19 = 479.
    return PelAt(WindowSurface(), column * w + dx, (LastRow() - row) * h + h - 1 - dy);
}

bool RenderTest::CellIs(int row, int column, uint32_t rgb) const
{
    for (int dy = 0; dy < RenderCellHeight(); ++dy)
        for (int dx = 0; dx < RenderCellWidth(); ++dx)
            if (CellPel(row, column, dx, dy) != rgb) return false;
    return true;
}

void RenderTest::PutCell(int row, int column, int code, int set, int foreground, int background)
{
    ScreenCell& cell = CellAt(row, column);
    SetW1(cell, kW1Code, uint32_t(code));
    SetW1(cell, kW1Set, uint32_t(set));
    SetW1(cell, kW1Foreground, uint32_t(foreground));
    SetW1(cell, kW1Background, uint32_t(background));
    CellWritten(row, column);
}

std::vector<uint8_t> Str(const std::string& text) { return {text.begin(), text.end()}; }

}  // namespace kvd
