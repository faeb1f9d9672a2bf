// The welcome dialog shown while the program starts.
#pragma once

namespace kvd {

constexpr int kDlgIdWelcome = 250;
constexpr int kDlgIdWelcomeNarrow = 260;

// The dialog for this screen: the narrower layout on screens wider than 1000 pels.
int WelcomeDialogFor(int screenWidth);

// Opens it centred on the screen without waiting; returns its handle.
int OpenWelcomeDialog();

}  // namespace kvd
