// The REXX debug window "KVD-Debugfenster": a frame of its own whose client
// lists the lines a program writes with KVD_DebugOut. Closing it, or its menu
// item "~Beenden", only ends the running program; the window stays.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kvd {

// The private message that appends the text a std::string* in p1 carries.
constexpr uint32_t kDebugAppendMessage = 12289;

// Start-up: the window procedures of the frame and its client.
void RegisterDebugWindow();
// Creates the window on first use, then places, raises and shows it; false
// when it cannot be created.
bool ShowDebugWindow(int x, int y, int width, int height);
bool DebugWindowExists();
void AppendDebugLine(const std::string& text);
const std::vector<std::string>& DebugLines();

}  // namespace kvd
