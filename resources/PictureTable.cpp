#include "resources/PictureTable.h"

#include <algorithm>

namespace kvd {

namespace {

// A speedbar button shows bitmap id, and id + 1 while it is pressed.
const BitmapResource kBitmaps[] = {
    {kLogoBitmapId, 480, 240},
    {1010, 32, 26},
    {1011, 32, 26},  // Anwahl
    {1015, 32, 26},
    {1016, 32, 26},  // Abwahl
    {1025, 32, 26},
    {1026, 32, 26},  // Drucken
    {1070, 32, 26},
    {1071, 32, 26},  // Laden
    {1075, 32, 26},
    {1076, 32, 26},  // Speichern
    {1100, 32, 26},
    {1101, 32, 26},  // Protokoll aufzeichnen
    {1115, 32, 26},
    {1116, 32, 26},  // Protokoll darstellen
    {1130, 32, 26},
    {1131, 32, 26},  // Makro aufzeichnen
};

// A keypad button shows bitmap id, and id + 1 while it is pressed.
const BitmapResource kKeypadBitmaps[] = {
    {100, 28, 24}, {101, 28, 24},  // 1
    {102, 28, 24}, {103, 28, 24},  // 2
    {104, 28, 24}, {105, 28, 24},  // 3
    {106, 28, 24}, {107, 28, 24},  // 4
    {108, 28, 24}, {109, 28, 24},  // 5
    {110, 28, 24}, {111, 28, 24},  // 6
    {112, 28, 24}, {113, 28, 24},  // 7
    {114, 28, 24}, {115, 28, 24},  // 8
    {116, 28, 24}, {117, 28, 24},  // 9
    {118, 28, 24}, {119, 28, 24},  // initiator
    {120, 28, 24}, {121, 28, 24},  // 0
    {122, 28, 24}, {123, 28, 24},  // terminator
    {124, 28, 24}, {125, 28, 24},  // reveal
    {126, 28, 24}, {127, 28, 24},  // normal display
    {128, 28, 24}, {129, 28, 24},  // send
    {130, 43, 24}, {131, 43, 24},  // "19"
    {132, 43, 24}, {133, 43, 24},  // "*0#"
};

const int kIconSizes[] = {16, 32, 48, 64, 128, 256};

}  // namespace

std::span<const BitmapResource> BitmapResources() { return kBitmaps; }

std::span<const BitmapResource> KeypadBitmaps() { return kKeypadBitmaps; }

std::string BitmapFile(int id)
{
    for (auto table : {BitmapResources(), KeypadBitmaps()})
        for (const BitmapResource& b : table)
            if (b.id == id) return "PICTURES/" + std::to_string(id) + ".png";
    return {};
}

std::span<const int> ProgramIconSizes() { return kIconSizes; }

std::string ProgramIconFile(int size)
{
    if (std::find(std::begin(kIconSizes), std::end(kIconSizes), size) == std::end(kIconSizes)) return {};
    return "PICTURES/ICON" + std::to_string(kProgramIconId) + "_" + std::to_string(size) + ".png";
}

}  // namespace kvd
