/*
 * Reads and changes a per-user file of [section] and key=value lines, keeping no copy between
 * calls. Queries and writes both parse the whole file into lines tagged with their section and
 * key. A write edits that list and sends every line back through an atomic replace, so comments
 * and unknown lines survive as they were stored.
 */
#include "common/platform/UserProfile.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "common/platform/RegularFile.h"
#include "common/profile/AtomicFile.h"

namespace kvd {

namespace {

struct ProfileLine {
    std::string app;   // section the line belongs to
    std::string key;   // empty for a section header or a line of another shape
    std::string text;  // the line as stored
};

// False for a file that is no profile: not a regular file, or far larger than
// the few lines a profile holds, so that it is neither read whole into memory
// nor replaced by a write.
bool ReadLines(const std::string& path, std::vector<ProfileLine>& lines)
{
    lines.clear();
    const int fd = OpenRegularFile(path);
    // A missing file counts as an empty profile, so a first write can create it; any other failure
    // to open stops the caller.
    if (fd < 0) return errno == ENOENT;
    struct stat st {};
    const bool small = fstat(fd, &st) == 0 && static_cast<size_t>(st.st_size) <= kUserProfileMax;
    close(fd);
    if (!small) return false;
    std::ifstream in(path, std::ios::binary);
    std::string line, app;
    while (std::getline(in, line)) {
        ProfileLine entry{app, "", line};
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            app = line.substr(1, line.size() - 2);
            entry.app = app;
        } else if (auto eq = line.find('='); eq != std::string::npos) {
            // The first "=" splits the line: "a=b=c" has key "a" and value "b=c".
            entry.key = line.substr(0, eq);
        }
        lines.push_back(entry);
    }
    return true;
}

bool WriteInFolder(const std::string& path, const std::string& content)
{
    std::error_code ec;
    // The replacement is first written beside the target, so its folder must exist; an error here
    // is left to show as a failed write.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    return WriteFileAtomically(path, content);
}

}  // namespace

std::string DefaultUserProfilePath()
{
    std::string base;
    // An empty variable counts as unset; with neither set, the path is relative to the current
    // folder.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::string(home) + "/.config";
    else
        base = ".";
    return base + "/korvel/profile.ini";
}

std::string UserProfileQuery(const std::string& path, const std::string& app, const std::string& key,
                             const std::string& def)
{
    std::vector<ProfileLine> lines;
    if (!ReadLines(path, lines)) return def;
    for (const ProfileLine& line : lines)
        if (line.app == app && line.key == key) return line.text.substr(key.size() + 1);
    return def;
}

bool UserProfileEntryAllowed(const std::string& app, const std::string& key, const std::string& value)
{
    // A key "a=b" with value "c" would be read back as key "a" with value "b=c".
    return app.find_first_of("[]\r\n") == std::string::npos && key.find_first_of("=\r\n") == std::string::npos &&
           !key.empty() && value.find_first_of("\r\n") == std::string::npos;
}

bool UserProfileWrite(const std::string& path, const std::string& app, const std::string& key, const std::string& value)
{
    std::vector<ProfileLine> lines;
    if (!UserProfileEntryAllowed(app, key, value) || !ReadLines(path, lines)) return false;
    std::string assignment = key + "=" + value;
    bool written = false;
    size_t lastOfApp = std::string::npos;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].app != app) continue;
        lastOfApp = i;
        // Every duplicate of the key is changed, while a query returns the first.
        if (lines[i].key == key) {
            lines[i].text = assignment;
            written = true;
        }
    }
    if (!written) {
        if (lastOfApp == std::string::npos) {
            lines.push_back({app, "", "[" + app + "]"});
            lines.push_back({app, key, assignment});
        } else {
            // With [a], x=1, [b], a new key of a goes in at index 2, before [b].
            lines.insert(lines.begin() + static_cast<long>(lastOfApp) + 1, {app, key, assignment});
        }
    }
    std::ostringstream out;
    for (const ProfileLine& line : lines) out << line.text << '\n';
    return WriteInFolder(path, out.str());
}

}  // namespace kvd
