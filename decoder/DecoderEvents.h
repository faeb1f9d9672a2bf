// The decoder window's private message and its event codes.
#pragma once

#include "common/platform/Platform.h"
#include "decoder/Decoder.h"

namespace kvd {

constexpr uint32_t WM_DECODER_EVENT = WM_USER + 256;

enum DecoderEvent : int {
    DEC_MSG_DCT = 1,
    DEC_MSG_CON = 2,
    DEC_MSG_COF = 3,
    DEC_MSG_ONLINE = 4,
    DEC_MSG_OFFLINE = 5,
    DEC_MSG_LOGEND = 6,
    DEC_MSG_LOGSTART = 7,
    DEC_MSG_FORMAT = 8,
    DEC_MSG_REDIAL = 9,
    DEC_MSG_DATATIMEOUT = 10,
    DEC_MSG_PROTCONTINUE = 11,
};

inline intptr_t CursorParam(int row, int column) { return intptr_t(column) * 65536 + row; }

inline void PostDecoderEvent(const Decoder& d, int code, intptr_t param = 0) { d.sink.events.post(code, param); }

// For the shell and the line, whose events concern the program's decoder.
inline void PostDecoderEvent(int code, intptr_t param = 0) { PostDecoderEvent(ActiveDecoder(), code, param); }

}  // namespace kvd
