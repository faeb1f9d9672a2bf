// The program speaks German, and so must Qt's own texts in its dialogs
// (file dialog, standard buttons), whatever the user's locale.
#pragma once

namespace kvd {

// Loads Qt's German translations into the application; false when they are
// not installed (Qt's texts then stay English).
bool InstallGermanTranslations();

}  // namespace kvd
