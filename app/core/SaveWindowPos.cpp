/*
 * Writes the main frame's rectangle to the settings file, one profile entry for each value.
 */
#include "app/core/SaveWindowPos.h"

#include <string>

#include "common/platform/Platform.h"
#include "common/profile/ProfileFile.h"
#include "settings/SystemSettings.h"

namespace kvd {

void SaveWindowPos()
{
    int x = 0, y = 0, w = 0, h = 0;
    // Without a frame rectangle nothing is written, so the values saved earlier stay and are not
    // overwritten with zeros.
    if (!Plat().WindowRect(TGT_MAIN_FRAME, x, y, w, h)) return;
    const char* ini = Sys().iniFile.c_str();
    ProfileWriteString("Anzeige", "XPos", std::to_string(x).c_str(), ini);
    ProfileWriteString("Anzeige", "YPos", std::to_string(y).c_str(), ini);
    ProfileWriteString("Anzeige", "Breite", std::to_string(w).c_str(), ini);
    ProfileWriteString("Anzeige", "Hoehe", std::to_string(h).c_str(), ini);
}

}  // namespace kvd
