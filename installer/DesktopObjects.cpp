/*
 * Picks single values out of the script's settings texts and hands them to the platform's desktop;
 * a folder or object that cannot be created is traced, and the rest still follow.
 */
#include "installer/DesktopObjects.h"

#include "common/platform/Platform.h"

namespace kvd {

std::string SettingValue(const std::string& settings, const std::string& key)
{
    size_t at = 0;
    while (at <= settings.size()) {
        size_t end = settings.find(';', at);
        if (end == std::string::npos) end = settings.size();
        const std::string item = settings.substr(at, end - at);
        // The size test keeps item[key.size()] in range, and the '=' test demands the whole key:
        // "EXE" does not match "EXENAME=A".
        if (item.size() > key.size() && item.compare(0, key.size(), key) == 0 && item[key.size()] == '=')
            return item.substr(key.size() + 1);
        // After the last item this gives size() + 1, which ends the loop.
        at = end + 1;
    }
    return "";
}

void CreateDesktopObjects(const InstallScript& script)
{
    for (const DesktopSpec& f : script.folders)
        if (!Plat().CreateDesktopFolder(SettingValue(f.settings, "OBJECTID"), f.title))
            Trace("Install: Ordner %s nicht angelegt", f.title.c_str());
    for (const DesktopSpec& e : script.entries)
        if (!Plat().CreateDesktopObject(e.location, e.title, SettingValue(e.settings, "EXENAME"),
                                        SettingValue(e.settings, "PARAMETERS")))
            Trace("Install: Objekt %s nicht angelegt", e.title.c_str());
}

}  // namespace kvd
