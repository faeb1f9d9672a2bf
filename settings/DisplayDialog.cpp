/*
 * Runs the dialog for the display choices. The opening event fills the boxes from the windows'
 * real state and the display record. The two font boxes act at the click, while the other choices
 * wait for OK, which passes them to the setters, lays the main window out anew and saves them.
 * Cancel therefore leaves a font change in force.
 */
#include "settings/DisplayDialog.h"

#include "resources/HelpTable.h"
#include "settings/DisplayConfig.h"
#include "settings/DisplayHooks.h"

namespace kvd {

namespace {

// An accessory window counts as shown while it has a width.
bool HasWidth(int target)
{
    int x = 0, y = 0, w = 0, h = 0;
    return Plat().WindowRect(target, x, y, w, h) && w != 0;
}

void Opening(DialogContext& dlg)
{
    // Taken from the windows and not from the record, so a keypad closed by other means shows as
    // off. Boxes of hidden windows are not touched.
    if (HasWidth(TGT_KEYPAD)) dlg.SetControlValue(DISPLAY_KEYPAD, 1);
    if (HasWidth(TGT_SPEEDBAR)) dlg.SetControlValue(DISPLAY_ICON_BAR, 1);
    if (HasWidth(TGT_STATUS)) dlg.SetControlValue(DISPLAY_STATUS_LINE, 1);
    dlg.SetControlValue(DISPLAY_TEXT_ADJUSTMENT, DisplayCfg().colourTableOption == COLOUR_TABLE_DITHERED);
    dlg.SetControlValue(DISPLAY_IBM_FONT, DisplayCfg().ansiCharTable == 0);
    dlg.SetControlValue(DISPLAY_DIN_FONT, DisplayCfg().ansiCharTable != 0);
}

void SwitchAnsiTable(int table)
{
    DisplayCfg().ansiCharTable = static_cast<int16_t>(table);
    Display().setAnsiCharTable(table);
}

// The two font boxes act as a pair of radio buttons; the table changes at
// once, whatever button ends the dialog.
void IbmFontClicked(DialogContext& dlg)
{
    const int s = dlg.ControlValue(DISPLAY_IBM_FONT);
    // Clicking a box that is already on clears it and turns the other on, so one of the two stays
    // chosen: with IBM cleared, s is 0, DIN gets 1 and table 1 is set.
    dlg.SetControlValue(DISPLAY_DIN_FONT, !s);
    SwitchAnsiTable(s ? 0 : 1);
    Trace("IBM_FONT:(%d) Flag: (%d)", s, DisplayCfg().ansiCharTable);
}

void DinFontClicked(DialogContext& dlg)
{
    const int s = dlg.ControlValue(DISPLAY_DIN_FONT);
    dlg.SetControlValue(DISPLAY_IBM_FONT, !s);
    SwitchAnsiTable(s ? 1 : 0);
    Trace("DIN_FONT:(%d) Flag: (%d)", s, DisplayCfg().ansiCharTable);
}

bool Checked(DialogContext& dlg, int controlId) { return dlg.ControlValue(controlId) != 0; }

void Ok(DialogContext& dlg)
{
    const bool statusLine = Checked(dlg, DISPLAY_STATUS_LINE);
    const bool iconBar = Checked(dlg, DISPLAY_ICON_BAR);
    const bool textAdjustment = Checked(dlg, DISPLAY_TEXT_ADJUSTMENT);
    // The setters and the keypad calls come before the relayout, which needs the new flags to
    // place the windows.
    SetStatusLineShown(statusLine);
    SetIconBarShown(iconBar);
    if (dlg.ControlValue(DISPLAY_KEYPAD) == 1)
        Display().showKeypad();
    else
        Display().hideKeypad();
    Display().relayout();
    SetColourTableOption(textAdjustment);
    // The keypad and the font are not passed on, as they are not kept between program starts.
    SaveDisplaySettings(statusLine, iconBar, textAdjustment);
    dlg.Dismiss(1);
}

intptr_t Command(DialogContext& dlg, int controlId)
{
    switch (controlId) {
    case DISPLAY_OK: Ok(dlg); return 1;
    case DISPLAY_CANCEL: dlg.Dismiss(0); return 1;
    case DISPLAY_HELP: Plat().ShowHelpPanel(HELP_DISPLAY); return 1;
    default: return 0;
    }
}

intptr_t Control(DialogContext& dlg, int controlId)
{
    if (controlId == DISPLAY_IBM_FONT)
        IbmFontClicked(dlg);
    else if (controlId == DISPLAY_DIN_FONT)
        DinFontClicked(dlg);
    else
        return 0;
    return 1;
}

}  // namespace

intptr_t DisplayDialogProc(DialogContext& dlg, DialogEvent event, int controlId, intptr_t)
{
    switch (event) {
    case DLG_INIT: Opening(dlg); return 1;
    case DLG_COMMAND: return Command(dlg, controlId);
    case DLG_CONTROL: return Control(dlg, controlId);
    case DLG_CLOSE: return 0;
    }
    return 0;
}

int ConfigureDisplay() { return Plat().RunDialog(kDisplayDialogId, DisplayDialogProc); }

}  // namespace kvd
