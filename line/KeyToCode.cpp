#include "line/KeyToCode.h"

#include "common/platform/Platform.h"
#include "line/LineHooks.h"
#include "line/LinePort.h"
#include "line/LinkLayer.h"
#include "line/SendCode.h"

namespace kvd {

namespace {

constexpr int kCharacterCode = -1;

struct KeyRow {
    KeyName key;
    int numLockOff;
    int numLockOn;
};

const KeyRow kKeys[] = {
    {KEYN_PAD_STAR, KEY_CODE_SEND, KEY_CODE_SEND},
    {KEYN_PAD_MINUS, KEY_CODE_INITIATOR, KEY_CODE_INITIATOR},
    {KEYN_PAD_PLUS, KEY_CODE_TERMINATOR, KEY_CODE_TERMINATOR},
    {KEYN_PAD_7, KEY_CODE_HOME, kCharacterCode},
    {KEYN_PAD_8, KEY_CODE_UP, kCharacterCode},
    {KEYN_PAD_4, KEY_CODE_LEFT, kCharacterCode},
    {KEYN_PAD_6, KEY_CODE_RIGHT, kCharacterCode},
    {KEYN_PAD_2, KEY_CODE_DOWN, kCharacterCode},
    {KEYN_HOME, KEY_CODE_HOME, KEY_CODE_HOME},
    {KEYN_UP, KEY_CODE_UP, KEY_CODE_UP},
    {KEYN_LEFT, KEY_CODE_LEFT, KEY_CODE_LEFT},
    {KEYN_RIGHT, KEY_CODE_RIGHT, KEY_CODE_RIGHT},
    {KEYN_DOWN, KEY_CODE_DOWN, KEY_CODE_DOWN},
};

int CodeOf(const KeyEvent& key)
{
    const bool numLock = Plat().NumLockOn();
    for (const KeyRow& row : kKeys) {
        if (row.key != key.key) continue;
        const int code = numLock ? row.numLockOn : row.numLockOff;
        if (code != kCharacterCode) return code;
    }
    // Codes are the characters of ISO 8859-1, as the send table lists them.
    return key.character < 0x100 ? static_cast<int>(key.character) : 0;
}

void EscapeKey()
{
    const int state = Hooks().connectionState();
    if (state == LC_HANGING_UP) return;
    if (state == LC_DIALING && !AskAbandonDial()) return;
    // The Esc code goes out at once: it stops the modem dialing.
    SendCode(KEY_CODE_ESC);
}

}  // namespace

bool AskAbandonDial()
{
    const std::string title(FieldText(Line().access.name));
    if (Plat().MessageBox(title, "Soll die Anwahl abgebrochen werden ?", MB_OKCANCEL) != MBID_OK) return false;
    Hooks().requestHangUp();
    return true;
}

void KeyToCode(const KeyEvent& key)
{
    if (key.ctrl || key.release) return;
    if (key.key == KEYN_ESC) return EscapeKey();
    // A key without a code (Shift, Caps Lock, a function key) is none of the
    // service's: its code 0 would send nothing, but a macro would record it,
    // and the macro's REXX program would send a NUL byte for it.
    if (const int code = CodeOf(key)) SendCode(code);
}

}  // namespace kvd
