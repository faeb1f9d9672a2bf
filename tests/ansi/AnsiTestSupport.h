// A decoder under test in ANSI mode: the page entered with ESC [ 2 J, the
// DIN table chosen as at program start.
#pragma once

#include <string>

#include "tests/decoder/DecoderTestSupport.h"

namespace kvd {

// ESC '[' followed by the rest of a control sequence.
std::vector<uint8_t> Csi(const std::string& rest);

struct AnsiTest : DecoderTest {
    void SetUp() override;
    void TearDown() override;
    // The first columns of a shown row as text.
    std::string Row(int row, int columns = 8) const;
};

}  // namespace kvd
