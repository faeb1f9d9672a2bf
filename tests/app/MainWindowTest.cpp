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
    EXPECT_EQ(MainWindowLayout().decoder.w, 960) << "80 columns: 960 is step 3 or 4";
    EXPECT_EQ(MainWindowLayout().step, 4);
    Sink().relayout(40);
    EXPECT_EQ(MainWindowLayout().step, 8);
    ResetDecoderSink();
    SetPlatform(nullptr);
}

}  // namespace
}  // namespace kvd
