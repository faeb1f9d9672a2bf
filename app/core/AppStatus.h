// The connection state and the menu states that follow the program's status
// events. SetAppStatus is the only way to change the connection state.
#pragma once

#include <cstdint>
#include <string>

namespace kvd {

enum ConnectionState : uint16_t {
    CONN_CONNECTED = 1,
    CONN_DISCONNECTED = 2,
    CONN_DIALING = 3,
    CONN_HANGING_UP = 4,
};

enum AppStatusEvent : uint16_t {
    APPEV_CONNECTED = 1,
    APPEV_DISCONNECTED = 2,
    APPEV_DIALING = 3,
    APPEV_HANGING_UP = 4,
    APPEV_MACRO_RECORDING = 5,
    APPEV_MACRO_STARTED = 6,
    APPEV_NO_MACRO = 7,
    APPEV_REXX_STARTED = 8,
    APPEV_REXX_ENDED = 9,
    APPEV_REXX_INITIAL = 10,
};

struct AppStatusRecord {
    std::string statusText = "Getrennt.";
    uint16_t connectionState = CONN_DISCONNECTED;
    bool menuKnown = false;  // the main window has registered its menu
    std::string accessName;  // up to 279 characters
    uint16_t checkedItem = 0;
};

AppStatusRecord& AppStatus();

// The main window registers its menu once it exists; before that the status
// events change nothing.
void SetStatusMenu(bool known);
void SetAppStatus(int event);

void CheckAccessItem(const std::string& accessName, int itemId);
void UncheckAccessItem();

void ProtocolMenuAllOff();
void ProtocolMenuOnlineIdle();
void ProtocolMenuOfflineIdle();
void ProtocolMenuRecording();
void ProtocolMenuPaused();
void ProtocolMenuResumed();

void Enable40ColumnItem();
void Disable40ColumnItem();

}  // namespace kvd
