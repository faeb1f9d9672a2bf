// The terminal's receiving side of the link protocol, written here from the protocol's rules so that the
// simulator's blocks are checked by an independent peer: CRC-16 over each block, DLE '0'/DLE '1' for
// complete blocks, ACK for intermediate ones, NAK for a wrong CRC (then NAK until the next block reset),
// WACK while its queue is full, the identification answer to SOH ... ENQ, and DLE EOT as the end.
#pragma once

#include "tests/simulator/SimHarness.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kvd::test {

std::uint16_t TestCrc16(std::string_view bytes, std::uint16_t crc = 0);

struct ReceivedBlock {
    std::uint8_t end;  // ETX, ETB or BEL
    bool crcOk;
    size_t size;
};

class LinkTerminal {
public:
    explicit LinkTerminal(PeerLine& line) : line_(line) {}

    // Reads and answers until done() holds or timeoutMs pass; false on time-out.
    bool RunUntil(const std::function<bool()>& done, int timeoutMs = 5000);
    // Reads and answers until the delivered data ends with a page end.
    bool RunUntilPageEnd(int timeoutMs = 5000);
    void Feed(std::string_view bytes);

    std::string data;  // text-block and stream bytes in the order delivered
    std::vector<ReceivedBlock> blocks;
    std::string answers;  // every byte this terminal wrote
    int enqs = 0;
    bool identified = false;
    bool ended = false;  // DLE EOT seen
    size_t pageEnds = 0;

private:
    enum class State { Idle, TextBlock, Header, AfterDle };
    void IdleByte(std::uint8_t b);
    void TextByte(std::uint8_t b);
    void EndOfBlock();
    void SendAnswer();
    void Write(std::string_view bytes);
    void Deliver(std::string_view bytes);

    PeerLine& line_;
    State state_ = State::Idle;
    std::uint8_t answer_ = 0x10;
    std::uint8_t ackChar_ = '0';
    std::uint8_t savedAck_ = '0';
    std::uint16_t crc_ = 0;
    std::uint16_t receivedCrc_ = 0;
    int crcBytes_ = -1;  // -1 data, 0 or 1 CRC bytes read so far
    std::uint8_t end_ = 0;
    bool afterIntermediate_ = false;
    std::string block_;
    size_t queueFill_ = 0;
    size_t fed_ = 0;  // bytes of the read in progress already fed
};

}  // namespace kvd::test
