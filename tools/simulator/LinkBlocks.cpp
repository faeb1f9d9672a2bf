/*
 * Turns a message into link frames in two steps: SplitIntoBlocks cuts it into parts that carry
 * their own end code, and FrameBlock wraps one part with its start code and checksum. The last
 * part ends in ETX, which tells it from earlier blocks.
 */
#include "tools/simulator/LinkBlocks.h"

#include "tools/simulator/Crc16.h"

namespace kvd {

namespace {

// Terminator codes are ignored by the page interpreter, so they can fill a block without showing.
constexpr char kFiller = 0x1C;

void AddBlock(std::vector<BlockPart>& parts, std::string_view data, bool last, const BlockLayout& layout)
{
    const std::uint8_t end = last ? kETX : kETB;
    if (!layout.intermediate) {
        parts.push_back({std::string(data), end, layout.transparent});
        return;
    }
    // A remainder of exactly kIntermediateSize stays for the closing part, so data that is not
    // empty never ends in an empty one.
    while (data.size() > kIntermediateSize) {
        parts.push_back({std::string(data.substr(0, kIntermediateSize)), kBEL});
        data.remove_prefix(kIntermediateSize);
    }
    parts.push_back({std::string(data), end});
}

}  // namespace

std::vector<BlockPart> SplitIntoBlocks(std::string_view message, const BlockLayout& layout)
{
    std::vector<BlockPart> parts;
    if (layout.fillQueue) {
        const size_t filler = message.size() < kQueueFillingBlock ? kQueueFillingBlock - message.size() : 0;
        parts.push_back({std::string(filler, kFiller) + std::string(message), kETX});
        return parts;
    }
    // The block size must be above zero or this never ends; an empty message still yields one
    // empty ETX block.
    while (message.size() > layout.blockSize) {
        AddBlock(parts, message.substr(0, layout.blockSize), false, layout);
        message.remove_prefix(layout.blockSize);
    }
    AddBlock(parts, message, true, layout);
    return parts;
}

namespace {

std::string FrameTransparentBlock(const BlockPart& part, bool corruptCrc)
{
    std::string frame{static_cast<char>(kDLE), static_cast<char>(kSTX)};
    for (char c : part.data) {
        if (static_cast<std::uint8_t>(c) == kDLE) frame += static_cast<char>(kDLE);
        frame += c;
    }
    frame += static_cast<char>(kDLE);
    frame += static_cast<char>(part.end);
    // The checksum covers the data before doubling and the end code, but none of the added DLE
    // bytes.
    std::uint16_t crc = Crc16(std::string(part.data) + static_cast<char>(part.end));
    if (corruptCrc) crc ^= 0xFFFF;
    frame += static_cast<char>(crc & 0xFF);
    frame += static_cast<char>(crc >> 8);
    return frame;
}

}  // namespace

std::string FrameBlock(const BlockPart& part, bool continuation, bool corruptCrc)
{
    if (part.transparent) return FrameTransparentBlock(part, corruptCrc);
    std::string frame(1, static_cast<char>(kSTX));
    frame += part.data;
    frame += static_cast<char>(part.end);
    // The leading STX is left out of the checksum, except in a continuation, where it counts.
    std::uint16_t crc = Crc16(std::string_view(frame).substr(continuation ? 0 : 1));
    if (corruptCrc) crc ^= 0xFFFF;
    frame += static_cast<char>(crc & 0xFF);
    frame += static_cast<char>(crc >> 8);
    return frame;
}

}  // namespace kvd
