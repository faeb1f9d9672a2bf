/*
 * Plays a recorded macro by turning its tokens into commands for the main window, the line, the
 * clipboard and the page files. PlayMacro loads the file into the buffer and calls MacroStep,
 * which performs tokens until one has to wait or playback ends; the page, connection and login
 * events then call MacroStep again. The position lives in g_player between steps, while the state
 * and the wait flags are in Macro(), shared with the recorder. CreateMacroPlayer must have
 * succeeded before, since PlayMacro refuses to run without a buffer.
 */
#include "automation/MacroPlayer.h"

#include <fcntl.h>
#include <unistd.h>

#include <memory>
#include <new>

#include "automation/MacroFile.h"
#include "automation/MacroRecorder.h"
#include "automation/MacroState.h"
#include "common/platform/Platform.h"
#include "decoder/render/DecoderPicture.h"
#include "line/LineHooks.h"
#include "line/SendCode.h"
#include "pages/ClipRegion.h"
#include "pages/ProtocolCommand.h"
#include "pages/ProtocolRecorder.h"
#include "pages/ShowProtocol.h"
#include "pages/export/BitmapFiles.h"
#include "pages/export/SaveText.h"
#include "resources/CommandIds.h"
#include "settings/SystemSettings.h"
#include "settings/Zugaenge.h"

namespace kvd {

namespace {

constexpr int kMessagePlaying = 145;
constexpr int kMessagePlayed = 150;

MacroPlayer g_player;
std::unique_ptr<uint8_t[]> g_buffer;

bool Playing() { return Macro().state == MACRO_PLAYING; }

bool ReadWhole(const std::string& fileName)
{
    const int fd = open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    size_t n = 0;
    // read may deliver less than asked for, so it is repeated until the end of the file, an error
    // or a full buffer; bytes beyond kMacroFileMax are not played.
    for (ssize_t got; n < kMacroFileMax && (got = read(fd, g_player.buffer + n, kMacroFileMax - n)) > 0;)
        n += static_cast<size_t>(got);
    close(fd);
    g_player.length = n;
    return n > 0;
}

// Looks for the access named by the macro, then for the default one, then takes entry 0 and stores
// its name as dialName. The list must not be empty, which Dial checks before.
int DialCommandIndex()
{
    const std::vector<ZugangRecord>& accesses = Zugaenge();
    int index = FindZugang(g_player.dialName);
    if (index < 0 && !Sys().defaultZugang.empty()) index = FindZugang(Sys().defaultZugang);
    if (index < 0) {
        index = 0;
        g_player.dialName = std::string(FieldText(accesses[0].name));
    }
    return index;
}

// False when playback ended.
bool Dial()
{
    const int state = Hooks().connectionState();
    if (state == LC_CONNECTED || state == LC_DIALING) {
        Trace("Ok, bin jedoch schon ONLINE!");
        // GoesOn clears this flag and lets playback run on, since no login will follow to resume
        // it.
        g_player.alreadyOnline = true;
        return true;
    }
    if (Zugaenge().empty()) {
        StopMacro();
        return false;
    }
    Plat().Post(TGT_MAIN_FRAME, WM_COMMAND, CMD_DIAL_FIRST + DialCommandIndex(), 0);
    return true;
}

void SaveFile(uint8_t type, const std::string& fileName)
{
    switch (type) {
    case MACRO_SAVE_TEXT: SaveText(fileName); break;
    case MACRO_SAVE_OS2_BITMAP: SaveOs2Bitmap(fileName); break;
    case MACRO_SAVE_WIN_BITMAP: SaveWindowsBitmap(fileName); break;
    case MACRO_SAVE_PICTURE: DEC_SaveDecScreen(fileName); break;
    case MACRO_LOAD_PICTURE: MacroShell().loadPicture(fileName); break;
    case MACRO_SHOW_PROTOCOL: ShowProtocol(fileName); break;
    default: break;
    }
}

void Clip(const MacroToken& t)
{
    MacroPlayer& p = g_player;
    if (t.type == MACRO_CLIP_START) {
        p.clipStartColumn = t.column;
        p.clipStartRow = t.row;
        ClipStartAtCell(TGT_DECODER, t.column, t.row, true);
    } else if (t.type == MACRO_CLIP_DRAG) {
        p.clipDragColumn = t.column;
        p.clipDragRow = t.row;
        ClipDragToCell(t.column, t.row);
    } else {
        Trace("Makro Play: Clip Stop! Koordinaten: %d,%d-%d,%d", p.clipStartColumn, p.clipStartRow, p.clipDragColumn,
              p.clipDragRow);
        ClipEnd();
    }
}

void Print(const MacroToken& t)
{
    (t.type == MACRO_PRINT_GRAPHIC ? MacroShell().printGraphic : MacroShell().printText)(t.byte);
}

// Performs one token; false when it ended playback (the type is then 0).
bool Execute(MacroToken& t)
{
    if (!ReadMacroToken(g_player.buffer, g_player.length, g_player.readPosition, t) || t.type == MACRO_TEXT) {
        t.type = 0;
        StopMacro();
        return false;
    }
    // Moved on before the token is performed: StopMacro sets the position back to 0, and a later
    // addition would undo that.
    g_player.readPosition += t.size;
    switch (t.type) {
    case MACRO_END: StopMacro(); return false;
    case MACRO_ACCESS: g_player.dialName = t.text; break;
    case MACRO_DIAL: return Dial();
    case MACRO_HANGUP:
        Trace("Offline erkannt.");
        Plat().Post(TGT_MAIN_FRAME, WM_COMMAND, CMD_HANG_UP, 0);
        break;
    case MACRO_CODE: SendCode(t.byte); break;
    case MACRO_PRINT_GRAPHIC:
    case MACRO_PRINT_TEXT: Print(t); break;
    case MACRO_CLIP_START:
    case MACRO_CLIP_DRAG:
    case MACRO_CLIP_END: Clip(t); break;
    case MACRO_COPY:
        CopyGraphicToClipboard();
        CopyTextToClipboard();
        break;
    case MACRO_ADVANCE_PROTOCOL:
        if (Recorder().state == PROT_PLAYING) ProtocolCommand(PROT_CONTINUE, ProtocolFileName());
        break;
    case MACRO_WAIT: break;
    default: SaveFile(t.type, t.text); break;
    }
    return true;
}

// Whether playback goes on after this token, or waits for the decoder window.
bool GoesOn(const MacroToken& t)
{
    switch (t.type) {
    case MACRO_DIAL:
        if (!g_player.alreadyOnline) return false;
        g_player.alreadyOnline = false;
        return true;
    case MACRO_HANGUP:
        // Nothing to hang up: no end of the connection will come.
        return Hooks().connectionState() == LC_DISCONNECTED;
    case MACRO_WAIT: Macro().waitForPage = 1; return false;
    default: return true;
    }
}

}  // namespace

MacroPlayer& TheMacroPlayer() { return g_player; }

bool CreateMacroPlayer()
{
    // g_buffer owns the memory and g_player.buffer only points to it, so the two are changed
    // together.
    g_buffer.reset(new (std::nothrow) uint8_t[kMacroFileMax]());
    g_player = MacroPlayer{};
    g_player.buffer = g_buffer.get();
    return g_buffer != nullptr;
}

void DestroyMacroPlayer()
{
    g_player = MacroPlayer{};
    g_buffer.reset();
}

int PlayMacro(const std::string& fileName)
{
    if (Macro().state != MACRO_IDLE || !g_player.buffer) return 0;
    g_player.fileName = fileName.substr(0, kMacroAccessField);
    g_player.readPosition = 0;
    if (!ReadWhole(g_player.fileName)) return 0;
    MacroShowStatus(kMessagePlaying);
    Macro().state = MACRO_PLAYING;
    Macro().waitForPage = 0;
    g_player.alreadyOnline = false;
    // A short macro may end within this call; 1 is returned all the same.
    MacroStep();
    return 1;
}

int MacroStep()
{
    if (!Playing() || Macro().dialInProgress) return 0;
    MacroToken t;
    bool goOn = Execute(t);
    // With tokens 3, 14 and 12 while offline, the first step performs 3 and 14 and returns; the
    // end of the login starts the next step, which performs 12 and sets waitForPage; the page end
    // then takes playback on from there.
    while (goOn && GoesOn(t)) {
        Trace("Execute Token: Offset= %d", static_cast<int>(g_player.readPosition));
        goOn = Execute(t);
        Trace("Execute OK: Offset= %d", static_cast<int>(g_player.readPosition));
    }
    return 1;
}

void StopMacro()
{
    Macro().state = MACRO_IDLE;
    Macro().dialInProgress = 0;
    Macro().waitForPage = 0;
    // The state is already idle when the text is typed, and the flag is cleared first so that one
    // setting sends it only once.
    if (g_player.followUpSet) {
        g_player.followUpSet = false;
        if (!g_player.followUp.empty()) SendText(g_player.followUp);
    }
    MacroStatusEvent(kMacroEventIdle);
    g_player.readPosition = 0;
    MacroShowStatus(kMessagePlayed);
}

void SetMacroFollowUp(const std::string& text)
{
    g_player.followUp = text.substr(0, kMacroTextField);
    // An empty text leaves an earlier flag set, but StopMacro then finds nothing to send.
    if (!text.empty()) g_player.followUpSet = true;
}

void MacroPageEnd()
{
    if (Macro().state == MACRO_RECORDING) MacroRecordPageEnd();
    if (!Playing() || !Macro().waitForPage) return;
    Macro().waitForPage = 0;
    // MacroStep does nothing while a dial counts as in progress, so the page that was waited for
    // ends that too.
    Macro().dialInProgress = 0;
    MacroStep();
}

void MacroConnectionEnded()
{
    if (Playing()) MacroStep();
}

void MacroLoginEnded()
{
    // Cleared for a recording as well, because the recorder leaves out codes and page ends until
    // then.
    if (Macro().state != MACRO_IDLE) Macro().dialInProgress = 0;
    if (Playing()) MacroStep();
}

}  // namespace kvd
