// The display configuration: which accessory windows of the main window are
// shown, whether the page may be drawn with dithered colours, and which
// national table the ANSI terminal mode uses. The status line, the icon bar and
// the dithering choice persist in section "Anzeige" of the settings file; the
// keypad and the character table start afresh at every program start.
#pragma once

#include <cstdint>

namespace kvd {

// The option words of the page's logical colour table.
enum ColourTableOptionWord : int16_t {
    COLOUR_TABLE_DITHERED = 0,  // colours may be dithered; text colour adjustment on
    COLOUR_TABLE_PURE = 4,      // pure colours only
};

struct DisplayConfig {
    int32_t statusLineHidden = 0;
    int32_t iconBarHidden = 0;
    int16_t colourTableOption = COLOUR_TABLE_DITHERED;
    int16_t ansiCharTable = 1;  // 0 IBM, 1 DIN
};

DisplayConfig& DisplayCfg();

// What the main window's layout reads.
bool StatusLineShown();
bool IconBarShown();

// Reads "Statuszeile", "Ikonenleiste" and "Dithering" of section "Anzeige".
void LoadDisplaySettings();
// Start-up: reads the stored choices and brings the windows, the renderer and
// the layout in line with them. The first layout must come from here, so that
// the page's colour tables are set up with the option just read.
void ApplyDisplaySettings();
// Writes the three stored choices, "1" for on and "0" for off.
void SaveDisplaySettings(bool statusLineShown, bool iconBarShown, bool textColourAdjustment);

// Shared by start-up and the dialog: the value and the windows change together.
void SetStatusLineShown(bool shown);
void SetIconBarShown(bool shown);
void SetColourTableOption(bool textColourAdjustment);

}  // namespace kvd
