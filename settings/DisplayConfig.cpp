/*
 * Holds the display choices and keeps three of them in step with the settings file and the
 * windows. At start-up ApplyDisplaySettings loads the stored values and passes each through its
 * setter, which changes the shared record and calls the matching hook. The dialog uses the same
 * setters and then saves. The hooks must be installed before that, since the default ones do
 * nothing.
 */
#include "settings/DisplayConfig.h"

#include <string>

#include "common/profile/ProfileFile.h"
#include "settings/DisplayHooks.h"
#include "settings/SystemSettings.h"

namespace kvd {

namespace {

constexpr const char* kSection = "Anzeige";
constexpr const char* kStatusLineKey = "Statuszeile";
constexpr const char* kIconBarKey = "Ikonenleiste";
constexpr const char* kDitheringKey = "Dithering";

DisplayConfig g_display;

// Only the first character counts: a value beginning with 1 is on, anything
// else (empty included) is off. A file that cannot be read gives the default,
// as a missing key does.
bool ReadSwitch(const char* key, const char* def)
{
    // The buffer starts as the default, so a read that leaves it untouched still gives a valid
    // answer.
    char value[3] = {def[0], '\0', '\0'};
    ProfileReadString(kSection, key, def, value, 2, Sys().iniFile.c_str());
    return value[0] == '1';
}

void WriteSwitch(const char* key, bool on) { ProfileWriteString(kSection, key, on ? "1" : "0", Sys().iniFile.c_str()); }

}  // namespace

DisplayConfig& DisplayCfg() { return g_display; }

bool StatusLineShown() { return g_display.statusLineHidden == 0; }
bool IconBarShown() { return g_display.iconBarHidden == 0; }

void LoadDisplaySettings()
{
    // The file stores "shown" while the record stores "hidden", hence the swap: "1" becomes 0.
    g_display.statusLineHidden = ReadSwitch(kStatusLineKey, "1") ? 0 : 1;
    g_display.iconBarHidden = ReadSwitch(kIconBarKey, "1") ? 0 : 1;
    g_display.colourTableOption = ReadSwitch(kDitheringKey, "0") ? COLOUR_TABLE_DITHERED : COLOUR_TABLE_PURE;
}

void SetStatusLineShown(bool shown)
{
    g_display.statusLineHidden = shown ? 0 : 1;
    // Only hiding acts at once; a line to be shown appears with the next layout, which reads the
    // flag.
    if (!shown) Display().hideStatusLine();
}

void SetIconBarShown(bool shown)
{
    g_display.iconBarHidden = shown ? 0 : 1;
    Display().showIconBar(shown);
}

void SetColourTableOption(bool textColourAdjustment)
{
    g_display.colourTableOption = textColourAdjustment ? COLOUR_TABLE_DITHERED : COLOUR_TABLE_PURE;
    Display().setTextColourAdjustment(textColourAdjustment);
}

void ApplyDisplaySettings()
{
    LoadDisplaySettings();
    SetStatusLineShown(StatusLineShown());
    SetIconBarShown(IconBarShown());
    SetColourTableOption(g_display.colourTableOption == COLOUR_TABLE_DITHERED);
    // Must stay last, because the layout reads the flags set above.
    Display().relayout();
}

void SaveDisplaySettings(bool statusLineShown, bool iconBarShown, bool textColourAdjustment)
{
    WriteSwitch(kStatusLineKey, statusLineShown);
    WriteSwitch(kIconBarKey, iconBarShown);
    WriteSwitch(kDitheringKey, textColourAdjustment);
}

}  // namespace kvd
