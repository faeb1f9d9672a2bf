/*
 * Carries out the functions a REXX program calls to drive the terminal: dialling, sending, reading
 * page text, marking, printing, saving and protocol playback. Each takes its arguments as strings
 * and answers with a status word, a number or text, so a refusal is a word the program can test.
 * Many pump messages before or after their work; the waiting ones do so in a loop and look at
 * Rexx().abort, so that a program can be stopped in their midst. The shell is reached through
 * RexxShell(), whose entries may be missing and are tested before use.
 */
#include "automation/RexxFunctions.h"

#include <unistd.h>

#include <cstring>
#include <new>

#include "automation/DebugWindow.h"
#include "common/platform/Platform.h"
#include "decoder/CeptParser.h"
#include "decoder/Decoder.h"
#include "decoder/DecoderScreen.h"
#include "decoder/render/DecoderPicture.h"
#include "decoder/render/PageRenderer.h"
#include "decoder/render/ScreenText.h"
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

namespace kvd::rexxfn {

namespace {

using namespace rexxword;

constexpr uint32_t kPrintGraphicRequest = 6096, kPrintTextRequest = 6097;
constexpr int kMessageRecording = 70, kMessagePaused = 108, kMessageEnded = 107;
constexpr int kSleepStepMs = 100;
constexpr int kClipShowMs = 300;
// KVD_WaitDCT looks for the page end this often while nothing else happens.
constexpr int kWaitStepMs = 10;

RexxAnswer Ok() { return {true, kOk}; }
RexxAnswer Word(const char* word) { return {true, word}; }
RexxAnswer Number(long n) { return {true, std::to_string(n)}; }

// The number of arguments is not checked here or in the functions below, so the caller must supply
// as many as each function reads.
long Arg(const RexxArguments& a, size_t i) { return ReadRexxNumber(a[i]); }

void Pump() { PumpRexxMessages(); }

int ConnectionState() { return Hooks().connectionState(); }
bool Connected() { return ConnectionState() == LC_CONNECTED; }

// Returns a reference, so that SetDctCounter can write the shell's own counter. Without a shell
// counter a local one stands in, which no page end moves; WaitDct then ends only by an abort or a
// changed count.
uint32_t& PageEnds()
{
    static uint32_t unused = 0;
    return RexxShell().pageEndCounter ? RexxShell().pageEndCounter() : unused;
}

void Call(void (*hook)())
{
    if (hook) hook();
}

void Status(int messageId)
{
    if (RexxShell().statusMessage) RexxShell().statusMessage(messageId);
}

bool FileExists(const std::string& path) { return !path.empty() && access(path.c_str(), F_OK) == 0; }

// Columns and rows of a rectangle must lie at or before the page's last ones.
bool OnPage(long column1, long row1, long column2, long row2)
{
    return LastColumn() >= column1 && LastColumn() >= column2 && LastRow() >= row1 && LastRow() >= row2;
}

void DialCommand(int index) { Plat().Post(TGT_MAIN_FRAME, WM_COMMAND, CMD_DIAL_FIRST + index, 0); }

// 1 whole page, 2 the marked region; 0 for anything else.
int Area(long area) { return area == 1 || area == 2 ? static_cast<int>(area) : 0; }

}  // namespace

// Tries the named access, then the default one, then the first in the list, and the answer tells
// which of them was taken. The dial command is only posted, so the answer says nothing about
// whether a connection comes about.
RexxAnswer Online(const RexxArguments& a)
{
    const int state = ConnectionState();
    if (state == LC_CONNECTED || state == LC_DIALING) return Word(kIsOnline);
    if (Zugaenge().empty()) return Word(kNoEntries);
    if (const int i = FindZugang(a[0]); i >= 0) {
        DialCommand(i);
        return Ok();
    }
    if (!Sys().defaultZugang.empty()) {
        if (const int i = FindZugang(Sys().defaultZugang); i >= 0) {
            DialCommand(i);
            return Word(kUsingDefault);
        }
    }
    DialCommand(0);
    return Word(kUsingFirst);
}

RexxAnswer Offline(const RexxArguments&)
{
    Pump();
    // Sent, so the hang-up command is handled before the program gets its answer.
    Plat().Send(TGT_MAIN_FRAME, WM_COMMAND, CMD_HANG_UP, 0);
    return Ok();
}

RexxAnswer IsOnline(const RexxArguments&)
{
    Pump();
    return Word(Connected() ? kYes : kNo);
}

RexxAnswer Terminate(const RexxArguments&)
{
    Pump();
    // Posted, so the program still gets its answer before the main window handles the close.
    Plat().Post(TGT_MAIN_FRAME, WM_CLOSE, 0, 0);
    return Ok();
}

RexxAnswer WaitDct(const RexxArguments&)
{
    // The count is taken before the first pump, so a page end handled there already ends the wait,
    // while earlier ones do not count. The test is for any difference, so a wrap past the largest
    // value ends it too.
    const uint32_t before = PageEnds();
    for (;;) {
        PumpRexxMessages();
        if (PageEnds() != before || Rexx().abort) return Ok();
        Plat().Sleep(kWaitStepMs);
    }
}

RexxAnswer GetDctCounter(const RexxArguments&)
{
    Pump();
    return Number(static_cast<long>(PageEnds()));
}

RexxAnswer SetDctCounter(const RexxArguments& a)
{
    Pump();
    PageEnds() = static_cast<uint32_t>(Arg(a, 0));
    return Ok();
}

RexxAnswer Sleep(const RexxArguments& a)
{
    // The time is cut to whole steps, so that an abort is noticed between them: 250 gives two
    // steps of 100 ms, and anything below 100 returns at once.
    for (long n = Arg(a, 0) / kSleepStepMs; n > 0 && !Rexx().abort; --n) {
        Plat().Sleep(kSleepStepMs);
        Pump();
    }
    return Ok();
}

RexxAnswer SendCode(const RexxArguments& a)
{
    if (!Connected()) return Word(kIsOffline);
    Pump();
    const std::string& bytes = a[0];
    // Sending stops at the first zero byte; SendCept passes the full length instead.
    SendBytes(reinterpret_cast<const uint8_t*>(bytes.data()), strnlen(bytes.data(), bytes.size()), false);
    return Ok();
}

RexxAnswer SendCept(const RexxArguments& a)
{
    if (!Connected()) return Word(kIsOffline);
    Pump();
    SendCommandText(a[0], a[0].size());
    return Ok();
}

RexxAnswer GetText(const RexxArguments& a)
{
    Pump();
    const long left = Arg(a, 0), top = Arg(a, 1), right = Arg(a, 2), bottom = Arg(a, 3), flags = Arg(a, 4);
    if (!OnPage(left, top, right, bottom) || flags < 0 || flags > 3) return Word(kWrongParams);
    // The rectangle takes the bottom row second and the top row fourth, the reverse of the order
    // in which the program gives them.
    TextRect rect{static_cast<int32_t>(left), static_cast<int32_t>(bottom), static_cast<int32_t>(right),
                  static_cast<int32_t>(top)};
    return {true, ScreenText(rect, static_cast<int>(flags))};
}

RexxAnswer TestText(const RexxArguments& a)
{
    Pump();
    const long column = Arg(a, 0), row = Arg(a, 1), mode = Arg(a, 3);
    const std::string& text = a[2];
    // The text must lie within one row: if the last column is 39, a text at column 38 may have 2
    // characters, since 38 + 2 - 1 is 39, but not 3.
    if (text.empty() || (mode != 1 && mode != 2) || column < 0 || row < 0 || row > LastRow() ||
        column + static_cast<long>(text.size()) - 1 > LastColumn())
        return Word(kWrongParams);
    const int c = static_cast<int>(column), r = static_cast<int>(row);
    const std::string page = ScreenText({c, r, c + static_cast<int>(text.size()) - 1, r}, 0);
    bool same = page.size() == text.size();
    for (size_t i = 0; same && i < text.size(); ++i) {
        char x = page[i], y = text[i];
        // Mode 2 ignores case for a to z only; other letters, such as umlauts, must match exactly.
        if (mode == 2) {
            if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
            if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
        }
        same = x == y;
    }
    return Word(same ? kIsIdentical : kNotIdentical);
}

RexxAnswer GetCursorColumn(const RexxArguments&) { return Number(CursorColumn()); }

RexxAnswer GetCursorRow(const RexxArguments&)
{
    Pump();
    RexxAnswer answer = Number(CursorRow());
    // LocalDecode answers with this stored text, so a change of its form shows there too.
    Rexx().lastCursorRow = answer.text;
    return answer;
}

RexxAnswer GetDisplaySize(const RexxArguments&)
{
    Pump();
    return Word(LastColumn() == 79 ? "2" : "1");
}

RexxAnswer Clip(const RexxArguments& a)
{
    const long column1 = Arg(a, 0), row1 = Arg(a, 1), column2 = Arg(a, 2), row2 = Arg(a, 3);
    if (!OnPage(column1, row1, column2, row2)) return Word(kWrongParams);
    Pump();
    const int w = RenderCellWidth(), h = RenderCellHeight();
    // The program counts rows from the top, the marking counts pels from the bottom, hence the
    // subtraction. With a last row of 23 and cells 20 high, row 0 gives 460 and row 23 gives 0.
    ClipStart(TGT_DECODER, static_cast<int>(column1) * w, (LastRow() - static_cast<int>(row1)) * h, true);
    ClipDrag(static_cast<int>(column2) * w, (LastRow() - static_cast<int>(row2)) * h);
    Plat().Sleep(kClipShowMs);
    ClipEnd();
    CopyGraphicToClipboard();
    CopyTextToClipboard();
    return Ok();
}

RexxAnswer PrintGraphic(const RexxArguments& a)
{
    const int area = Area(Arg(a, 0));
    const long aspect = Arg(a, 1);
    if (!area || (aspect != 1 && aspect != 2)) return Word(kWrongParams);
    if (area == 2 && !TheClipRegion().exists) return Word(kNoClipRegion);
    // The same bits as in MacroPrintOption: area 1 with aspect 1 gives 3, area 2 with aspect 2
    // gives 0.
    const int option = (area == 1 ? 1 : 0) | (aspect == 1 ? 2 : 0);
    Plat().Post(TGT_MAIN_CLIENT, kPrintGraphicRequest, option, 0);
    Pump();
    return Ok();
}

RexxAnswer PrintText(const RexxArguments& a)
{
    const int area = Area(Arg(a, 0));
    if (!area) return Word(kWrongParams);
    if (area == 2 && !TheClipRegion().exists) return Word(kNoClipRegion);
    Pump();
    Plat().Post(TGT_MAIN_CLIENT, kPrintTextRequest, area == 1 ? 1 : 0, 0);
    return Ok();
}

RexxAnswer SaveText(const RexxArguments& a)
{
    Pump();
    // The qualifier is needed because the plain name would find the function of this namespace.
    // Success is judged by the file being there afterwards.
    kvd::SaveText(a[0]);
    return Word(FileExists(a[0]) ? kOk : kFileError);
}

RexxAnswer SaveClipboardBitmap(const RexxArguments& a)
{
    const long kind = Arg(a, 1);
    if (kind != 1 && kind != 2) return Word(kWrongParams);
    Pump();
    if (kind == 1)
        SaveWindowsBitmap(a[0]);
    else
        SaveOs2Bitmap(a[0]);
    return Word(FileExists(a[0]) ? kOk : kFileError);
}

RexxAnswer SaveDecPic(const RexxArguments& a)
{
    Pump();
    return Word(DEC_SaveDecScreen(a[0]) == 1 ? kOk : kFileError);
}

RexxAnswer ShowDecPic(const RexxArguments& a)
{
    if (!FileExists(a[0])) return Word(kFileError);
    Pump();
    if (RexxShell().loadPicture)
        RexxShell().loadPicture(a[0]);
    else
        DEC_LoadDecScreen(a[0]);
    Pump();
    Pump();
    RedrawRows(0, LastRow());
    Pump();
    return Ok();
}

RexxAnswer LocalDecode(const RexxArguments& a)
{
    const std::string& data = a[0];
    const size_t length = data.size() & 0xFFFF;
    // Allocated without exceptions, so that a lack of memory becomes an answer the program can
    // test.
    std::unique_ptr<uint8_t[]> buffer(new (std::nothrow) uint8_t[data.size() + 256]());
    if (!buffer) return Word(kOutOfMemory);
    std::memcpy(buffer.get(), data.data(), strnlen(data.data(), data.size()));
    DecoderFeed(TheDecoder(), buffer.get(), length, static_cast<int>(Arg(a, 1)));
    Pump();
    return {true, Rexx().lastCursorRow};
}

RexxAnswer StartProtocol(const RexxArguments& a)
{
    Pump();
    // Whatever the recorder is doing is stopped under its present file name before the new name
    // comes into use.
    ProtocolCommand(PROT_STOP, ProtocolFileName());
    ProtocolCommand(PROT_RECORD, a[0]);
    Call(RexxShell().protocolMenuRecording);
    Status(kMessageRecording);
    return Ok();
}

RexxAnswer HaltProtocol(const RexxArguments&)
{
    Pump();
    ProtocolCommand(PROT_PAUSE, ProtocolFileName());
    Call(RexxShell().protocolMenuPaused);
    Status(kMessagePaused);
    return Ok();
}

RexxAnswer ResumeProtocol(const RexxArguments&)
{
    Pump();
    // Recording goes on under the present file name, and only from a pause; in any other state the
    // call changes nothing and still answers with kOk.
    if (Recorder().state == PROT_PAUSED) {
        ProtocolCommand(PROT_RECORD, ProtocolFileName());
        Call(RexxShell().protocolMenuResumed);
    }
    return Ok();
}

RexxAnswer EndProtocol(const RexxArguments&)
{
    Pump();
    ProtocolCommand(PROT_STOP, ProtocolFileName());
    Call(RexxShell().protocolMenuOnlineIdle);
    Status(kMessageEnded);
    return Ok();
}

RexxAnswer ShowProtocol(const RexxArguments& a)
{
    if (!FileExists(a[0])) return Word(kFileError);
    Pump();
    kvd::ShowProtocol(a[0]);
    Call(RexxShell().protocolMenuOnlineIdle);
    RedrawRows(0, LastRow());
    return Ok();
}

RexxAnswer BrowseProtocol(const RexxArguments&)
{
    Pump();
    // Nothing being played answers like the end of a protocol, so a loop that browses until kEnd
    // also finishes when none was opened.
    if (Recorder().state != PROT_PLAYING) return Word(kEnd);
    return Word(ProtocolCommand(PROT_CONTINUE, ProtocolFileName()) == PROT_ENDED ? kEnd : kOk);
}

RexxAnswer SetDebugWindow(const RexxArguments& a)
{
    Pump();
    if (!ShowDebugWindow(static_cast<int>(Arg(a, 0)), static_cast<int>(Arg(a, 1)), static_cast<int>(Arg(a, 2)),
                         static_cast<int>(Arg(a, 3))))
        return Word(kFailed);
    return Ok();
}

RexxAnswer DebugOut(const RexxArguments& a)
{
    Pump();
    if (!DebugWindowExists()) return Word(kFailed);
    std::string line;
    // The arguments are joined without separators, each cut to 256 bytes: three of 300 bytes make
    // a line of 768.
    for (const std::string& part : a) line.append(part.data(), std::min<size_t>(part.size(), 256));
    AppendDebugLine(line);
    return Ok();
}

}  // namespace kvd::rexxfn
