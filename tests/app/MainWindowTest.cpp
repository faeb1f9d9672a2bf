#include <gtest/gtest.h>

#include "app/core/MainWindow.h"
#include "common/platform/HeadlessPlatform.h"
#include "decoder/DecoderSink.h"

namespace kvd {
namespace {

TEST(MainWindow, EightyColumnPageIsLaidOutWithDoubledWidths)
{
    HeadlessPlatform plat;
    SetPlatform(&plat);
    plat.RegisterTarget(TGT_MAIN_CLIENT, MainClientProc);
    plat.Send(TGT_MAIN_CLIENT, WM_CREATE, 0, 0);
    plat.Send(TGT_MAIN_CLIENT, WM_SIZE, 0, 1100 | (600 << 16));
    EXPECT_EQ(MainWindowLayout().decoder.w, 960);
    Sink().relayout(80);
    // 1074 x 531 available: 960 x 480 is the widest 80-column step that fits.
    EXPECT_EQ(MainWindowLayout().decoder.w, 960);
    EXPECT_EQ(MainWindowLayout().step, 5);
    Sink().relayout(40);
    EXPECT_EQ(MainWindowLayout().step, 8);
    ResetDecoderSink();
    SetPlatform(nullptr);
}

}  // namespace
}  // namespace kvd
