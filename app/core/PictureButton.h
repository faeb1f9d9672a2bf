// Picture buttons of the speedbar and the keypad: a normal and a pressed
// picture, pressed while the mouse button is held over them, and a command
// posted when it is released there.
#pragma once

#include "common/platform/Platform.h"

namespace kvd {

// The button's command (speedbar: its window id, posted to the main frame);
// its pictures are resource id and id + 1.
void SetPictureButtonCommand(int target, int command, int pictureId = 0);
// Keypad buttons post to the keypad's client instead, carrying their window id.
void SetPictureButtonOwner(int target, int owner);
void SetPictureButtonSize(int target, int w, int h);

intptr_t PictureButtonProc(const Message& m);

}  // namespace kvd
