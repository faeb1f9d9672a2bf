#include "automation/MacroRecorder.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <new>
#include <string_view>

#include "automation/MacroFile.h"
#include "automation/MacroPlayer.h"
#include "automation/MacroState.h"
#include "common/profile/AtomicFile.h"

namespace kvd {

namespace {

constexpr int kMessageRecording = 130;
constexpr int kMessageEnded = 135;
constexpr int kMessageCancelled = 140;
constexpr int kMessageBufferFull = 155;

MacroRecorder g_recorder;
std::unique_ptr<uint8_t[]> g_buffer;

bool Recording() { return Macro().state == MACRO_RECORDING; }

// The old file keeps its name up to the first "." of its own name, with ".BAK".
std::string BackupName(const std::string& fileName)
{
    const size_t slash = fileName.rfind('/');
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    return fileName.substr(0, fileName.find('.', nameStart)) + ".BAK";
}

void EndRecording(int messageId)
{
    Macro().state = MACRO_IDLE;
    Macro().dialInProgress = 0;
    if (messageId) MacroShowStatus(messageId);
    MacroStatusEvent(kMacroEventIdle);
}

// Room is kept for the end token; a recording that would outgrow the buffer
// is stopped and saved as it is.
bool HasRoomFor(size_t bytes)
{
    if (g_recorder.length + bytes + MacroTokenSize(MACRO_END) <= kMacroFileMax) return true;
    StopMacroRecord();
    MacroWarn(kMessageBufferFull);
    return false;
}

int Append(uint8_t type, const std::string& text = {}, uint8_t first = 0, uint8_t second = 0)
{
    if (!Recording()) return 0;
    if (!HasRoomFor(MacroTokenSize(type))) return 1;
    AppendMacroToken(g_recorder.buffer, g_recorder.length, type, text, first, second);
    return 1;
}

}  // namespace

MacroRecorder& TheMacroRecorder() { return g_recorder; }

bool CreateMacroObjects()
{
    g_buffer.reset(new (std::nothrow) uint8_t[kMacroFileMax]());
    g_recorder = MacroRecorder{};
    g_recorder.buffer = g_buffer.get();
    return g_buffer && CreateMacroPlayer();
}

void DestroyMacroObjects()
{
    DestroyMacroPlayer();
    g_recorder = MacroRecorder{};
    g_buffer.reset();
}

int StartMacroRecord(const std::string& fileName)
{
    if (Macro().state != MACRO_IDLE || !g_recorder.buffer) return 0;
    g_recorder.fileName = fileName.substr(0, kMacroTextField);
    g_recorder.length = 0;
    Macro().state = MACRO_RECORDING;
    MacroShowStatus(kMessageRecording);
    MacroStatusEvent(kMacroEventRecording);
    return 1;
}

int StopMacroRecord()
{
    if (!Recording()) return 0;
    if (g_recorder.length == 0) {
        EndRecording(kMessageCancelled);
        return 1;
    }
    AppendMacroToken(g_recorder.buffer, g_recorder.length, MACRO_END);
    const std::string& name = g_recorder.fileName;
    if (access(name.c_str(), F_OK) == 0) std::rename(name.c_str(), BackupName(name).c_str());
    // Written whole or not at all: a crash while saving, or an older file that
    // could not become the backup, never leaves a macro cut short or ending in
    // the older one's bytes. A full disk ends the recording without the message
    // of a file that cannot be made. The keys typed may include a password: the
    // new file's permissions are those the user's umask allows, as for any file
    // the program makes.
    const std::string_view bytes(reinterpret_cast<const char*>(g_recorder.buffer), g_recorder.length);
    if (!WriteFileAtomically(name, bytes)) {
        EndRecording(errno == ENOSPC || errno == EDQUOT || errno == EFBIG ? 0 : kMessageEnded);
        return 0;
    }
    EndRecording(kMessageEnded);
    return 1;
}

void StopMacroRecordAtExit() { StopMacroRecord(); }

int MacroRecordDial(const std::string& accessName)
{
    if (!Recording()) return 0;
    if (!HasRoomFor(MacroTokenSize(MACRO_ACCESS) + MacroTokenSize(MACRO_DIAL))) return 1;
    AppendMacroToken(g_recorder.buffer, g_recorder.length, MACRO_ACCESS, accessName);
    AppendMacroToken(g_recorder.buffer, g_recorder.length, MACRO_DIAL);
    Macro().dialInProgress = 1;
    return 1;
}

int MacroRecordHangup() { return Append(MACRO_HANGUP); }

int MacroRecordCode(int code)
{
    if (Macro().dialInProgress) return Recording();
    return Append(MACRO_CODE, {}, static_cast<uint8_t>(code));
}

int MacroRecordPageEnd()
{
    if (Macro().dialInProgress) return Recording();
    return Append(MACRO_WAIT);
}

int MacroRecordFile(uint8_t type, const std::string& fileName) { return Append(type, fileName); }

int MacroRecordPrint(uint8_t type, uint8_t option) { return Append(type, {}, option); }

int MacroRecordClip(uint8_t type, int column, int row)
{
    return Append(type, {}, static_cast<uint8_t>(column), static_cast<uint8_t>(row));
}

int MacroRecordCopy() { return Append(MACRO_COPY); }

int MacroRecordProtocolAdvance() { return Append(MACRO_ADVANCE_PROTOCOL); }

}  // namespace kvd
