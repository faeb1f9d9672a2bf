/*
 * Runs the decoder window: it paints the page and the start-up logo, blinks the cursor, passes
 * mouse input to clipping and the keypad, and acts on posted decoder events. The poll timer drives
 * both line polling and blinking through Tick. HandleDecoderEvent unpacks each event and calls the
 * handler for the connection, macro, password or protocol side. The logo, blink and size state
 * lives in g_window, which WM_CREATE resets before the decoder is initialised.
 */
#include "app/core/DecoderWindowProc.h"

#include "app/core/AppMain.h"
#include "app/core/AppStatus.h"
#include "app/core/ContextPasswordCommands.h"
#include "app/core/Keypad.h"
#include "app/core/MainWindow.h"
#include "app/core/ProtocolCommands.h"
#include "automation/MacroPlayer.h"
#include "automation/MacroRecorder.h"
#include "common/platform/ProcessClock.h"
#include "decoder/AnsiMode.h"
#include "decoder/CeptParser.h"
#include "decoder/DecoderEvents.h"
#include "decoder/DecoderScreen.h"
#include "decoder/DecoderSink.h"
#include "decoder/PageDamage.h"
#include "decoder/render/PageRenderer.h"
#include "decoder/render/ScreenText.h"
#include "line/ConnectionHandlers.h"
#include "line/DialState.h"
#include "line/LineOpen.h"
#include "line/ModemString.h"
#include "pages/ClipHooks.h"
#include "pages/TransferMode.h"

namespace kvd {

namespace {

DecoderWindowState g_window;

constexpr int kBlinkTicks = 4;

// So that start-up can be measured from outside: when the first page (no logo over it) is painted.
void TracePageShown()
{
    if (g_window.logo || g_window.pageShown) return;
    g_window.pageShown = true;
    Trace("first page painted %ld ms after exec", MillisecondsSinceExec());
}

void Paint()
{
    PaintDecoderWindow();
    TracePageShown();
    if (!g_window.logo) return;
    // In a window of the initial 480 by 250 pels x is 0 and y is 5, so the logo does not count as
    // fitting and the main client's centre is used below.
    const int x = (g_window.width - kLogoWidth) / 2;
    const int y = (g_window.height - kLogoHeight) / 2;
    if (x > 0 && y > 0) {
        Plat().PaintPicture(TGT_DECODER, x, y, kLogoWidth, kLogoHeight, kLogoBitmap);
        return;
    }
    // The logo centred in the main client lies over this window too: its part here.
    const LayoutRect client = MainClientRect(), page = MainWindowLayout().decoder;
    // LogoInClient answers in main client coordinates; subtracting the decoder window's origin
    // turns them into this window's. The result may be negative, and then only part of the logo
    // falls inside.
    int cx = 0, cy = 0;
    if (LogoInClient(client.w, client.h, cx, cy))
        Plat().PaintPicture(TGT_DECODER, cx - page.x, cy - page.y, kLogoWidth, kLogoHeight, kLogoBitmap);
}

// The cursor image changes every fifth tick while the cursor is shown.
void Blink()
{
    if (!Screen().cursorShown) return;
    // Counts 4, 3, 2, 1 and acts at 0, so with a timer period of 100 ms the image changes about
    // every half second.
    if (g_window.blinkCounter > 0) {
        --g_window.blinkCounter;
        return;
    }
    g_window.blinkCounter = kBlinkTicks;
    if (g_window.cursorImageShown)
        Sink().drawing.hideCursor();
    else
        Sink().drawing.showCursor();
    g_window.cursorImageShown = !g_window.cursorImageShown;
}

void Tick()
{
    // In the other loop modes this timer does not poll the line; it only blinks the cursor.
    if (App().loopMode == 0 && LineWantsPolls()) PollLine();
    Blink();
}

// A page has come in: the logo no longer covers it. A download played from a
// protocol runs on without waiting for the user.
void PageEnd()
{
    LogoOff();
    if (g_transferMode != TRANSFER_NONE && ProtocolPlaying()) PostDecoderEvent(DEC_MSG_PROTCONTINUE);
}

void FormatChanged()
{
    // Columns count from 0, so a last column of 39 means the page already has 40 columns.
    if (LastColumn() == 39)
        Disable40ColumnItem();
    else
        Enable40ColumnItem();
}

// After two seconds without data an ANSI host waits for input: show the cursor.
void DataTimeout()
{
    if (!InAnsiMode()) return;
    Decoder& d = TheDecoder();
    CursorOn(d);
    d.sink.drawing.drawDamage();
}

void HandleDecoderEvent(int code, intptr_t position)
{
    // The row is in the low 16 bits and the column above them: 0x00050017 gives row 23, column 5.
    const int row = static_cast<int>(position & 0xFFFF), column = static_cast<int>(position >> 16);
    switch (code) {
    case DEC_MSG_DCT:
        ++g_window.pageEnds;
        MacroPageEnd();
        OnDecPageEnd(row, column);
        // Read after OnDecPageEnd has handled the page, so a login step set there already counts.
        // Automatic context passwords go out only while no login step is active.
        if (LoginStep() == 0) SendContextPassword(true);
        PageEnd();
        break;
    case DEC_MSG_ONLINE: OnDecOnline(); break;
    case DEC_MSG_OFFLINE: OnDecOffline(); break;
    case DEC_MSG_LOGSTART: OnDecLogStart(); break;
    case DEC_MSG_LOGEND: OnDecLogEnd(); break;
    case DEC_MSG_REDIAL: OnDecRedial(); break;
    case DEC_MSG_FORMAT: FormatChanged(); break;
    case DEC_MSG_DATATIMEOUT: DataTimeout(); break;
    case DEC_MSG_PROTCONTINUE: ContinueProtocol(); break;
    default: break;
    }
}

}  // namespace

DecoderWindowState& DecoderWindow() { return g_window; }

void LogoOff()
{
    if (!g_window.logo) return;
    g_window.logo = false;
    // Both windows are repainted because the logo may lie across the decoder window and the main
    // client around it.
    Plat().InvalidateWindow(TGT_DECODER);
    Plat().InvalidateWindow(TGT_MAIN_CLIENT);
}

bool LogoInClient(int clientW, int clientH, int& x, int& y)
{
    if (!g_window.logo) return false;
    // Must be the same test as in Paint: if the logo fits the decoder window it is drawn there
    // alone, and this function has to refuse.
    if ((g_window.width - kLogoWidth) / 2 > 0 && (g_window.height - kLogoHeight) / 2 > 0) return false;
    x = (clientW - kLogoWidth) / 2;
    y = (clientH - kLogoHeight) / 2;
    // The client must be at least 502 pels wide and 306 high: (502 - 480) / 2 is 11 and (306 -
    // 240) / 2 is 33. x and y are written even when the result is false.
    return x > 10 && y > 32;
}

intptr_t DecoderWindowProc(const Message& m)
{
    switch (m.msg) {
    case WM_CREATE:
        // Brings back the logo, the initial size and a page end count of 0; the real size follows
        // with WM_SIZE.
        g_window = DecoderWindowState{};
        InitDecoder();
        return 0;
    case WM_SIZE:
        g_window.width = static_cast<int>(m.p2 & 0xFFFF);
        g_window.height = static_cast<int>((m.p2 >> 16) & 0xFFFF);
        return 0;
    case WM_PAINT: Paint(); return 0;
    case WM_TIMER:
        if (m.p1 == kDecoderPollTimer) Tick();
        if (m.p1 == kDialTimeoutTimer) OnDialTimeout();
        if (m.p1 == kModemPauseTimer) ModemPauseElapsed();
        return 0;
    case WM_BUTTON1DOWN:
        Plat().ActivateFrame(TGT_MAIN_FRAME);
        // Clip positions are in surface pels, so mouse positions go through SurfacePel first, here
        // and while dragging.
        Clip().start(SurfacePel(MouseX(m.p1)), SurfacePel(MouseY(m.p1)), true);
        return 0;
    case WM_MOUSEMOVE:
        if (Clip().marking()) Clip().drag(SurfacePel(MouseX(m.p1)), SurfacePel(MouseY(m.p1)));
        return 0;
    case WM_BUTTON1UP:
        if (Clip().marking()) Clip().end();
        return 0;
    case WM_BUTTON1DBLCLK: DEC_SendScreenObject(SurfacePel(MouseX(m.p1)), SurfacePel(MouseY(m.p1))); return 1;
    case WM_BUTTON2DOWN: {
        // The two conditions are independent: with a connection and a playing protocol, one click
        // shows the keypad and also advances the protocol.
        if (AppStatus().connectionState == CONN_CONNECTED) {
            const int x = MouseX(m.p1), y = MouseY(m.p1);
            ShowKeypad(&x, &y);
        }
        if (ProtocolPlaying()) {
            // Recorded before the protocol goes on, so the macro has the advance ahead of whatever
            // the next stretch brings.
            MacroRecordProtocolAdvance();
            ContinueProtocol();
        }
        return 0;
    }
    case WM_DECODER_EVENT: HandleDecoderEvent(static_cast<int>(m.p1 & 0xFFFF), m.p2); return 0;
    default: return 0;
    }
}

}  // namespace kvd
