#include "pages/ProtocolPlayback.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "common/platform/Platform.h"
#include "decoder/CeptCodes.h"
#include "decoder/CeptParser.h"
#include "decoder/DecoderEvents.h"
#include "decoder/DecoderScreen.h"
#include "decoder/DecoderWork.h"
#include "pages/DeliverBlock.h"
#include "pages/ProtocolFile.h"
#include "pages/ProtocolRecorder.h"
#include "resources/MessageTable.h"

namespace kvd {

namespace {

constexpr int kOldProtocolMessage = 2230;

enum LoadOutcome : int { LOAD_RECORD, LOAD_OLD_FORMAT, LOAD_FILE_END, LOAD_NOTHING_READ, LOAD_NO_MEMORY };

// A protocol starts on a fresh stream: whatever sequence the interpreter was
// in the middle of is forgotten, the page stays.
void InterpreterGroundState()
{
    Work().point = RP_MAIN;
    Screen().reprocess = 0;
}

bool OldFormatFile(int fd)
{
    uint8_t head[kOldFormatProbe];
    const ssize_t got = pread(fd, head, sizeof head, 0);
    return got > 0 && IsOldProtocol(head, size_t(got));
}

void ShowOldFormatMessage()
{
    Plat().Alarm();
    Plat().MessageBox("", KvdMessageText(kOldProtocolMessage), MB_OK | kMessageStyleError);
}

// Reads the header at the cursor; false when the file ends there, or when
// no data byte follows the header.
bool ReadHeader(int fd, RecordHeader& header)
{
    struct stat st;
    if (fstat(fd, &st) != 0) return false;
    const uint64_t cursor = Recorder().cursor;
    uint8_t bytes[kRecordHeaderSize];
    if (pread(fd, bytes, sizeof bytes, off_t(cursor)) != ssize_t(sizeof bytes)) return false;
    if (cursor + kRecordHeaderSize >= uint64_t(st.st_size)) return false;
    header = GetRecordHeader(bytes);
    return true;
}

LoadOutcome LoadRecord(int fd)
{
    ProtocolRecorder& r = Recorder();
    const bool first = r.phase == PHASE_FIRST_RECORD;
    if (first) {
        InterpreterGroundState();
        if (OldFormatFile(fd)) return LOAD_OLD_FORMAT;
    }
    RecordHeader header;
    if (!ReadHeader(fd, header)) return LOAD_FILE_END;
    if (first && (header.kind & kSingleRecordFlag)) {
        header.kind &= uint16_t(~kSingleRecordFlag);
        r.state = PROT_IDLE;
    }
    if (!ProvideRecordBuffer(r.buffer, header.length)) return LOAD_NO_MEMORY;
    const ssize_t got = pread(fd, r.buffer.data.get(), header.length, off_t(r.cursor + kRecordHeaderSize));
    if (got <= 0) return LOAD_NOTHING_READ;
    r.kind = header.kind;
    r.length = size_t(got);
    r.cursor += kRecordHeaderSize + size_t(got);
    r.splitOffset = 0;
    return LOAD_RECORD;
}

// True when the next record is in the buffer; otherwise playback is over
// with the result given.
bool LoadNextRecord(int& result)
{
    const int fd = open(ProtocolFileName().c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        result = EndPlayback(PROT_ENDED);
        return false;
    }
    const LoadOutcome outcome = LoadRecord(fd);
    close(fd);
    switch (outcome) {
    case LOAD_RECORD: return true;
    case LOAD_OLD_FORMAT:
        ShowOldFormatMessage();
        result = EndPlayback(PROT_OK);
        return false;
    case LOAD_NOTHING_READ: result = EndPlayback(PROT_OK); return false;
    case LOAD_FILE_END:
    case LOAD_NO_MEMORY: break;
    }
    result = EndPlayback(PROT_ENDED);
    return false;
}

// Where the piece from `from` on ends: behind the next page end, or at the
// end of the record; transparent records are never cut.
size_t PieceEnd(const ProtocolRecorder& r, size_t from, bool& atPageEnd)
{
    atPageEnd = false;
    if (r.kind == FRAME_TRANSPARENT) return r.length;
    const uint8_t* start = r.buffer.data.get() + from;
    const void* dct = std::memchr(start, cept::DCT, r.length - from);
    if (!dct) return r.length;
    atPageEnd = true;
    return size_t(static_cast<const uint8_t*>(dct) - r.buffer.data.get()) + 1;
}

int DeliverPiece()
{
    ProtocolRecorder& r = Recorder();
    const size_t from = r.splitOffset;
    bool atPageEnd = false;
    const size_t end = PieceEnd(r, from, atPageEnd);
    r.split = atPageEnd;
    r.splitOffset = end;
    r.waiting = atPageEnd;
    r.phase = PHASE_NEXT_RECORD;
    DeliverBlock(r.kind, r.buffer.data.get() + from, end - from);
    if (!atPageEnd) PostDecoderEvent(DEC_MSG_PROTCONTINUE);
    return PROT_OK;
}

}  // namespace

int EndPlayback(int result)
{
    ProtocolRecorder& r = Recorder();
    r.state = PROT_IDLE;
    r.phase = PHASE_FIRST_RECORD;
    r.split = false;
    r.waiting = false;
    ReleaseRecordBuffer(r.buffer);
    return result;
}

void RewindPlayback()
{
    ProtocolRecorder& r = Recorder();
    r.cursor = 0;
    r.phase = PHASE_FIRST_RECORD;
    r.split = false;
    r.splitOffset = 0;
    r.waiting = false;
}

int PlaybackStep()
{
    int result = PROT_OK;
    if (!Recorder().split && !LoadNextRecord(result)) return result;
    return DeliverPiece();
}

}  // namespace kvd
