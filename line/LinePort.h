// The line object: the working copy of the access being dialed or connected,
// followed by the run-time state of the port, the link layer and the dialing
// procedure. There is one, for the whole process.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "line/DeviceControlBlock.h"
#include "settings/ZugangRecord.h"

namespace kvd {

constexpr size_t kReceiveBufferSize = 510;
// A block may be as long as the queue threshold; longer ones go on in pieces.
constexpr size_t kBlockBufferSize = 8192;
constexpr int kErrorMatchers = 16;
constexpr size_t kMatcherTextSize = 40;  // 39 characters and the terminator
constexpr int kDefaultQuickLoginDelayMs = 1500;

enum DialStepNumber : int16_t {
    DIAL_IDLE = -1,
    DIAL_OPEN_PORT = 0,
    DIAL_RESET = 1,
    DIAL_INIT = 2,
    DIAL_DIAL = 3,
    DIAL_DIALED = 4,
};

enum LinkState : uint16_t {
    LINK_IDLE = 1,
    LINK_TEXT_BLOCK = 2,
    LINK_HEADER = 3,
    LINK_AFTER_DLE = 4,
    LINK_TRANSPARENT_BLOCK = 5,
    LINK_SKIP_TO_END = 6,
};

enum LinkSubState : uint16_t { SUB_DATA = 0, SUB_CRC_LOW = 1, SUB_CRC_HIGH = 2 };

// Text DLE states inside a text block.
enum TextDleState : uint16_t { TDLE_NORMAL = 0, TDLE_MAY_FOLLOW = 1, TDLE_SEEN = 2 };

struct ErrorMatcher {
    uint16_t position;
    char text[kMatcherTextSize];
};

struct LinkLayer {
    uint16_t state;
    uint16_t kind;      // of the bytes now in the block buffer: 16, 1 or 4; 0 after loading
    uint16_t count;     // bytes in the block buffer
    uint16_t answer;    // 0x10 (DLE + acknowledgement character), NAK or ACK
    uint16_t ackChar;   // '0', '1' or ';'
    uint16_t savedAck;  // put aside while WACK is answered
    uint16_t crc;
    uint16_t receivedCrc;
    uint16_t subState;
    uint16_t endFlag;  // 1: the block ended with ETX or ETB, 0: with BEL
    uint16_t textDle;
    uint16_t transparentDle;  // 0, or 0xFF after a DLE
};

struct LinePort {
    ZugangRecord access;  // its portHandle is the open port, 0 while none is
    uint16_t carrierFlag;
    int16_t dialStep;
    uint8_t receiveBuffer[kReceiveBufferSize];
    size_t receivePos;
    uint8_t block[kBlockBufferSize];
    ErrorMatcher matchers[kErrorMatchers];
    LinkLayer link;
    uint32_t bytesRead;
    uint16_t connectPos;
    uint16_t quickLoginPending;
    uint32_t quickLoginDelay;  // milliseconds
    int64_t lastReceiveTime;   // seconds since the epoch
    // The port behind the handle: a serial device or a TCP connection.
    bool network;
    bool lineGone;           // the far end went away; the hang-up has been asked for
    bool sendingSecret;      // login data are going out: no byte of them is traced
    DeviceControlBlock dcb;  // the device settings as last written
    int64_t carrierSeen;     // the carrier detect count or state last looked at
};

LinePort& Line();

// 1 when the access with exactly this name was loaded, -1 when there is none
// (the object is then left as it was).
int LinePortLoad(std::string_view name);

// Cuts the comma-separated error answers into the matchers, empty items skipped.
void LoadErrorMatchers(LinePort& line, std::string_view answers);

}  // namespace kvd
