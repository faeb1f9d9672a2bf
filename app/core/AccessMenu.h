// The dialing submenu (one item per access) and the choice of the default
// access that the dial command uses.
#pragma once

#include <string>

namespace kvd {

constexpr int kDlgDefaultAccess = 270;

void BuildAccessMenu();

// The id of the first dialing-submenu item that shows the name; 1300 when none does.
int FindAccessItem(const std::string& accessName);

// Dialog 270; 1 when OK took a new default access, 0 when cancelled.
int ChooseDefaultAccess();

// F3: dials the default access, or says what to do when there is none that
// can be dialed.
void DialDefaultAccess();
// An access that cannot be dialed: the access notebook opens; when it is left
// without a usable default (none set up), a message says what to do.
void ReportNoUsableAccess();

}  // namespace kvd
