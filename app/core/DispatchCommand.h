// Every command of the main program reaches DispatchCommand by its id.
#pragma once

namespace kvd {

// Runs the command; returns 1.
int DispatchCommand(int commandId);

// Whether the command does something in this build; a command that does not is
// kept disabled in the menu whatever the status events ask for.
bool CommandAvailable(int commandId);

// Enables or disables a menu item, never enabling an unavailable command.
void SetCommandEnabled(int commandId, bool enabled);

// Disables every command that is unavailable; run once the menu exists.
void DisableUnavailableCommands();

}  // namespace kvd
