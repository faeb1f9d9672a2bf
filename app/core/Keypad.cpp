/*
 * Runs the keypad window: a frame, a client inside it and seventeen picture buttons. Commands
 * reaching the frame are passed to the client, which either switches the layout or turns the
 * button id into an index for Press; typed characters go on to the main client. The windows are
 * made once by CreateKeypad, and hiding only shrinks the frame to nothing, so the shared state
 * keeps layout and position between showings.
 */
#include "app/core/Keypad.h"

#include "app/core/PageCommands.h"
#include "app/core/PictureButton.h"
#include "line/SendCode.h"
#include "settings/TimeoutSettings.h"

namespace kvd {

namespace {

KeypadState g_keypad;

struct Place {
    int x, y;
};

// Buttons 0 to 16 in the telephone layout; the PC layout swaps the rows of
// 1 2 3 and 7 8 9.
constexpr Place kTelephone[kKeypadButtons] = {
    {0, 120}, {28, 120}, {56, 120}, {0, 96}, {28, 96}, {56, 96}, {0, 72}, {28, 72}, {56, 72},
    {0, 48},  {28, 48},  {56, 48},  {0, 24}, {28, 24}, {56, 24}, {0, 0},  {43, 0},
};

// Takes for granted that the button targets are numbered without gaps from the first one.
int ButtonTarget(int index) { return TGT_KEYPAD_BUTTON_FIRST + index; }

enum class KeyAction { Code, Text, Reveal, NormalDisplay };

struct KeypadKey {
    KeyAction action;
    int code;
    const char* text;
};

// Row i belongs to button i, in the same order as kTelephone, so the two tables must be changed
// together. Only the Code action reads code and only the Text action reads text.
constexpr KeypadKey kKeys[kKeypadButtons] = {
    {KeyAction::Code, '1', nullptr},
    {KeyAction::Code, '2', nullptr},
    {KeyAction::Code, '3', nullptr},
    {KeyAction::Code, '4', nullptr},
    {KeyAction::Code, '5', nullptr},
    {KeyAction::Code, '6', nullptr},
    {KeyAction::Code, '7', nullptr},
    {KeyAction::Code, '8', nullptr},
    {KeyAction::Code, '9', nullptr},
    {KeyAction::Code, KEY_CODE_INITIATOR, nullptr},
    {KeyAction::Code, '0', nullptr},
    {KeyAction::Code, KEY_CODE_TERMINATOR, nullptr},
    {KeyAction::Reveal, 0, nullptr},
    {KeyAction::NormalDisplay, 0, nullptr},
    {KeyAction::Code, KEY_CODE_SEND, nullptr},
    {KeyAction::Text, 0, "19"},
    {KeyAction::Text, 0, "*0#"},
};

void Press(int index)
{
    NoteUserInput();
    const KeypadKey& k = kKeys[index];
    switch (k.action) {
    case KeyAction::Code: SendCode(k.code); break;
    case KeyAction::Text: SendText(k.text); break;
    case KeyAction::Reveal: RevealCommand(); break;
    case KeyAction::NormalDisplay: BasicDisplayCommand(); break;
    }
    // The click must not keep the focus on the keypad; the next typed key belongs to the main
    // client.
    Plat().SetFocus(TGT_MAIN_CLIENT);
}

void PlaceButtons()
{
    for (int i = 0; i < kKeypadButtons; ++i) {
        int x, y, w, h;
        KeypadButtonPlace(i, g_keypad.pcLayout, x, y, w, h);
        Plat().SetWindowPos(ButtonTarget(i), x, y, w, h);
    }
}

void NotePosition()
{
    int x, y, w, h;
    // When the platform gives no rectangle, the last known position stays.
    if (Plat().WindowRect(TGT_KEYPAD, x, y, w, h)) {
        g_keypad.x = x;
        g_keypad.y = y;
    }
}

}  // namespace

KeypadState& Keypad() { return g_keypad; }

void KeypadButtonPlace(int index, bool pcLayout, int& x, int& y, int& w, int& h)
{
    int from = index;
    // Only the row is exchanged, never the column. In the PC layout key 1 (index 0) takes its
    // height from index 6, so y is 72 instead of 120, and key 7 (index 6) gets 120; indexes 3 to 5
    // and all from 9 up stay put.
    if (pcLayout && index < 9) from = index < 3 ? index + 6 : index >= 6 ? index - 6 : index;
    x = kTelephone[index].x;
    y = kTelephone[from].y;
    // The last two buttons share the bottom row, 2 times 43 filling 86 of the 88 pels; the others
    // stand three to a row, 3 times 28 making 84.
    w = index >= 15 ? 43 : 28;
    h = 24;
}

bool CreateKeypad()
{
    // Resetting the state also selects the telephone layout, which the loop below relies on when
    // it places the buttons with false.
    g_keypad = KeypadState{};
    Plat().RegisterTarget(TGT_KEYPAD, KeypadFrameProc);
    Plat().RegisterTarget(TGT_KEYPAD_CLIENT, KeypadClientProc);
    WindowSpec frame{TGT_KEYPAD, TGT_NONE, "KVD-Tastenfeld", "ZAR", 0, 0, kKeypadWidth, kKeypadHeight, false};
    frame.extraMenuItem = "Telefon<>PC";
    frame.extraMenuCommand = kKeypadSwitchLayout;
    if (!Plat().CreateWindow(frame)) return false;
    WindowSpec client{TGT_KEYPAD_CLIENT, TGT_KEYPAD, "KVD-Tastenfeld", "", 0, 0, kKeypadWidth, kKeypadHeight, true};
    if (!Plat().CreateWindow(client)) return false;
    for (int i = 0; i < kKeypadButtons; ++i) {
        const int target = ButtonTarget(i);
        // Ids go up in steps of two, so button 2 has id 104; KeypadClientProc reverses this.
        const int id = kKeypadFirstButtonId + 2 * i;
        Plat().RegisterTarget(target, PictureButtonProc);
        int x, y, w, h;
        KeypadButtonPlace(i, false, x, y, w, h);
        if (!Plat().CreateWindow({target, TGT_KEYPAD_CLIENT, "KVD-BetterButton", "", x, y, w, h, true})) return false;
        SetPictureButtonCommand(target, id);
        SetPictureButtonOwner(target, TGT_KEYPAD_CLIENT);
        SetPictureButtonSize(target, w, h);
    }
    // The position is noted before the frame is shrunk, so that a first showing without
    // coordinates has one to use.
    NotePosition();
    Plat().SetWindowPos(TGT_KEYPAD, g_keypad.x, g_keypad.y, 0, 0);
    return true;
}

void ShowKeypad(const int* x, const int* y)
{
    // Both coordinates are needed; with only one given, the remembered position is used.
    if (x && y) {
        g_keypad.x = *x;
        g_keypad.y = *y;
    }
    Plat().SetWindowPos(TGT_KEYPAD, g_keypad.x, g_keypad.y, kKeypadWidth, kKeypadHeight);
    Plat().ShowFrame(TGT_KEYPAD, g_keypad.x, g_keypad.y, kKeypadWidth, kKeypadHeight, false);
    g_keypad.shown = true;
}

void HideKeypad()
{
    // Must come before the shrinking, as it records where the user has moved the frame.
    NotePosition();
    Plat().SetWindowPos(TGT_KEYPAD, g_keypad.x, g_keypad.y, 0, 0);
    g_keypad.shown = false;
}

intptr_t KeypadFrameProc(const Message& m)
{
    switch (m.msg) {
    case WM_CLOSE: HideKeypad(); return 0;
    case WM_COMMAND: return Plat().Send(TGT_KEYPAD_CLIENT, WM_COMMAND, m.p1, m.p2);
    case WM_CHAR: return Plat().Send(TGT_MAIN_CLIENT, WM_CHAR, m.p1, m.p2);
    default: return 0;
    }
}

intptr_t KeypadClientProc(const Message& m)
{
    if (m.msg == WM_CHAR) return Plat().Send(TGT_MAIN_CLIENT, WM_CHAR, m.p1, m.p2);
    // The buttons keep their places from the client's lower edge, whatever
    // size the client had when they were made.
    if (m.msg == WM_SIZE) PlaceButtons();
    if (m.msg != WM_COMMAND) return 0;
    if (m.p1 == kKeypadSwitchLayout) {
        g_keypad.pcLayout = !g_keypad.pcLayout;
        PlaceButtons();
        Plat().InvalidateWindow(TGT_KEYPAD_CLIENT);
        return 0;
    }
    const int index = (static_cast<int>(m.p1) - kKeypadFirstButtonId) / 2;
    // The parity test does more than reject odd ids above the first: division rounds towards zero,
    // so 99 and 101 would both give index 0 and press key 1.
    if (index >= 0 && index < kKeypadButtons && m.p1 % 2 == 0) Press(index);
    return 0;
}

}  // namespace kvd
