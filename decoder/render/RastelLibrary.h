// Loading RASTEL.DLL from the program directory and taking its seven entries by name.
#pragma once

#include <string>

#include "rastel/Rastel.h"

namespace kvd {

constexpr const char* kRastelFileName = "RASTEL.DLL";

enum RastelLoadResult : int {
    RASTEL_LOADED = 0,
    RASTEL_NOT_LOADED = -19,     // the file is missing or not a library
    RASTEL_ENTRY_MISSING = -20,  // loaded, but one or more of the seven entries is absent
};

struct RastelLibrary {
    void* module = nullptr;
    RastelConvertFn Convert6To12 = nullptr;
    RastelConvertFn Convert12To12 = nullptr;
    RastelWriteMonoFn WriteMonoBitmap = nullptr;
    RastelWrite4ColFn Write4ColBitmap = nullptr;
    RastelWrite16ColFn Write16ColBitmap = nullptr;
    RastelStretchFn StretchBitmap = nullptr;
    RastelDefDclutFn DefDCLUT = nullptr;
};

// Loads programDir + "RASTEL.DLL" (programDir ends in '/') and looks up all seven entries, every
// one of them even after one is missing. With RASTEL_ENTRY_MISSING the module stays loaded, as a
// start-up that fails later frees it with FreeRastel like any loaded library.
int LoadRastel(const std::string& programDir, RastelLibrary& library);

// Unloads the module, if one is loaded, and forgets the entries.
void FreeRastel(RastelLibrary& library);

}  // namespace kvd
