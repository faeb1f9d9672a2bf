// The file selection dialog of the commands: its title and OK text come from
// the message table, it starts from a mask and afterwards keeps the chosen
// file's directory in that mask, so each kind of file remembers its place.
#pragma once

#include <string>

namespace kvd {

constexpr int kFileDialogHelpPanel = 3600;

// Commands that write a file let the user name a new one; the others choose
// among the files there are.
enum class FileDialogMode { Open, Save };

// 1 when a file was chosen (its full name in result, the mask rewritten); 0
// when cancelled or left empty (both unchanged).
int FileDialog(int titleMessageId, int buttonMessageId, std::string& mask, std::string& result,
               FileDialogMode mode = FileDialogMode::Open);

// The mask for the next dialog: the chosen file's directory followed by the
// mask's own file-name part.
std::string MaskAfterChoice(const std::string& mask, const std::string& chosen);

}  // namespace kvd
