// How the service cuts a message into link-protocol blocks and frames each of them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kvd {

constexpr std::uint8_t kSTX = 0x02, kETX = 0x03, kEOT = 0x04, kENQ = 0x05, kBEL = 0x07, kDLE = 0x10, kETB = 0x17,
                       kSOH = 0x01;

// Data of one block and the byte that ends it: BEL for an intermediate block (answered ACK), ETB for a
// block that more blocks of the same message follow, ETX for the last one.
struct BlockPart {
    std::string data;
    std::uint8_t end;
    bool transparent = false;  // DLE STX ... DLE end, a DLE in the data doubled
};

// Enough data in one block for the terminal's frame queue (8192 bytes) to run full.
constexpr size_t kQueueFillingBlock = 8200;
constexpr size_t kIntermediateSize = 64;

struct BlockLayout {
    size_t blockSize;
    bool intermediate;
    bool fillQueue;
    bool transparent = false;
};

std::vector<BlockPart> SplitIntoBlocks(std::string_view message, const BlockLayout& layout);
// STX, data, end byte, CRC low byte first. After an intermediate block the terminal is still inside the
// text block and counts the STX into the CRC; a first block's STX is not counted. A transparent block's
// CRC runs over its data (a doubled DLE once) and the end byte.
std::string FrameBlock(const BlockPart& part, bool continuation, bool corruptCrc);

}  // namespace kvd
