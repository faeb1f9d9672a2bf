/*
 * Runs the press, drag and release cycle of picture buttons, with one record for each window
 * target in g_buttons. A press captures the mouse, moves switch the picture as the pointer leaves
 * and returns, and a release over the button posts its command to the owner. The setters may be
 * called in any order, since the first use of a target creates its record with default values.
 */
#include "app/core/PictureButton.h"

#include <map>

#include "app/core/MainWindow.h"

namespace kvd {

namespace {

struct PictureButton {
    int command = 0;
    int picture = 0;
    int owner = TGT_MAIN_FRAME;
    int w = 32, h = 26;
    bool captured = false;
    bool showingPressed = false;
};

std::map<int, PictureButton> g_buttons;

bool Over(const PictureButton& b, intptr_t pos)
{
    const int x = MouseX(pos), y = MouseY(pos);
    // The right and bottom edges are outside: a button of 32 by 26 covers x 0 to 31 and y 0 to 25.
    // During capture the pointer may also be left of the button or above it, hence the tests
    // against 0.
    return x >= 0 && y >= 0 && x < b.w && y < b.h;
}

void ShowPressed(int target, PictureButton& b, bool pressed)
{
    // Mouse moves arrive often, so the button is repainted only when its state changes.
    if (b.showingPressed == pressed) return;
    b.showingPressed = pressed;
    Plat().InvalidateWindow(target);
}

void Release(int target, PictureButton& b, intptr_t pos)
{
    // A release without a press on this button is ignored. Otherwise the capture ends in either
    // case, but letting go outside the button cancels the command.
    if (!b.captured) return;
    b.captured = false;
    ShowPressed(target, b, false);
    Plat().CaptureMouse(target, false);
    if (!Over(b, pos)) return;
    Plat().Post(b.owner, WM_COMMAND, b.command, 0);
}

}  // namespace

void SetPictureButtonCommand(int target, int command, int pictureId)
{
    PictureButton& b = g_buttons[target];
    b.command = command;
    b.picture = pictureId ? pictureId : command;
}

void SetPictureButtonOwner(int target, int owner) { g_buttons[target].owner = owner; }

void SetPictureButtonSize(int target, int w, int h)
{
    g_buttons[target].w = w;
    g_buttons[target].h = h;
}

intptr_t PictureButtonProc(const Message& m)
{
    PictureButton& b = g_buttons[m.target];
    switch (m.msg) {
    case WM_PAINT: Plat().PaintPicture(m.target, 0, 0, b.w, b.h, b.picture + (b.showingPressed ? 1 : 0)); return 0;
    case WM_BUTTON1DOWN:
        b.captured = true;
        ShowPressed(m.target, b, true);
        Plat().CaptureMouse(m.target, true);
        return 0;
    case WM_MOUSEMOVE:
        if (b.captured) ShowPressed(m.target, b, Over(b, m.p1));
        return 0;
    case WM_BUTTON1UP: Release(m.target, b, m.p1); return 0;
    case WM_BUTTON2DOWN:
        // Only buttons that still have the main frame as owner offer a right-click shortcut; a
        // shortcut of 0 posts nothing.
        if (b.owner == TGT_MAIN_FRAME) {
            if (int shortcut = SpeedbarShortcut(b.command)) Plat().Post(TGT_MAIN_FRAME, WM_COMMAND, shortcut, 0);
        }
        return 0;
    default: return 0;
    }
}

}  // namespace kvd
