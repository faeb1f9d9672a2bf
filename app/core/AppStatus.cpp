/*
 * Turns status events into menu item states and, for the four connection events, into the stored
 * connection state and its text. SetAppStatus looks the event up in a table and passes each item
 * to SetCommandEnabled, which keeps commands without a function disabled. Until
 * SetStatusMenu(true) has been called, SetAppStatus returns without any effect. Connecting starts
 * the online clock and the fees; disconnecting logs them under the access name that
 * CheckAccessItem stored. The five protocol items have their own functions, which set them all in
 * one go.
 */
#include "app/core/AppStatus.h"

#include <array>
#include <initializer_list>

#include "app/core/DispatchCommand.h"
#include "common/platform/Platform.h"
#include "line/LinePort.h"
#include "resources/CommandIds.h"
#include "settings/ConnectionLog.h"
#include "settings/Fees.h"
#include "settings/OnlineClock.h"

namespace kvd {

namespace {

AppStatusRecord g_status;

struct ItemState {
    int id;
    bool enabled;
};

constexpr bool E = true;
constexpr bool D = false;

// The items each event sets, in the order they are set.
struct EventItems {
    int event;
    std::initializer_list<ItemState> items;
};

// An item missing from an event's list keeps its last state: dialing and hanging up, for example,
// leave CMD_SELECT_ALL as it was.
const EventItems kEventItems[] = {
    {APPEV_CONNECTED,
     {{CMD_DIAL, D},
      {CMD_HANG_UP, E},
      {CMD_TAKE_OVER_PAGE, E},
      {CMD_PASTE, E},
      {CMD_INSERT_FILE, E},
      {CMD_REVEAL, E},
      {CMD_BASIC_DISPLAY, E},
      {CMD_RECORD_PROTOCOL, E},
      {CMD_SELECT_ALL, E},
      {CMD_CURRENT_INFORMATION, E}}},
    {APPEV_DISCONNECTED,
     {{CMD_DIAL, E},
      {CMD_HANG_UP, D},
      {CMD_TAKE_OVER_PAGE, D},
      {CMD_PASTE, D},
      {CMD_INSERT_FILE, D},
      {CMD_REVEAL, E},
      {CMD_BASIC_DISPLAY, E},
      {CMD_RECORD_PROTOCOL, D},
      {CMD_SELECT_ALL, E},
      {CMD_CURRENT_INFORMATION, D}}},
    {APPEV_DIALING,
     {{CMD_DIAL, D},
      {CMD_HANG_UP, E},
      {CMD_TAKE_OVER_PAGE, D},
      {CMD_PASTE, D},
      {CMD_INSERT_FILE, D},
      {CMD_REVEAL, E},
      {CMD_BASIC_DISPLAY, E},
      {CMD_RECORD_PROTOCOL, D},
      {CMD_CURRENT_INFORMATION, D}}},
    {APPEV_HANGING_UP,
     {{CMD_DIAL, D},
      {CMD_HANG_UP, D},
      {CMD_TAKE_OVER_PAGE, D},
      {CMD_PASTE, D},
      {CMD_INSERT_FILE, D},
      {CMD_REVEAL, E},
      {CMD_BASIC_DISPLAY, E},
      {CMD_RECORD_PROTOCOL, D},
      {CMD_CURRENT_INFORMATION, D}}},
    // A recording can only be ended.
    {APPEV_MACRO_RECORDING,
     {{CMD_RECORD_MACRO, D},
      {CMD_END_MACRO_RECORDING, E},
      {CMD_PLAY_MACRO, D},
      {CMD_CANCEL_MACRO, D},
      {CMD_START_REXX, D}}},
    {APPEV_MACRO_STARTED,
     {{CMD_RECORD_MACRO, D},
      {CMD_END_MACRO_RECORDING, D},
      {CMD_PLAY_MACRO, D},
      {CMD_CANCEL_MACRO, E},
      {CMD_START_REXX, D}}},
    {APPEV_NO_MACRO,
     {{CMD_RECORD_MACRO, E},
      {CMD_END_MACRO_RECORDING, D},
      {CMD_PLAY_MACRO, E},
      {CMD_CANCEL_MACRO, D},
      {CMD_START_REXX, E}}},
    {APPEV_REXX_STARTED,
     {{CMD_START_REXX, D},
      {CMD_CANCEL_REXX, E},
      {CMD_RECORD_MACRO, D},
      {CMD_PLAY_MACRO, D},
      {CMD_CANCEL_MACRO, D},
      {CMD_END_MACRO_RECORDING, D}}},
    {APPEV_REXX_ENDED,
     {{CMD_START_REXX, E},
      {CMD_CANCEL_REXX, D},
      {CMD_RECORD_MACRO, E},
      {CMD_PLAY_MACRO, E},
      {CMD_CANCEL_MACRO, D},
      {CMD_END_MACRO_RECORDING, D}}},
    {APPEV_REXX_INITIAL, {{CMD_CANCEL_REXX, D}}},
};

// Indexed by the event number, so the order must follow APPEV_CONNECTED (1) to APPEV_HANGING_UP
// (4); the entry at 0 only fills the gap.
constexpr std::array<const char*, 5> kStatusTexts = {"", "Verbindung.", "Getrennt.", "Anwahl.", "Abwahl."};

constexpr int kProtocolItems[] = {CMD_RECORD_PROTOCOL, CMD_PAUSE_PROTOCOL, CMD_END_PROTOCOL, CMD_SHOW_PROTOCOL,
                                  CMD_DELETE_PROTOCOL};

// Takes one state per entry of kProtocolItems, in that order. The length of the list is not
// checked, so callers must pass exactly five.
void SetProtocolItems(std::initializer_list<bool> states)
{
    const bool* state = states.begin();
    for (int id : kProtocolItems) SetCommandEnabled(id, *state++);
}

}  // namespace

AppStatusRecord& AppStatus() { return g_status; }

void SetStatusMenu(bool known) { g_status.menuKnown = known; }

void SetAppStatus(int event)
{
    if (!g_status.menuKnown) return;
    const EventItems* entry = nullptr;
    for (const EventItems& e : kEventItems)
        if (e.event == event) entry = &e;
    // An event without a table entry ends here, before it can touch the connection state.
    if (!entry) return;
    // Only events 1 to 4 are also connection states, and the range keeps the index inside
    // kStatusTexts. Event 3 stores CONN_DIALING and "Anwahl."; event 5 (macro recording) leaves
    // both fields alone.
    if (event >= APPEV_CONNECTED && event <= APPEV_HANGING_UP) {
        g_status.connectionState = static_cast<uint16_t>(event);
        g_status.statusText = kStatusTexts[event];
    }
    // The fees count from the clock's start: it starts first, before any
    // status tick can read it.
    if (event == APPEV_CONNECTED) {
        StartOnlineClock();
        StartFees(Line().access);
    }
    // Depends on the event alone, as the previous connection state has already been overwritten
    // above.
    if (event == APPEV_DISCONNECTED)
        AddConnectionLogEntry(g_status.accessName, Fees(), ConnectionLogMinutes(Fees().elapsed));
    for (const ItemState& item : entry->items) SetCommandEnabled(item.id, item.enabled);
    // Requested for macro and REXX events too, although they leave the status text unchanged.
    Plat().InvalidateWindow(StatusFieldTarget(4));
}

void CheckAccessItem(const std::string& accessName, int itemId)
{
    g_status.accessName = accessName.substr(0, 279);
    // Only one id is remembered, so UncheckAccessItem must run before another access is checked;
    // otherwise the earlier check mark can no longer be removed through it.
    g_status.checkedItem = static_cast<uint16_t>(itemId);
    Plat().CheckMenuItem(itemId, true);
}

void UncheckAccessItem()
{
    Plat().CheckMenuItem(g_status.checkedItem, false);
    Plat().EnableMenuItem(g_status.checkedItem, true);
}

void ProtocolMenuAllOff() { SetProtocolItems({D, D, D, D, D}); }
// The two idle states differ only in the first item: a recording can be started online but not
// offline.
void ProtocolMenuOnlineIdle() { SetProtocolItems({E, D, D, E, E}); }
void ProtocolMenuOfflineIdle() { SetProtocolItems({D, D, D, E, E}); }
void ProtocolMenuRecording() { SetProtocolItems({D, E, E, D, D}); }

void ProtocolMenuPaused()
{
    // Pause stays enabled because the same menu item also resumes; only its text changes.
    SetProtocolItems({D, E, E, D, D});
    Plat().SetMenuItemText(CMD_PAUSE_PROTOCOL, "Fortsetzen");
}

// Sets the same states as ProtocolMenuRecording but also puts the item's text back, which that
// function does not do.
void ProtocolMenuResumed()
{
    SetProtocolItems({D, E, E, D, D});
    Plat().SetMenuItemText(CMD_PAUSE_PROTOCOL, "Pause");
}

void Enable40ColumnItem() { SetCommandEnabled(CMD_40_COLUMNS, true); }
void Disable40ColumnItem() { Plat().EnableMenuItem(CMD_40_COLUMNS, false); }

}  // namespace kvd
