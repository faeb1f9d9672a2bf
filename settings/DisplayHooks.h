// What the display configuration asks of the main window and the page
// renderer, which live above this layer. The application installs the
// operations; until then each does nothing.
#pragma once

namespace kvd {

struct DisplayHooks {
    void (*hideStatusLine)() = [] {};  // the status window and its five fields shrink to nothing
    // Shown: the speedbar counts as shown until the next layout gives it its
    // place; hidden: the speedbar, its combobox and its buttons shrink to nothing.
    void (*showIconBar)(bool shown) = [](bool) {};
    void (*showKeypad)() = [] {};  // the keypad frame at the lower left corner of the screen
    void (*hideKeypad)() = [] {};  // as the keypad's own closing does it
    void (*relayout)() = [] {};    // the main window's layout runs now
    void (*setTextColourAdjustment)(bool on) = [](bool) {};
    void (*setAnsiCharTable)(int table) = [](int) {};  // 0 IBM, 1 DIN
};

const DisplayHooks& Display();
// Installs the whole set; the main window owns it. Entries not named do nothing.
void SetDisplayHooks(const DisplayHooks& hooks);

}  // namespace kvd
