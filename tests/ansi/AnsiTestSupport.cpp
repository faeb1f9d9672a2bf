/*
 * Puts the decoder on a cleared ANSI page before each test and reads its rows back as text.
 */
#include "tests/ansi/AnsiTestSupport.h"

#include "decoder/AnsiMode.h"
#include "decoder/PageDump.h"

namespace kvd {

std::vector<uint8_t> Csi(const std::string& rest) { return Str("\x1b[" + rest); }

void AnsiTest::SetUp()
{
    DecoderTest::SetUp();
    SetAnsiCharTable(ANSI_TABLE_DIN);
    Feed(Csi("2J"));
    // Entering the mode leaves traces in log and queue; tests should see only their own.
    Log() = SinkLog{};
    plat.queue_.clear();
}

void AnsiTest::TearDown()
{
    // The chosen table outlives the decoder.
    SetAnsiCharTable(ANSI_TABLE_DIN);
    DecoderTest::TearDown();
}

std::string AnsiTest::Row(int row, int columns) const { return PageTextRow(row).substr(0, size_t(columns)); }

}  // namespace kvd
