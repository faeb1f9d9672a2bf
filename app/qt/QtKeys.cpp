/*
 * Turns a Qt key event into the line subsystem's KeyEvent: the keypad flag picks the table that
 * names the key, and the event's text gives its character.
 */
#include "app/qt/QtKeys.h"

#include <QKeyEvent>

namespace kvd {

namespace {

// Keys of the numeric keypad by their place, whatever the number lock makes of them.
KeyName KeypadKey(int key)
{
    switch (key) {
    case Qt::Key_Asterisk: return KEYN_PAD_STAR;
    case Qt::Key_Minus: return KEYN_PAD_MINUS;
    case Qt::Key_Plus: return KEYN_PAD_PLUS;
    case Qt::Key_7:
    case Qt::Key_Home: return KEYN_PAD_7;
    case Qt::Key_8:
    case Qt::Key_Up: return KEYN_PAD_8;
    case Qt::Key_4:
    case Qt::Key_Left: return KEYN_PAD_4;
    case Qt::Key_6:
    case Qt::Key_Right: return KEYN_PAD_6;
    case Qt::Key_2:
    case Qt::Key_Down: return KEYN_PAD_2;
    default: return KEYN_OTHER;
    }
}

KeyName CursorBlockKey(int key)
{
    switch (key) {
    case Qt::Key_Escape: return KEYN_ESC;
    case Qt::Key_Home: return KEYN_HOME;
    case Qt::Key_Up: return KEYN_UP;
    case Qt::Key_Left: return KEYN_LEFT;
    case Qt::Key_Right: return KEYN_RIGHT;
    case Qt::Key_Down: return KEYN_DOWN;
    default: return KEYN_OTHER;
    }
}

}  // namespace

KeyEvent KeyEventOf(const QKeyEvent& event, bool release)
{
    KeyEvent key;
    const bool keypad = event.modifiers().testFlag(Qt::KeypadModifier);
    // Both blocks can send the same Qt code, so the flag decides: Key_Home becomes KEYN_PAD_7 with
    // it and KEYN_HOME without.
    key.key = keypad ? KeypadKey(event.key()) : CursorBlockKey(event.key());
    const QString text = event.text();
    if (!text.isEmpty() && text.at(0).isPrint()) key.character = text.toUcs4().value(0);
    // Set by key code, and after the text, because the text of these keys is a control character
    // that isPrint turns down.
    if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) key.character = '\r';
    if (event.key() == Qt::Key_Backspace) key.character = '\b';
    key.ctrl = event.modifiers().testFlag(Qt::ControlModifier);
    key.release = release;
    return key;
}

}  // namespace kvd
