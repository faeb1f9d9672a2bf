/*
 * Turns text into keystrokes on the line in a single pass that sends a character, leaves it out or
 * makes a pause of it; a file is read completely, and converted to Latin-1 if needed, before its
 * first key goes out.
 */
#include "pages/SendFile.h"

#include <cstdio>

#include "common/platform/Platform.h"
#include "common/text/Latin1Text.h"
#include "line/ModemString.h"
#include "line/SendCode.h"

namespace kvd {

void SendKeyText(std::string_view text)
{
    const size_t n = text.size();
    for (size_t i = 0; i < n && text[i] != 0;) {
        const char c = text[i];
        if (c == '\n') {
            ++i;
        } else if (c == '\\') {
            const Escape e = BackslashEscape(text, i, n);
            SendRawByte(e.byte);
            Plat().Sleep(kSendFileEscapePauseMs);
            i += e.used;
        } else if (c == '~') {
            Plat().Sleep(kSendFileTildePauseMs);
            ++i;
        } else {
            SendCode(static_cast<uint8_t>(c));
            // Messages are handled between keys, so their handlers can run while the text is only
            // partly sent.
            Plat().PumpMessages();
            ++i;
        }
    }
}

namespace {

// The whole file, or false when it cannot be read.
bool ReadWholeFile(const std::string& fileName, std::string& bytes)
{
    std::FILE* f = std::fopen(fileName.c_str(), "rb");
    if (!f) return false;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
    // fread returns 0 both at the end and on an error; ferror tells them apart and must be asked
    // before fclose.
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    return !failed;
}

}  // namespace

int DEC_SendFile(const std::string& fileName)
{
    std::string bytes;
    if (!ReadWholeFile(fileName, bytes) || bytes.empty()) return 0;
    // The keys are ISO 8859-1; a text written by an editor of this system is UTF-8.
    SendKeyText(IsUtf8BeyondAscii(bytes) ? Latin1FromUtf8(bytes) : bytes);
    return 1;
}

}  // namespace kvd
