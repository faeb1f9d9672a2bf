// The installer's full-screen window: a dark blue background with the two
// title lines of the script, each drawn in black with a white copy 3 pels to
// the left and 3 pels higher.
#pragma once

#include <functional>
#include <string>

namespace kvd {

// Opens the window maximised; started runs once, after its first drawing.
void OpenInstallWindow(const std::string& line1, const std::string& font1, const std::string& line2,
                       const std::string& font2, std::function<void()> started);
void CloseInstallWindow();

// Draws the window's content into a client of the given height (pels).
void PaintInstallWindow(int width, int height);

}  // namespace kvd
