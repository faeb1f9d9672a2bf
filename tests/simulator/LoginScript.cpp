/*
 * Walks a fixed table of four login fields, reading a page before typing each one and returning
 * the page after the last.
 */
#include "tests/simulator/LoginScript.h"

namespace kvd::test {

std::string ReadPage(PeerLine& line)
{
    return line.ReadUntil([](const std::string& text) { return EndsWith(text, "\x1a"); });
}

std::string LogIn(PeerLine& line, const LoginKeys& keys)
{
    struct Field {
        int row, column;
        const std::string& keys;
    };
    const Field fields[] = {
        {20, 22, keys.kennung}, {18, 20, keys.teilnehmer}, {18, 33, keys.mitbenutzer}, {20, 20, keys.kennwort}};
    for (const Field& field : fields) {
        // A time-out ends here too, since the partial text lacks the prompt.
        if (!EndsWith(ReadPage(line), PromptAt(field.row, field.column))) return {};
        line.Send(field.keys);
    }
    return ReadPage(line);
}

}  // namespace kvd::test
