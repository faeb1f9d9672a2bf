/*
 * Plays the terminal's side of the link protocol on a line. RunUntil reads and passes new bytes to
 * Feed, which gives each to IdleByte or TextByte depending on state_. A finished block is judged
 * by EndOfBlock, answered by SendAnswer and, if accepted, added to the received data by Deliver.
 * The state outlives a call, so a block may be split between reads.
 */
#include "tests/simulator/LinkTerminal.h"

namespace kvd::test {

namespace {

constexpr std::uint8_t SOH = 0x01, STX = 0x02, ETX = 0x03, EOT = 0x04, ENQ = 0x05, ACK = 0x06, BEL = 0x07, DLE = 0x10,
                       NAK = 0x15, SYN = 0x16, ETB = 0x17;
constexpr size_t kQueueSize = 8192;

}  // namespace

// Bitwise CRC-16, low bit first, with the reflected polynomial 0xA001. The running value is a
// parameter, so a block can be summed byte by byte.
std::uint16_t TestCrc16(std::string_view bytes, std::uint16_t crc)
{
    for (unsigned char byte : bytes)
        for (int bit = 0; bit < 8; ++bit) {
            const bool mix = ((crc ^ byte) & 1) != 0;
            crc = static_cast<std::uint16_t>((crc >> 1) ^ (mix ? 0xA001 : 0));
            byte >>= 1;
        }
    return crc;
}

bool LinkTerminal::RunUntil(const std::function<bool()>& done, int timeoutMs)
{
    line_.ReadUntil(
        [this, &done](const std::string& text) {
            // The callback gets all text read so far, so fed_ marks what has been processed and
            // keeps bytes from being fed twice.
            Feed(std::string_view(text).substr(fed_));
            fed_ = text.size();
            return done();
        },
        timeoutMs);
    fed_ = 0;
    return done();
}

// One receive step: every byte through the state machine, then the queue is drained.
void LinkTerminal::Feed(std::string_view bytes)
{
    for (unsigned char b : bytes) {
        if (state_ == State::TextBlock)
            TextByte(b);
        else
            IdleByte(b);
    }
    queueFill_ = 0;
}

bool LinkTerminal::RunUntilPageEnd(int timeoutMs)
{
    // Only page ends after this call count; earlier ones would end the wait at once.
    const size_t before = pageEnds;
    return RunUntil([this, before] { return pageEnds > before; }, timeoutMs);
}

void LinkTerminal::IdleByte(std::uint8_t b)
{
    if (state_ == State::Header) {
        if (b == ENQ) {
            Write("\x01\x30\x40\x35\x03");
            identified = true;
        }
        if (b == ENQ || b == ETX || b == EOT || b == ETB) state_ = State::Idle;
        return;
    }
    if (state_ == State::AfterDle) {
        state_ = State::Idle;
        if (b == EOT) ended = true;
        return;
    }
    switch (b) {
    case SOH: state_ = State::Header; return;
    case STX:
        state_ = State::TextBlock;
        // 0x10 means a positive answer, sent as DLE and ackChar_. A crcBytes_ of -1 means that
        // text is still coming, while 0 and 1 count checksum bytes.
        answer_ = 0x10;
        crc_ = 0;
        crcBytes_ = -1;
        return;
    case EOT: ackChar_ = '0'; return;
    case ENQ: ++enqs; return SendAnswer();
    case DLE: state_ = State::AfterDle; return;
    case ETX:
    case BEL:
    case SYN:
    case ETB: return;
    default: Deliver(std::string_view(reinterpret_cast<const char*>(&b), 1));
    }
}

void LinkTerminal::TextByte(std::uint8_t b)
{
    if (crcBytes_ >= 0) {
        // The low byte comes first: 0x34 and then 0x12 give 0x1234.
        receivedCrc_ = crcBytes_ == 0 ? b : static_cast<std::uint16_t>(receivedCrc_ | b << 8);
        if (++crcBytes_ == 2) EndOfBlock();
        return;
    }
    // The sum includes the closing byte and control bytes that are not stored, but not the STX
    // that started it.
    crc_ = TestCrc16(std::string_view(reinterpret_cast<const char*>(&b), 1), crc_);
    switch (b) {
    case ETX:
    case ETB:
    case BEL:
        end_ = b;
        crcBytes_ = 0;
        return;
    case EOT:
        state_ = State::Idle;
        ackChar_ = '0';
        return;
    case ENQ:
        ++enqs;
        answer_ = NAK;
        SendAnswer();
        state_ = State::Idle;
        return;
    case 0x00:
    case SOH:
    case STX:
    case ACK:
    case NAK:
    case SYN: return;
    default: block_ += static_cast<char>(b);
    }
}

void LinkTerminal::EndOfBlock()
{
    const bool ok = crc_ == receivedCrc_;
    blocks.push_back({end_, ok, block_.size()});
    if (!ok) {
        answer_ = NAK;
        block_.clear();
    } else if (answer_ == NAK) {
        // A block since the last STX has failed, so this one is dropped despite its good checksum
        // and NAK is repeated.
        block_.clear();
        if (end_ != BEL) state_ = State::Idle;
    } else if (end_ == BEL) {
        answer_ = ACK;
        Deliver(block_);
    } else {
        answer_ = 0x10;
        state_ = State::Idle;
        // Flips between '0' and '1', which differ only in the lowest bit.
        ackChar_ ^= 1;
        Deliver(block_);
    }
    block_.clear();
    SendAnswer();
    crc_ = 0;
    crcBytes_ = -1;
}

void LinkTerminal::SendAnswer()
{
    if (answer_ != 0x10) return Write(std::string(1, static_cast<char>(answer_)));
    // Once 8192 bytes are queued, ';' replaces the acknowledgement, which waits in savedAck_ until
    // an answer finds room again.
    if (ackChar_ == ';' && queueFill_ < kQueueSize) {
        ackChar_ = savedAck_;
    } else if (queueFill_ >= kQueueSize && ackChar_ != ';') {
        savedAck_ = ackChar_;
        ackChar_ = ';';
    }
    Write(std::string{static_cast<char>(DLE), static_cast<char>(ackChar_)});
}

void LinkTerminal::Write(std::string_view bytes)
{
    answers += bytes;
    line_.Send(bytes);
}

void LinkTerminal::Deliver(std::string_view bytes)
{
    data += bytes;
    queueFill_ += bytes.size();
    for (char c : bytes) pageEnds += c == 0x1A;
}

}  // namespace kvd::test
