/*
 * Runs the link protocol one byte at a time: LinkByte() hands the byte to the function for the
 * current state, which changes the state, collects data in the line's block buffer or answers.
 * EndOfBlock() compares the CRCs and delivers the buffer to the frame queue or drops it; a full
 * buffer or a change of kind delivers it earlier. The answer and the acknowledgement character
 * stay in the link fields between blocks, so an enquiry can have them sent again.
 */
#include "line/LinkLayer.h"

#include <algorithm>

#include "common/platform/Platform.h"
#include "decoder/CeptParser.h"
#include "line/Crc16.h"
#include "line/FrameQueue.h"
#include "line/LineHooks.h"
#include "line/LineOpen.h"
#include "line/LinePort.h"
#include "line/PortAccess.h"

namespace kvd {

namespace {

constexpr uint8_t kIdentification[] = {0x01, 0x30, 0x40, 0x35, 0x03};
constexpr uint16_t kAnswerAck = 0x10;
constexpr uint8_t kWack = ';';

LinkLayer& Link() { return Line().link; }

void ClearCrc()
{
    LinkLayer& l = Link();
    l.crc = 0;
    l.receivedCrc = 0;
    l.subState = SUB_DATA;
    l.endFlag = 0;
}

void BlockReset()
{
    Link().answer = kAnswerAck;
    ClearCrc();
}

// Block data that EOT or ENQ cuts off was never checked: it goes nowhere.
void CutOffBlock()
{
    // Bytes of kind FRAME_OUTSIDE came before the block and are no part of it, so they stay in the
    // buffer.
    if (Link().kind != FRAME_OUTSIDE) DropBlock();
}

void Append(uint8_t b)
{
    LinkLayer& l = Link();
    // A block longer than the buffer goes on to the queue in pieces.
    if (l.count == kBlockBufferSize) DeliverBlock();
    Line().block[l.count++] = b;
}

void TakeAs(uint16_t kind, uint8_t b)
{
    LinkLayer& l = Link();
    if (l.kind != kind) {
        // A frame has a single kind, so bytes collected under the old one must leave the buffer
        // before the kind changes.
        if (l.count > 0) DeliverBlock();
        l.kind = kind;
    }
    Append(b);
}

void TakeTextData(uint8_t b)
{
    Link().textDle = TDLE_NORMAL;
    TakeAs(FRAME_TEXT, b);
}

void TakeTransparentData(uint8_t b)
{
    Link().textDle = TDLE_NORMAL;
    TakeAs(FRAME_TRANSPARENT, b);
}

void FlipAcknowledgement()
{
    LinkLayer& l = Link();
    // A WACK still standing means the acknowledgement put aside is the one due.
    if (l.ackChar == kWack) l.ackChar = l.savedAck;
    // '0' is 0x30 and '1' is 0x31, so flipping the lowest bit alternates between them.
    l.ackChar ^= 1;
}

// Decides over the block once both CRC bytes are in. While the answer is NAK, even a block with
// the right CRC is dropped; BlockReset() lifts that. A good block ending with ETX or ETB gets the
// alternating acknowledgement and returns to idle; one ending with BEL gets a plain ACK, and text
// goes on.
void EndOfBlock()
{
    LinkLayer& l = Link();
    const bool transparent = l.state == LINK_TRANSPARENT_BLOCK;
    if (l.receivedCrc != l.crc) {
        l.answer = NAK;
        DropBlock();
    } else if (l.answer == NAK) {
        if (l.endFlag)
            l.state = LINK_IDLE;
        else if (transparent)
            l.state = LINK_TEXT_BLOCK;
        DropBlock();
    } else if (l.endFlag) {
        l.answer = kAnswerAck;
        l.state = LINK_IDLE;
        FlipAcknowledgement();
        DeliverBlock();
    } else {
        l.textDle = TDLE_MAY_FOLLOW;
        l.answer = ACK;
        l.state = LINK_TEXT_BLOCK;
        DeliverBlock();
    }
    // Sent after delivery, so that the queue's fill already counts this block when SendAnswer()
    // tests for WACK. ClearCrc() comes last because it also clears endFlag, which is read above.
    SendAnswer();
    ClearCrc();
}

// The two CRC bytes after a block, in either block state; true when b was one.
bool CrcByte(uint8_t b)
{
    LinkLayer& l = Link();
    if (l.subState == SUB_CRC_LOW) {
        l.receivedCrc = b;
        l.subState = SUB_CRC_HIGH;
        return true;
    }
    if (l.subState == SUB_CRC_HIGH) {
        // The low byte comes first: 0x34 and then 0x12 give 0x1234.
        l.receivedCrc = static_cast<uint16_t>(l.receivedCrc + b * 256);
        EndOfBlock();
        return true;
    }
    return false;
}

void BlockEnds(bool withEndFlag)
{
    // The next two bytes are now taken by CrcByte() before any control character is looked for,
    // since a CRC byte may have the value of one.
    Link().subState = SUB_CRC_LOW;
    if (withEndFlag) Link().endFlag = 1;
}

void EndOfTransmission()
{
    CutOffBlock();
    Link().state = LINK_IDLE;
    Link().ackChar = '0';
    BlockReset();
}

void EnquiryInBlock()
{
    CutOffBlock();
    Link().answer = NAK;
    SendAnswer();
    Link().state = LINK_IDLE;
}

void Idle(uint8_t b)
{
    LinkLayer& l = Link();
    switch (b) {
    case SOH: l.state = LINK_HEADER; return;
    case STX:
        l.state = LINK_TEXT_BLOCK;
        // Clears the CRC after STX has come in, so this STX is not counted in it.
        BlockReset();
        return;
    case EOT:
        // The next good block is acknowledged with '1', as the flip comes before the answer.
        l.ackChar = '0';
        BlockReset();
        return;
    case ENQ: SendAnswer(); return;
    case DLE: l.state = LINK_AFTER_DLE; return;
    case ETX:
    case BEL:
    case SYN:
    case ETB: return;
    default: TakeAs(FRAME_OUTSIDE, b);
    }
}

void StartTransparentFromText()
{
    LinkLayer& l = Link();
    l.textDle = TDLE_NORMAL;
    ClearCrc();
    // Here DLE and STX do count: the CRC starts again with these two bytes.
    CrcUpdate(DLE);
    CrcUpdate(STX);
    l.state = LINK_TRANSPARENT_BLOCK;
}

void TextBlock(uint8_t b)
{
    if (CrcByte(b)) return;
    // Updated before the switch, so the end character and the bytes skipped below, such as SYN,
    // count in the CRC.
    CrcUpdate(b);
    LinkLayer& l = Link();
    switch (b) {
    case 0x00:
    case SOH:
    case ACK:
    case NAK:
    case SYN: return;
    case STX:
        // Reached after a block ended with BEL and a DLE followed; data in between set textDle
        // back, and then the STX is skipped.
        if (l.textDle == TDLE_SEEN) StartTransparentFromText();
        return;
    case ETX:
    case ETB: BlockEnds(true); return;
    case BEL: BlockEnds(false); return;
    case EOT: EndOfTransmission(); return;
    case ENQ: EnquiryInBlock(); return;
    case DLE:
        if (l.textDle != TDLE_NORMAL)
            l.textDle = TDLE_SEEN;
        else
            TakeTextData(b);
        return;
    default: TakeTextData(b);
    }
}

void TransparentBlock(uint8_t b)
{
    if (CrcByte(b)) return;
    LinkLayer& l = Link();
    if (l.transparentDle == 0) {
        if (b == DLE) {
            // The first DLE is neither data nor part of the CRC; the byte after it is counted. DLE
            // DLE thus yields one data byte 0x10, counted once.
            l.transparentDle = 0xFF;
            return;
        }
        CrcUpdate(b);
        TakeTransparentData(b);
        return;
    }
    l.transparentDle = 0;
    CrcUpdate(b);
    switch (b) {
    case ETX:
    case ETB: BlockEnds(true); return;
    case BEL: BlockEnds(false); return;
    case EOT: EndOfTransmission(); return;
    case ENQ: EnquiryInBlock(); return;
    case DLE: TakeTransparentData(DLE); return;
    default: return;
    }
}

void Header(uint8_t b)
{
    LinkLayer& l = Link();
    switch (b) {
    case ETX:
    case EOT:
    case ETB: l.state = LINK_IDLE; return;
    case ENQ:
        for (uint8_t c : kIdentification)
            if (LineIsOpen()) WriteByte(c);
        l.state = LINK_IDLE;
        return;
    case '/': l.state = LINK_SKIP_TO_END; return;
    default: return;
    }
}

void AfterDle(uint8_t b)
{
    LinkLayer& l = Link();
    switch (b) {
    case STX:
        l.state = LINK_TRANSPARENT_BLOCK;
        ClearCrc();
        return;
    case EOT:
        // What was collected goes to the queue before the hang-up is asked for.
        DeliverBlock();
        l.state = LINK_IDLE;
        Hooks().requestHangUp();
        return;
    case ENQ:
        l.ackChar = '0';
        BlockReset();
        SendAnswer();
        l.state = LINK_IDLE;
        return;
    default: l.state = LINK_IDLE;
    }
}

void SkipToEnd(uint8_t b)
{
    if (b == ETX || b == EOT || b == ETB) Link().state = LINK_IDLE;
}

void EmptyBlockBuffer()
{
    LinkLayer& l = Link();
    std::fill(Line().block, Line().block + l.count, 0);
    l.count = 0;
}

}  // namespace

void CrcUpdate(uint8_t b) { Link().crc = Crc16Update(Link().crc, b); }

void LinkByte(uint8_t b)
{
    switch (Link().state) {
    case LINK_IDLE: Idle(b); return;
    case LINK_TEXT_BLOCK: TextBlock(b); return;
    case LINK_HEADER: Header(b); return;
    case LINK_AFTER_DLE: AfterDle(b); return;
    case LINK_TRANSPARENT_BLOCK: TransparentBlock(b); return;
    case LINK_SKIP_TO_END: SkipToEnd(b); return;
    default: Link().state = LINK_IDLE;
    }
}

void DeliverBlock()
{
    LinkLayer& l = Link();
    // An empty frame would end the queue's list; there is nothing to deliver.
    if (l.count > 0 && !FrameQueueAppend(TheFrameQueue(), l.kind, Line().block, l.count))
        Trace("L2: Rahmen mit %u Bytes verloren", static_cast<unsigned>(l.count));
    // Emptied even when the queue refused the frame, so a lost block is traced and not tried
    // again.
    EmptyBlockBuffer();
}

void DropBlock() { EmptyBlockBuffer(); }

void SendAnswer()
{
    LinkLayer& l = Link();
    if (l.answer == kAnswerAck) {
        // With 8000 bytes queued and 192 in the buffer the sum reaches 8192 and WACK goes out in
        // place of the acknowledgement. The one due waits in savedAck and is sent by the first
        // answer after the fill has dropped below the threshold.
        const bool full = TheFrameQueue().fill + l.count >= kQueueThreshold;
        if (l.ackChar == kWack && !full) {
            l.ackChar = l.savedAck;
        } else if (full && l.ackChar != kWack) {
            l.savedAck = l.ackChar;
            l.ackChar = kWack;
        }
        if (LineIsOpen()) {
            WriteByte(DLE);
            WriteByte(static_cast<uint8_t>(l.ackChar));
        }
    } else if (LineIsOpen()) {
        WriteByte(static_cast<uint8_t>(l.answer));
    }
}

}  // namespace kvd
