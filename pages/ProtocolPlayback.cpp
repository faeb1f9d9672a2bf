#include "pages/ProtocolPlayback.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "common/platform/Platform.h"
#include "decoder/CeptCodes.h"
#include "decoder/CeptParser.h"
#include "decoder/DecoderEvents.h"
#include "decoder/DecoderScreen.h"
#include "pages/DeliverBlock.h"
#include "pages/ProtocolFile.h"
#include "pages/ProtocolRecorder.h"
#include "resources/MessageTable.h"

namespace kvd {

namespace {

constexpr int kOldProtocolMessage = 2230;

enum LoadOutcome : int { LOAD_RECORD, LOAD_OLD_FORMAT, LOAD_FILE_END, LOAD_NOTHING_READ, LOAD_NO_MEMORY };

// The file is read in blocks: a record is taken from the block in memory while it lies in it,
// and only a record that reaches past it reads the next block, at the record's own offset.
constexpr size_t kReadBlock = 64 * 1024;

struct ReadBlock {
    uint64_t start = 0;
    std::vector<uint8_t> bytes;  // as many as the file held there
};

ReadBlock g_block;

void ForgetBlock() { g_block = ReadBlock{}; }

// Up to count bytes at offset; fewer where the file ends, 0 when it cannot be read.
size_t ReadAt(uint64_t offset, uint8_t* out, size_t count)
{
    const bool inBlock = offset >= g_block.start && offset + count <= g_block.start + g_block.bytes.size();
    if (!inBlock) {
        const int fd = open(ProtocolFileName().c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return 0;
        g_block.start = offset;
        g_block.bytes.resize(std::max(kReadBlock, count));
        const ssize_t got = pread(fd, g_block.bytes.data(), g_block.bytes.size(), off_t(offset));
        close(fd);
        g_block.bytes.resize(got > 0 ? size_t(got) : 0);
    }
    const size_t from = size_t(offset - g_block.start);
    const size_t got = std::min(count, g_block.bytes.size() - std::min(from, g_block.bytes.size()));
    if (got) std::memcpy(out, g_block.bytes.data() + from, got);
    return got;
}

bool OldFormatFile()
{
    uint8_t head[kOldFormatProbe];
    const size_t got = ReadAt(0, head, sizeof head);
    return got > 0 && IsOldProtocol(head, got);
}

void ShowOldFormatMessage()
{
    Plat().Alarm();
    Plat().MessageBox("", KvdMessageText(kOldProtocolMessage), MB_OK | kMessageStyleError);
}

// Reads the header at the cursor; false when the file ends there, or when
// no data byte follows the header.
bool ReadHeader(RecordHeader& header)
{
    const uint64_t cursor = Recorder().cursor;
    uint8_t bytes[kRecordHeaderSize + 1];
    if (ReadAt(cursor, bytes, sizeof bytes) != sizeof bytes) return false;
    header = GetRecordHeader(bytes);
    return true;
}

LoadOutcome LoadRecord()
{
    ProtocolRecorder& r = Recorder();
    const bool first = r.phase == PHASE_FIRST_RECORD;
    if (first) {
        ForgetSequence(TheDecoder());
        ForgetBlock();  // the file may have changed since it was played last
        if (OldFormatFile()) return LOAD_OLD_FORMAT;
    }
    RecordHeader header;
    if (!ReadHeader(header)) return LOAD_FILE_END;
    if (first && (header.kind & kSingleRecordFlag)) {
        header.kind &= uint16_t(~kSingleRecordFlag);
        r.state = PROT_IDLE;
    }
    if (!ProvideRecordBuffer(r.buffer, header.length)) return LOAD_NO_MEMORY;
    const size_t got = ReadAt(r.cursor + kRecordHeaderSize, r.buffer.data.get(), header.length);
    if (got == 0) return LOAD_NOTHING_READ;
    r.kind = header.kind;
    r.length = got;
    r.cursor += kRecordHeaderSize + got;
    r.splitOffset = 0;
    return LOAD_RECORD;
}

// True when the next record is in the buffer; otherwise playback is over
// with the result given.
bool LoadNextRecord(int& result)
{
    // A file that went away ends the playback even while its records are still in memory.
    if (access(ProtocolFileName().c_str(), R_OK) != 0) {
        result = EndPlayback(PROT_ENDED);
        return false;
    }
    switch (LoadRecord()) {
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
    ForgetBlock();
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

bool PlaybackFrom(uint64_t record, size_t offset)
{
    ProtocolRecorder& r = Recorder();
    if (r.state != PROT_PLAYING || !r.waiting) return false;
    r.cursor = record;
    r.phase = PHASE_NEXT_RECORD;
    r.split = false;
    // A place at the file's end loads nothing: the next step ends the playback.
    if (LoadRecord() == LOAD_RECORD) {
        r.splitOffset = std::min(offset, r.length);
        r.split = r.splitOffset < r.length;
    }
    return true;
}

bool PlaybackPlace(uint64_t& record, size_t& offset)
{
    const ProtocolRecorder& r = Recorder();
    if (r.state != PROT_PLAYING || !r.waiting) return false;
    record = r.cursor - kRecordHeaderSize - r.length;
    offset = r.splitOffset;
    return true;
}

int PlaybackStep()
{
    int result = PROT_OK;
    if (!Recorder().split && !LoadNextRecord(result)) return result;
    return DeliverPiece();
}

}  // namespace kvd
