#include "common/platform/DesktopLauncher.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

namespace kvd {

namespace {

bool Plain(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'; }

// Launchers can carry newline, tab and carriage return as escapes, no other
// control character.
bool Representable(const std::string& text)
{
    for (char c : text) {
        const auto u = uint8_t(c);
        if ((u < 0x20 && c != '\n' && c != '\t' && c != '\r') || u == 0x7F) return false;
    }
    return true;
}

// One file name per title and one title per file name: letters, digits and
// '-' stand for themselves, every other byte is '_' and two hex digits.
std::string LauncherFileName(const std::string& title)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string name;
    for (char c : title) {
        if (Plain(c)) {
            name += c;
            continue;
        }
        const auto u = uint8_t(c);
        name += '_';
        name += kHex[u >> 4];
        name += kHex[u & 0x0F];
    }
    return name + ".desktop";
}

// The escapes of a string value; a leading blank would otherwise be dropped.
std::string EscapeValue(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        switch (text[i]) {
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        case ' ': out += i == 0 ? "\\s" : " "; break;
        default: out += text[i]; break;
        }
    }
    return out;
}

// One argument of an Exec line: always quoted, so that blanks and reserved
// characters stay inside it, and '%' doubled, so that it is no field code.
std::string QuoteArgument(const std::string& argument)
{
    std::string out = "\"";
    for (char c : argument) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') out += '\\';
        if (c == '%') out += '%';
        out += c;
    }
    return out + "\"";
}

std::string LauncherText(const std::string& title, const std::string& program, const std::string& parameter)
{
    std::string exec = QuoteArgument(program);
    if (!parameter.empty()) exec += " " + QuoteArgument(parameter);
    return "[Desktop Entry]\nType=Application\nName=" + EscapeValue(title) + "\nExec=" + EscapeValue(exec) +
           "\nTerminal=false\n";
}

std::string DataHome()
{
    const char* xdg = getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return xdg;
    const char* home = getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.local/share";
    return "";
}

// Writes beside the target and renames over it, so that a launcher is always
// either the old one or the new one.
bool WriteReplacing(const std::filesystem::path& target, const std::string& text)
{
    std::string temp = (target.parent_path() / ".launcher-XXXXXX").string();
    const int fd = mkstemp(temp.data());
    if (fd < 0) return false;
    bool ok = fchmod(fd, 0644) == 0 && write(fd, text.data(), text.size()) == ssize_t(text.size());
    ok = close(fd) == 0 && ok;
    ok = ok && std::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) unlink(temp.c_str());
    return ok;
}

}  // namespace

std::string DesktopFolderPath(const std::string& folderId)
{
    std::string name;
    for (char c : folderId)
        if (Plain(c) || c == '_') name += c;
    const std::string home = DataHome();
    if (name.empty() || home.empty()) return "";
    if (name == "WP_DESKTOP") return home + "/applications";
    return home + "/korvel/" + name;
}

namespace {

std::string MadeFolder(const std::string& folderId)
{
    const std::string folder = DesktopFolderPath(folderId);
    if (folder.empty()) return "";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return error ? "" : folder;
}

}  // namespace

bool WriteDesktopLauncher(const std::string& folderId, const std::string& title, const std::string& program,
                          const std::string& parameter)
{
    if (title.empty() || !Representable(title) || !Representable(program) || !Representable(parameter)) return false;
    const std::string folder = MadeFolder(folderId);
    if (folder.empty()) return false;
    return WriteReplacing(std::filesystem::path(folder) / LauncherFileName(title),
                          LauncherText(title, program, parameter));
}

bool WriteDesktopFolder(const std::string& folderId, const std::string& title)
{
    if (title.empty() || !Representable(title)) return false;
    const std::string folder = MadeFolder(folderId);
    if (folder.empty()) return false;
    return WriteReplacing(std::filesystem::path(folder) / ".directory",
                          "[Desktop Entry]\nType=Directory\nName=" + EscapeValue(title) + "\n");
}

}  // namespace kvd
