// The keypad: a small frame "ZAR" with the service's telephone-style keys,
// in the telephone or the PC layout.
#pragma once

#include "common/platform/Platform.h"

namespace kvd {

constexpr int kKeypadButtons = 17;
constexpr int kKeypadFirstButtonId = 100;  // window ids 100, 102, ... 132
constexpr int kKeypadSwitchLayout = 1;     // the window menu's "Telefon<>PC"
// The window's size is its buttons' extent: the window manager adds the title
// bar and the border that make up the rest of a frame of 88 x 168 pels.
constexpr int kKeypadWidth = 86;
constexpr int kKeypadHeight = 144;

struct KeypadState {
    bool pcLayout = false;
    bool shown = false;
    int x = 0, y = 0;  // where it was when it was last shown or hidden
};

KeypadState& Keypad();

// Start-up: the frame and its buttons, at once shrunk to nothing. False when
// a window could not be made.
bool CreateKeypad();

// Shows it at the given screen position (lower left corner), or where it was
// last when given none.
void ShowKeypad(const int* x, const int* y);
void HideKeypad();

// A button's place in its layout, in the keypad's client.
void KeypadButtonPlace(int index, bool pcLayout, int& x, int& y, int& w, int& h);

intptr_t KeypadFrameProc(const Message& m);
intptr_t KeypadClientProc(const Message& m);

}  // namespace kvd
