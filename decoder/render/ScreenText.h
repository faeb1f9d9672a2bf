// The page's text as the window shows it, and the words on the page that a
// double click sends.
#pragma once

#include <string>
#include <string_view>

#include "decoder/PageText.h"

namespace kvd {

// The text of the rectangle (PageText's ScreenText) with concealed cells as blanks while the window
// hides them: neither reveal nor basic display is on. What is saved, copied and printed as text, and
// where a double click finds its word.
std::string ShownText(TextRect rect, int flags);

// Where the words of DEC_SendScreenObject go (the line's SendText); until one is set nothing is sent.
using ScreenObjectSender = void (*)(std::string_view text);
void SetScreenObjectSender(ScreenObjectSender sender);

// x, y: a pel of the window surface (SurfacePel), origin lower left. 1 when a word was sent.
int DEC_SendScreenObject(int x, int y);

}  // namespace kvd
