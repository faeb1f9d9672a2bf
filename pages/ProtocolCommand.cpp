/*
 * Carries out recorder operations from a table that says in which states each may run and which
 * function runs it. The checks come first, then the handler changes the shared recorder state, and
 * playing is left to PlaybackStep. Refusals go through EndPlayback, so they also free the record
 * buffer and reset the playback phase.
 */
#include "pages/ProtocolCommand.h"

#include <sys/stat.h>

#include "pages/ProtocolDesktopObject.h"
#include "pages/ProtocolFile.h"
#include "pages/ProtocolPlayback.h"
#include "pages/ProtocolRecorder.h"
#include "pages/TransferMode.h"
#include "settings/SystemSettings.h"

namespace kvd {

namespace {

// Idle (2) gives bit value 4 and Paused (3) gives 8, so the mask for Record is 12.
constexpr unsigned In(int state) { return 1u << state; }

bool Allowed(unsigned states, int state) { return state >= 0 && state < 32 && (states >> state & 1u); }

int Refuse(int result) { return EndPlayback(result); }

int Record(const std::string& fileName)
{
    ProtocolRecorder& r = Recorder();
    // A paused recording goes on in the same file, so fileName is ignored here and nothing is
    // truncated.
    if (r.state == PROT_PAUSED) {
        r.state = PROT_RECORDING;
        return PROT_OK;
    }
    if (!CreateProtocolFile(fileName)) return Refuse(PROT_REFUSED);
    ProtocolFileName() = fileName;
    if (Sys().prot2Wps != 0) CreateProtocolObject(fileName);
    r.state = PROT_RECORDING;
    return PROT_OK;
}

int Stop(const std::string&)
{
    Recorder().state = PROT_IDLE;
    return PROT_OK;
}

int Pause(const std::string&)
{
    Recorder().state = PROT_PAUSED;
    return PROT_OK;
}

int Play(const std::string& fileName)
{
    ProtocolFileName() = fileName;
    RewindPlayback();
    g_transferMode = TRANSFER_NONE;
    // Must come before the step: loading a single-record file, or failing to load, sets Idle,
    // which a later assignment would overwrite.
    Recorder().state = PROT_PLAYING;
    return PlaybackStep();
}

int Continue(const std::string&) { return PlaybackStep(); }

bool FileExists(const std::string& fileName)
{
    struct stat st;
    return stat(fileName.c_str(), &st) == 0;
}

struct OperationRule {
    int operation;
    unsigned allowedIn;
    int refusal;
    int (*run)(const std::string& fileName);
};

// Continue outside Playing answers PROT_ENDED, as happens after a single-record file has already
// gone Idle.
constexpr OperationRule kRules[] = {
    {PROT_RECORD, In(PROT_IDLE) | In(PROT_PAUSED), PROT_REFUSED, Record},
    {PROT_STOP, In(PROT_RECORDING), PROT_REFUSED, Stop},
    {PROT_PAUSE, In(PROT_RECORDING), PROT_REFUSED, Pause},
    {PROT_PLAY, In(PROT_IDLE), PROT_REFUSED, Play},
    {PROT_CONTINUE, In(PROT_PLAYING), PROT_ENDED, Continue},
};

const OperationRule* FindRule(int operation)
{
    for (const OperationRule& rule : kRules)
        if (rule.operation == operation) return &rule;
    return nullptr;
}

}  // namespace

int ProtocolCommand(int operation, const std::string& fileName)
{
    const OperationRule* rule = FindRule(operation);
    if (!rule) return Refuse(PROT_REFUSED);
    // A missing file is answered before the state is looked at, so that asking
    // to play one does not end a recording.
    if (operation == PROT_PLAY && !FileExists(fileName)) return PROT_NO_FILE;
    if (!Allowed(rule->allowedIn, Recorder().state)) return Refuse(rule->refusal);
    return rule->run(fileName);
}

}  // namespace kvd
