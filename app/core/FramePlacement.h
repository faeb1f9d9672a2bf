// Where the main frame comes up at start: the saved position when it fits the
// screen, otherwise (and for the unmoved default) maximised.
#pragma once

#include <string>

namespace kvd {

struct FramePlacement {
    int x, y, w, h;
    bool maximised;
};

FramePlacement ChooseFramePlacement(const std::string& xPos, const std::string& yPos, const std::string& breite,
                                    const std::string& hoehe, int screenWidth, int screenHeight);

}  // namespace kvd
