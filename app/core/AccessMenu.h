// The dialing submenu (one item per access) and the choice of the default
// access that the dial command uses.
#pragma once

#include <string>

namespace kvd {

constexpr int kDlgDefaultAccess = 270;

void BuildAccessMenu();

// The id of the first dialing-submenu item that shows the name; 1300 when none does.
int FindAccessItem(const std::string& accessName);

// F3: dials the default access; when no access has the default's name, the
// access notebook opens instead, so that one can be set up.
void DialDefaultAccess();

// Dialog 270; 1 when OK took a new default access, 0 when cancelled.
int ChooseDefaultAccess();

// F3: dials the default access, or says what to do when there is none that
// can be dialed.
void DialDefaultAccess();
// The word on an access that cannot be dialed: none set up, or no default
// among them (the user may choose one at once and is dialed then).
void ReportNoUsableAccess();

}  // namespace kvd
