/*
 * Checks how application events turn into menu states, the connection state with its text, the
 * connection log and the fees. An event goes through SetAppStatus, and the headless platform keeps
 * what was done to each menu item; the tests read this back as a string with one letter per item.
 * Events have an effect only once the status menu is switched on, which the fixture does. Several
 * tests send a row of events without a reset between them, so their order is part of what is
 * checked.
 */
#include <gtest/gtest.h>

#include "app/core/AppStatus.h"
#include "app/core/DispatchCommand.h"
#include "common/platform/HeadlessPlatform.h"
#include "resources/CommandIds.h"
#include "settings/ConnectionLog.h"
#include "settings/Fees.h"
#include "settings/OnlineClock.h"

#include <cstdlib>
#include <ctime>

namespace kvd {
namespace {

struct AppStatusFixture : ::testing::Test {
    HeadlessPlatform plat;
    void SetUp() override
    {
        SetPlatform(&plat);
        // The record is shared by the whole process; without this a test would start from the
        // connection state left by the one before.
        AppStatus() = AppStatusRecord{};
        SetStatusMenu(true);
    }
    void TearDown() override { SetPlatform(nullptr); }
    // One letter for each id, in the order given: E enabled, D disabled, - never set by any event.
    // The count is asked first because indexing the map would create the missing entry and spoil
    // later checks for untouched items.
    std::string States(std::initializer_list<int> ids)
    {
        std::string s;
        for (int id : ids) s += plat.menu.count(id) == 0 ? '-' : plat.menu[id].enabled ? 'E' : 'D';
        return s;
    }
    // What the events ask for, less the commands this build cannot run yet:
    // those stay disabled whatever is asked.
    std::string Expected(std::initializer_list<int> ids, const char* requested)
    {
        std::string s = requested;
        size_t i = 0;
        for (int id : ids) {
            if (s[i] == 'E' && !CommandAvailable(id)) s[i] = 'D';
            ++i;
        }
        return s;
    }
};

// The events run in the order of a call, from disconnected through dialing and connected to
// hanging up, on one and the same menu.
TEST_F(AppStatusFixture, EventsSetTheirItemsAndConnectionState)
{
    const std::initializer_list<int> ids = {
        CMD_DIAL,   CMD_HANG_UP,       CMD_TAKE_OVER_PAGE,  CMD_PASTE,      CMD_INSERT_FILE,
        CMD_REVEAL, CMD_BASIC_DISPLAY, CMD_RECORD_PROTOCOL, CMD_SELECT_ALL, CMD_CURRENT_INFORMATION};
    struct Case {
        int event;
        uint16_t state;
        const char* text;
        const char* items;
    } cases[] = {
        {APPEV_DISCONNECTED, CONN_DISCONNECTED, "Getrennt.", "EDDDDEEDED"},
        {APPEV_DIALING, CONN_DIALING, "Anwahl.", "DEDDDEEDED"},  // CMD_SELECT_ALL kept from before
        {APPEV_CONNECTED, CONN_CONNECTED, "Verbindung.", "DEEEEEEEEE"},
        {APPEV_HANGING_UP, CONN_HANGING_UP, "Abwahl.", "DDDDDEEDED"},
    };
    for (const Case& c : cases) {
        SetAppStatus(c.event);
        EXPECT_EQ(AppStatus().connectionState, c.state) << c.event;
        EXPECT_EQ(AppStatus().statusText, c.text) << c.event;
        EXPECT_EQ(States(ids), Expected(ids, c.items)) << c.event;
    }
    // Status field 4 is redrawn once for each of the four events.
    EXPECT_EQ(plat.invalidated[StatusFieldTarget(4)], 4);
}

TEST_F(AppStatusFixture, MacroAndRexxEventsTouchOnlyTheirItems)
{
    const std::initializer_list<int> ids = {CMD_RECORD_MACRO, CMD_END_MACRO_RECORDING, CMD_PLAY_MACRO,
                                            CMD_CANCEL_MACRO, CMD_START_REXX,          CMD_CANCEL_REXX};
    SetAppStatus(APPEV_REXX_INITIAL);
    // The first event sets just the last of the six items; the five dashes prove that the others
    // were left untouched.
    EXPECT_EQ(States(ids), "-----D");
    SetAppStatus(APPEV_NO_MACRO);
    EXPECT_EQ(States(ids), Expected(ids, "EDEDED"));
    SetAppStatus(APPEV_MACRO_STARTED);
    EXPECT_EQ(States(ids), Expected(ids, "DDDEDD"));
    SetAppStatus(APPEV_REXX_STARTED);
    EXPECT_EQ(States(ids), Expected(ids, "DDDDDE"));
    SetAppStatus(APPEV_REXX_ENDED);
    EXPECT_EQ(States(ids), Expected(ids, "EDEDED"));
    SetAppStatus(APPEV_MACRO_RECORDING);
    EXPECT_EQ(States(ids), Expected(ids, "DEDDDD")) << "a recording can only be ended";
    // None of the macro and REXX events has changed the connection state or its text, and the dial
    // item was never set at all.
    EXPECT_EQ(AppStatus().connectionState, CONN_DISCONNECTED);
    EXPECT_EQ(AppStatus().statusText, "Getrennt.");
    EXPECT_EQ(plat.menu.count(CMD_DIAL), 0u);
}

// Both halves expect no trace: first from numbers that belong to no event, then from a real event
// sent while the status menu is switched off. Even the connection state stays as it was.
TEST_F(AppStatusFixture, UnknownEventsAndEventsBeforeTheMenuDoNothing)
{
    for (int event : {0, 11, 12}) SetAppStatus(event);
    EXPECT_TRUE(plat.menu.empty());
    EXPECT_TRUE(plat.invalidated.empty());
    SetStatusMenu(false);
    SetAppStatus(APPEV_CONNECTED);
    EXPECT_EQ(AppStatus().connectionState, CONN_DISCONNECTED);
    EXPECT_EQ(AppStatus().statusText, "Getrennt.");
    EXPECT_TRUE(plat.menu.empty());
}

// Recording and paused give the same five letters; what tells them apart is the text of the pause
// item.
TEST_F(AppStatusFixture, ProtocolMenuPatterns)
{
    const std::initializer_list<int> ids = {CMD_RECORD_PROTOCOL, CMD_PAUSE_PROTOCOL, CMD_END_PROTOCOL,
                                            CMD_SHOW_PROTOCOL, CMD_DELETE_PROTOCOL};
    struct Case {
        void (*op)();
        const char* items;
    } cases[] = {
        {ProtocolMenuAllOff, "DDDDD"},    {ProtocolMenuOnlineIdle, "EDDEE"}, {ProtocolMenuOfflineIdle, "DDDEE"},
        {ProtocolMenuRecording, "DEEDD"}, {ProtocolMenuPaused, "DEEDD"},
    };
    for (const Case& c : cases) {
        c.op();
        EXPECT_EQ(States(ids), Expected(ids, c.items));
    }
    // The loop ends with the paused pattern, so the item now offers to go on; resuming brings
    // "Pause" back.
    EXPECT_EQ(plat.menu[CMD_PAUSE_PROTOCOL].text, "Fortsetzen");
    ProtocolMenuResumed();
    EXPECT_EQ(plat.menu[CMD_PAUSE_PROTOCOL].text, "Pause");
}

TEST_F(AppStatusFixture, TheEndOfAConnectionIsLoggedWithItsMinutes)
{
    AllocateConnectionLog(4);
    // The log entry takes its name from the access checked here.
    CheckAccessItem("Datex-J", CMD_DIAL_FIRST);
    // The two values lie on either side of a full minute. The log holds the whole minutes plus
    // one: 59 / 60 + 1 = 1 and 60 / 60 + 1 = 2.
    for (uint32_t seconds : {59u, 60u}) {
        SetAppStatus(APPEV_CONNECTED);
        // Set between the two events, in place of waiting for a running clock.
        Fees().elapsed = seconds;
        SetAppStatus(APPEV_DISCONNECTED);
    }
    EXPECT_EQ(ConnectionLog()[0].zugang, "Datex-J");
    EXPECT_EQ(ConnectionLog()[0].minutes, 1);
    EXPECT_EQ(ConnectionLog()[1].minutes, 2);
    // Two connections make two entries; the connected event alone adds none.
    EXPECT_TRUE(ConnectionLog()[2].zugang.empty());
}

// The status tick may come between the connect answer and the online event:
// the fees it reads count from the connection, not from a stopped clock.
TEST_F(AppStatusFixture, AStatusTickRightAfterConnectingChargesTheFirstUnitOnly)
{
    // The fee depends on the local time of day, so the zone is fixed; otherwise 10:00 would be
    // another hour on another machine.
    setenv("TZ", "UTC", 1);
    tzset();
    plat.wallClockSeconds = 1773136800;  // Tuesday, 10 March 2026, 10:00
    // The clock is stopped before the connection, the state in which an early status tick could
    // find it.
    StopOnlineClock();
    SetAppStatus(APPEV_CONNECTED);
    UpdateOnlineClock();
    UpdateFees(CONN_CONNECTED);
    // The first unit is charged at once, although no second has elapsed yet.
    EXPECT_EQ(Fees().text, "DM 00,23");
    EXPECT_EQ(Fees().elapsed, 0u);
}

TEST_F(AppStatusFixture, AccessCheckMarkFollowsTheDialedAccess)
{
    CheckAccessItem("Datex-J", 3001);
    EXPECT_TRUE(plat.menu[3001].checked);
    EXPECT_EQ(AppStatus().accessName, "Datex-J");
    // No id is passed, so the checked item must have been remembered from the call above.
    UncheckAccessItem();
    EXPECT_FALSE(plat.menu[3001].checked);
}

}  // namespace
}  // namespace kvd
