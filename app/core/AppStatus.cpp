#include "app/core/AppStatus.h"

#include <array>
#include <initializer_list>

#include "app/core/DispatchCommand.h"
#include "line/LinePort.h"
#include "settings/ConnectionLog.h"
#include "settings/Fees.h"
#include "settings/OnlineClock.h"
#include "common/platform/Platform.h"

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

const EventItems kEventItems[] = {
    {APPEV_CONNECTED,
     {{1010, D}, {1015, E}, {1200, E}, {1050, E}, {1060, E}, {1080, E}, {1085, E}, {1100, E}, {1055, E}, {1017, E}}},
    {APPEV_DISCONNECTED,
     {{1010, E}, {1015, D}, {1200, D}, {1050, D}, {1060, D}, {1080, E}, {1085, E}, {1100, D}, {1055, E}, {1017, D}}},
    {APPEV_DIALING,
     {{1010, D}, {1015, E}, {1200, D}, {1050, D}, {1060, D}, {1080, E}, {1085, E}, {1100, D}, {1017, D}}},
    {APPEV_HANGING_UP,
     {{1010, D}, {1015, D}, {1200, D}, {1050, D}, {1060, D}, {1080, E}, {1085, E}, {1100, D}, {1017, D}}},
    {APPEV_MACRO_STARTED, {{1130, D}, {1135, D}, {1140, D}, {1141, E}, {1196, D}}},
    {APPEV_NO_MACRO, {{1130, E}, {1135, D}, {1140, E}, {1141, D}, {1196, E}}},
    {APPEV_REXX_STARTED, {{1196, D}, {1197, E}, {1130, D}, {1140, D}, {1141, D}, {1135, D}}},
    {APPEV_REXX_ENDED, {{1196, E}, {1197, D}, {1130, E}, {1140, E}, {1141, D}, {1135, D}}},
    {APPEV_REXX_INITIAL, {{1197, D}}},
};

constexpr std::array<const char*, 5> kStatusTexts = {"", "Verbindung.", "Getrennt.", "Anwahl.", "Abwahl."};

constexpr int kProtocolItems[] = {1100, 1105, 1110, 1115, 1120};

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
    if (!entry) return;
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
    if (event == APPEV_DISCONNECTED)
        AddConnectionLogEntry(g_status.accessName, Fees(), ConnectionLogMinutes(Fees().elapsed));
    for (const ItemState& item : entry->items) SetCommandEnabled(item.id, item.enabled);
    Plat().InvalidateWindow(StatusFieldTarget(4));
}

void CheckAccessItem(const std::string& accessName, int itemId)
{
    g_status.accessName = accessName.substr(0, 279);
    g_status.checkedItem = static_cast<uint16_t>(itemId);
    Plat().CheckMenuItem(itemId, true);
}

void UncheckAccessItem()
{
    Plat().CheckMenuItem(g_status.checkedItem, false);
    Plat().EnableMenuItem(g_status.checkedItem, true);
}

void ProtocolMenuAllOff() { SetProtocolItems({D, D, D, D, D}); }
void ProtocolMenuOnlineIdle() { SetProtocolItems({E, D, D, E, E}); }
void ProtocolMenuOfflineIdle() { SetProtocolItems({D, D, D, E, E}); }
void ProtocolMenuRecording() { SetProtocolItems({D, E, E, D, D}); }

void ProtocolMenuPaused()
{
    SetProtocolItems({D, E, E, D, D});
    Plat().SetMenuItemText(1105, "Fortsetzen");
}

void ProtocolMenuResumed()
{
    SetProtocolItems({D, E, E, D, D});
    Plat().SetMenuItemText(1105, "Pause");
}

void Enable40ColumnItem() { SetCommandEnabled(1092, true); }
void Disable40ColumnItem() { Plat().EnableMenuItem(1092, false); }

}  // namespace kvd
