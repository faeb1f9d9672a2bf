// What the line subsystem asks of the parts above and beside it: the
// application status, the menus and windows of the shell, the protocol
// recorder, the online clock and the macro recorder. The shell installs
// them at start-up; until then each does nothing and the line counts as
// disconnected.
#pragma once

#include <string>

namespace kvd {

// The connection states and status events of the application status.
enum LineConnection : int {
    LC_CONNECTED = 1,
    LC_DISCONNECTED = 2,
    LC_DIALING = 3,
    LC_HANGING_UP = 4,
};

struct LineHooks {
    // Application status and menus.
    int (*connectionState)() = [] { return int(LC_DISCONNECTED); };
    void (*setAppStatus)(int event) = [](int) {};
    void (*checkAccessItem)(const std::string& accessName, int itemId) = [](const std::string&, int) {};
    void (*uncheckAccessItem)() = [] {};
    void (*protocolMenuOnlineIdle)() = [] {};
    void (*protocolMenuOfflineIdle)() = [] {};
    // The shell hangs up as soon as it gets to it, as if the user had asked:
    // the service ended the connection, or the line is gone.
    void (*requestHangUp)() = [] {};
    // The decoder window stops showing its logo.
    void (*logoOff)() = [] {};
    // A file to open by its extension once the program gets to it.
    void (*setStartFile)(const std::string& path) = [](const std::string&) {};
    // The decoder window's page-end counter.
    void (*resetPageEndCounter)() = [] {};
    // Protocol recorder: stop recording or playback; the received-block dispatcher.
    void (*stopProtocol)() = [] {};
    // A dial begins: the pages of a recording no longer stand in for the service's page.
    void (*dialStarting)() = [] {};
    void (*dispatchReceivedBlocks)() = [] {};
    // Online clock and fees.
    void (*startOnlineClock)() = [] {};
    void (*stopOnlineClock)() = [] {};
    // Macro recorder and player: each checks for itself whether it records or plays.
    void (*recordDial)(const std::string& accessName) = [](const std::string&) {};
    void (*recordHangup)() = [] {};
    void (*recordCode)(int code) = [](int) {};
    void (*macroConnectionEnded)() = [] {};  // a playing macro takes its next step
    void (*macroLoginEnded)() = [] {};       // dial-in-progress cleared, a playing macro goes on
    // A message of the message table in the status line: what became of a dial.
    void (*showStatusMessage)(int messageId) = [](int) {};
};

const LineHooks& Hooks();
// Installs the whole set; the shell owns it. Entries not named do nothing.
void SetLineHooks(const LineHooks& hooks);

}  // namespace kvd
