#include "decoder/render/RastelLibrary.h"

#include <dlfcn.h>

#include "common/platform/Platform.h"

namespace kvd {

namespace {

template <typename Fn>
bool TakeEntry(void* module, const char* name, Fn& entry)
{
    entry = reinterpret_cast<Fn>(dlsym(module, name));
    return entry != nullptr;
}

// A name without a directory would send dlopen through the system's library search path and
// could load a library of that name from anywhere; the library must come from the program directory.
std::string LibraryPath(const std::string& programDir)
{
    std::string path = programDir + kRastelFileName;
    return path.find('/') == std::string::npos ? "./" + path : path;
}

}  // namespace

int LoadRastel(const std::string& programDir, RastelLibrary& library)
{
    FreeRastel(library);
    library.module = dlopen(LibraryPath(programDir).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library.module) {
        Trace("RASTEL: %s", dlerror());
        return RASTEL_NOT_LOADED;
    }
    bool all = true;
    all &= TakeEntry(library.module, "RASTEL_Convert6To12", library.Convert6To12);
    all &= TakeEntry(library.module, "RASTEL_Convert12To12", library.Convert12To12);
    all &= TakeEntry(library.module, "RASTEL_WriteMonoBitmap", library.WriteMonoBitmap);
    all &= TakeEntry(library.module, "RASTEL_Write4ColBitmap", library.Write4ColBitmap);
    all &= TakeEntry(library.module, "RASTEL_Write16ColBitmap", library.Write16ColBitmap);
    all &= TakeEntry(library.module, "RASTEL_StretchBitmap", library.StretchBitmap);
    all &= TakeEntry(library.module, "RASTEL_DefDCLUT", library.DefDCLUT);
    return all ? RASTEL_LOADED : RASTEL_ENTRY_MISSING;
}

void FreeRastel(RastelLibrary& library)
{
    if (library.module) dlclose(library.module);
    library = RastelLibrary{};
}

}  // namespace kvd
