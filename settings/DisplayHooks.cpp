#include "settings/DisplayHooks.h"

namespace kvd {

namespace {

const DisplayHooks kNoDisplay = {
    [] {}, [](bool) {}, [] {}, [] {}, [] {}, [](bool) {}, [](int) {},
};

DisplayHooks g_display = kNoDisplay;

template <typename Fn>
Fn OrNone(Fn hook, Fn none)
{
    return hook ? hook : none;
}

}  // namespace

const DisplayHooks& Display() { return g_display; }

void SetDisplayHooks(const DisplayHooks& hooks)
{
    g_display.hideStatusLine = OrNone(hooks.hideStatusLine, kNoDisplay.hideStatusLine);
    g_display.showIconBar = OrNone(hooks.showIconBar, kNoDisplay.showIconBar);
    g_display.showKeypad = OrNone(hooks.showKeypad, kNoDisplay.showKeypad);
    g_display.hideKeypad = OrNone(hooks.hideKeypad, kNoDisplay.hideKeypad);
    g_display.relayout = OrNone(hooks.relayout, kNoDisplay.relayout);
    g_display.setTextColourAdjustment = OrNone(hooks.setTextColourAdjustment, kNoDisplay.setTextColourAdjustment);
    g_display.setAnsiCharTable = OrNone(hooks.setAnsiCharTable, kNoDisplay.setAnsiCharTable);
}

}  // namespace kvd
