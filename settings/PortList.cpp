/*
 * Collects port names in two passes: first the values from the settings file in key order, then
 * the device files found in a directory, filtered by name and hardware and sorted by number. A
 * name already in the list is skipped, so a port that the settings name keeps its earlier place.
 */
#include "settings/PortList.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "common/profile/ProfileFile.h"
#include "settings/SystemSettings.h"

namespace kvd {

namespace {

constexpr int kPortKeys = 16;
constexpr const char* kDevicePrefixes[] = {"ttyS", "ttyUSB", "ttyACM"};

bool SerialName(const std::string& name)
{
    for (const char* prefix : kDevicePrefixes) {
        const std::string_view p(prefix);
        // The strict size test rejects a bare ttyS: at least one digit must follow the prefix, and
        // nothing but digits.
        if (name.size() > p.size() && name.starts_with(p) &&
            std::all_of(name.begin() + static_cast<long>(p.size()), name.end(), ::isdigit))
            return true;
    }
    return false;
}

// The on-board UART driver registers every possible ttyS port; one without
// hardware says type 0.
bool RealPort(const std::string& name, const std::string& sysDir)
{
    if (!name.starts_with("ttyS")) return true;
    std::ifstream type(sysDir + name + "/type");
    int value = 1;
    // Only a type that reads as 0 rules a port out; a missing or unreadable file leaves it in.
    return !(type >> value) || value != 0;
}

// ttyS2 before ttyS10.
bool NaturalLess(const std::string& a, const std::string& b)
{
    const size_t da = a.find_first_of("0123456789"), db = b.find_first_of("0123456789");
    const std::string pa = a.substr(0, da), pb = b.substr(0, db);
    if (pa != pb) return pa < pb;
    return std::stol(a.substr(da)) < std::stol(b.substr(db));
}

std::vector<std::string> SerialDevices(const std::string& devDir, const std::string& sysDir)
{
    std::vector<std::string> names;
    std::error_code error;
    // With the error code, a directory that cannot be opened gives an empty loop instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(devDir, error)) {
        const std::string name = entry.path().filename().string();
        if (SerialName(name) && RealPort(name, sysDir)) names.push_back(name);
    }
    // Sorted while the names are bare: NaturalLess looks for the first digit, and one in devDir
    // would mislead it.
    std::sort(names.begin(), names.end(), NaturalLess);
    for (std::string& n : names) n = devDir + n;
    return names;
}

}  // namespace

std::vector<std::string> PortChoices(const std::string& devDir, const std::string& sysDir)
{
    std::vector<std::string> ports;
    for (int n = 0; n < kPortKeys; ++n) {
        const std::string key = "PortName" + std::to_string(n);
        std::string value = ProfileReadText("System", key.c_str(), "", 99, Sys().iniFile);
        if (!value.empty() && std::find(ports.begin(), ports.end(), value) == ports.end()) ports.push_back(value);
    }
    for (std::string& device : SerialDevices(devDir, sysDir))
        if (std::find(ports.begin(), ports.end(), device) == ports.end()) ports.push_back(std::move(device));
    return ports;
}

}  // namespace kvd
