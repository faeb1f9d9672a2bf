// The program's pictures: the bitmap resources (the logo, the speedbar and
// keypad buttons with their pressed pictures) and the program icon, as PNG
// files in the folder PICTURES of the program directory, named by resource id.
#pragma once

#include <span>
#include <string>

namespace kvd {

constexpr int kLogoBitmapId = 210;
constexpr int kProgramIconId = 1000;

struct BitmapResource {
    int id;
    int width, height;  // pels
};

// The logo and the speedbar buttons; the keypad buttons.
std::span<const BitmapResource> BitmapResources();
std::span<const BitmapResource> KeypadBitmaps();

// The bitmap's file relative to the program directory ("PICTURES/210.png"),
// or an empty text when there is no such bitmap.
std::string BitmapFile(int id);

// The sizes in which the program icon is rendered, square.
std::span<const int> ProgramIconSizes();

// The icon's file relative to the program directory for one of those sizes,
// or an empty text for any other size.
std::string ProgramIconFile(int size);

}  // namespace kvd
