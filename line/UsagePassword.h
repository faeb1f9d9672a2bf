// The usage password of the access being dialed: without it the line may be
// dialed all the same, but no login data go out.
#pragma once

namespace kvd {

constexpr int kDlgUsagePassword = 150;
enum UsagePasswordControl : int { UP_ENTRY = 102, UP_OK = 1, UP_CANCEL = 2, UP_IGNORE = 3 };
constexpr int kUsagePasswordLength = 98;

// Sets the login-allowed state for the loaded access; 1 when dialing goes on,
// 0 when it was abandoned (the hang-up command has been posted then).
int AskUsagePassword();

}  // namespace kvd
