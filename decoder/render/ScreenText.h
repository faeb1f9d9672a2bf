// The words on the page that a double click sends.
#pragma once

#include <string_view>

#include "decoder/PageText.h"

namespace kvd {

// Where the words of DEC_SendScreenObject go (the line's SendText); until one is set nothing is sent.
using ScreenObjectSender = void (*)(std::string_view text);
void SetScreenObjectSender(ScreenObjectSender sender);

// x, y: a pel of the window surface (SurfacePel), origin lower left. 1 when a word was sent.
int DEC_SendScreenObject(int x, int y);

}  // namespace kvd
