/*
 * Derives the launcher's title from the path, so "logs/day1.prt" becomes "day1", and leaves its
 * creation to the platform layer.
 */
#include "pages/ProtocolDesktopObject.h"

#include <filesystem>

#include "common/platform/Platform.h"
#include "settings/SystemSettings.h"

namespace kvd {

void CreateProtocolObject(const std::string& fileName)
{
    const std::string title = std::filesystem::path(fileName).stem().string();
    Plat().CreateDesktopObject(kProtocolFolderId, title, Sys().programDir + "kvd", fileName);
}

}  // namespace kvd
