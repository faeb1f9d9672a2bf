/*
 * Gives each macro test a fresh world and takes it down again. SetUp installs the headless
 * platform, empties a temporary folder, replaces the line and shell hooks with ones that report
 * into shared static state, and then creates the macro objects. Tests drive the recorder or player
 * and afterwards look at the log, the posted commands and the files' bytes. TearDown undoes the
 * globals, because hooks, flags, accesses and the platform pointer outlive a single test.
 * MacroBuilder assembles macro bytes for input or comparison.
 */
#include "tests/automation/MacroFixture.h"

#include <fstream>
#include <iterator>

#include "automation/MacroFile.h"
#include "automation/MacroRecorder.h"
#include "automation/MacroState.h"
#include "line/LineHooks.h"
#include "settings/SystemSettings.h"
#include "settings/Zugaenge.h"

namespace kvd {

std::vector<std::string>& MacroFixture::Log()
{
    // The hook lambdas capture nothing and reach the log through this static, which SetUp has to
    // clear for each test.
    static std::vector<std::string> log;
    return log;
}

int& MacroFixture::ConnectionState()
{
    static int state = LC_DISCONNECTED;
    return state;
}

void MacroFixture::SetUp()
{
    SetPlatform(&plat);
    // The process id keeps test processes that run side by side out of each other's folders.
    dir = std::filesystem::temp_directory_path() / ("kvd-macro-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    Log().clear();
    ConnectionState() = LC_DISCONNECTED;
    // Starting from the hooks in force changes the connection state alone; the others stay as they
    // were.
    LineHooks line = Hooks();
    line.connectionState = [] { return ConnectionState(); };
    SetLineHooks(line);
    MacroHooks hooks;
    hooks.statusMessage = [](int id) { Log().push_back("status " + std::to_string(id)); };
    hooks.statusEvent = [](int e) { Log().push_back("event " + std::to_string(e)); };
    hooks.messageBox = [](int id) { Log().push_back("box " + std::to_string(id)); };
    hooks.loadPicture = [](const std::string& f) { Log().push_back("load " + f); };
    hooks.printGraphic = [](uint8_t o) { Log().push_back("print graphic " + std::to_string(o)); };
    SetMacroHooks(hooks);
    Macro() = MacroFlags{};
    ASSERT_TRUE(CreateMacroObjects());
    Zugaenge().clear();
    Sys().defaultZugang.clear();
}

void MacroFixture::TearDown()
{
    DestroyMacroObjects();
    Macro() = MacroFlags{};
    SetMacroHooks({});
    LineHooks line = Hooks();
    line.connectionState = [] { return static_cast<int>(LC_DISCONNECTED); };
    SetLineHooks(line);
    Zugaenge().clear();
    // The platform is a member and dies with the fixture, so the global pointer must not outlast
    // it.
    SetPlatform(nullptr);
    std::filesystem::remove_all(dir);
}

std::vector<int> MacroFixture::PostedCommands() const
{
    std::vector<int> commands;
    for (const Message& m : plat.queue_)
        if (m.target == TGT_MAIN_FRAME && m.msg == WM_COMMAND) commands.push_back(static_cast<int>(m.p1));
    return commands;
}

std::vector<uint8_t> MacroFixture::Bytes(const std::string& name) const
{
    std::ifstream in(Path(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void MacroFixture::Write(const std::string& name, const std::vector<uint8_t>& bytes) const
{
    std::ofstream(Path(name), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

MacroBuilder& MacroBuilder::Add(uint8_t type, const std::string& text, uint8_t first, uint8_t second)
{
    std::vector<uint8_t> buffer(kMacroFileMax);
    size_t length = 0;
    AppendMacroToken(buffer.data(), length, type, text, first, second);
    // The token is built at the start of a buffer of its own, and just the bytes the append
    // counted are taken over.
    bytes.insert(bytes.end(), buffer.begin(), buffer.begin() + static_cast<long>(length));
    return *this;
}

}  // namespace kvd
