// A key press as the line subsystem needs it, free of any toolkit: which key
// it is by meaning, the character it types and the modifiers. The shell maps
// its key events onto this; the keypad keys are named by their place on the
// keypad whatever the number lock makes the toolkit call them.
#pragma once

namespace kvd {

enum KeyName : int {
    KEYN_OTHER = 0,
    KEYN_ESC,
    KEYN_PAD_STAR,
    KEYN_PAD_MINUS,
    KEYN_PAD_PLUS,
    KEYN_PAD_7,  // Home on the keypad
    KEYN_PAD_8,  // Up
    KEYN_PAD_4,  // Left
    KEYN_PAD_6,  // Right
    KEYN_PAD_2,  // Down
    KEYN_HOME,   // the cursor block's keys
    KEYN_UP,
    KEYN_LEFT,
    KEYN_RIGHT,
    KEYN_DOWN,
};

struct KeyEvent {
    KeyName key = KEYN_OTHER;
    char32_t character = 0;  // what the key types, 0 for none
    bool ctrl = false;
    bool release = false;
};

}  // namespace kvd
