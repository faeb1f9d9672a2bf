#include "resources/PictureTable.h"

#include <algorithm>

namespace kvd {

namespace {

// A speedbar button shows bitmap id, and id + 1 while it is pressed.
const BitmapResource kBitmaps[] = {
    {kLogoBitmapId, 480, 240},
    {1010, 32, 26}, {1011, 32, 26},  // Anwahl
    {1015, 32, 26}, {1016, 32, 26},  // Abwahl
    {1025, 32, 26}, {1026, 32, 26},  // Drucken
    {1070, 32, 26}, {1071, 32, 26},  // Laden
    {1075, 32, 26}, {1076, 32, 26},  // Speichern
    {1100, 32, 26}, {1101, 32, 26},  // Protokoll aufzeichnen
    {1115, 32, 26}, {1116, 32, 26},  // Protokoll darstellen
    {1130, 32, 26}, {1131, 32, 26},  // Makro aufzeichnen
};

const int kIconSizes[] = {16, 32, 48, 64, 128, 256};

}  // namespace

std::span<const BitmapResource> BitmapResources() { return kBitmaps; }

std::string BitmapFile(int id)
{
    for (const BitmapResource& b : kBitmaps)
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
