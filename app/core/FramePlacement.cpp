#include "app/core/FramePlacement.h"

#include <cstdlib>

namespace kvd {

namespace {

// Settings texts are read like the system's integer settings: leading digits,
// anything unreadable as 0.
int TextToInt(const std::string& text) { return static_cast<int>(std::strtol(text.c_str(), nullptr, 10)); }

}  // namespace

FramePlacement ChooseFramePlacement(const std::string& xPos, const std::string& yPos, const std::string& breite,
                                    const std::string& hoehe, int screenWidth, int screenHeight)
{
    FramePlacement p{TextToInt(xPos), TextToInt(yPos), TextToInt(breite), TextToInt(hoehe), false};
    if (p.x + p.w > screenWidth || p.y + p.h > screenHeight) p = {0, 0, 640, 480, false};
    p.maximised = p.x == 0 && p.y == 0 && p.w == 640 && p.h == 480;
    return p;
}

}  // namespace kvd
