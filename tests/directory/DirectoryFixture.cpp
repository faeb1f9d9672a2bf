/*
 * Runs the page directory code in a temporary directory, with its dialogs, macros and events
 * replaced by hooks that record each call in one shared log. The line is one end of a socket pair,
 * and the test reads at the other end what was sent. SetUp points the global settings, hooks and
 * line at the fixture, and TearDown undoes the hooks and the line and removes the directory. A
 * test queues its answers to file and entry dialogs before it runs the code that asks.
 */
#include "tests/directory/DirectoryFixture.h"

#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "decoder/DecoderScreen.h"
#include "line/LinePort.h"
#include "line/SendTable.h"
#include "pages/PageEntryDialog.h"
#include "settings/SystemSettings.h"

namespace kvd {

HookLog& Hooked()
{
    static HookLog log;
    return log;
}

namespace {

PageDirectoryHooks RecordingHooks()
{
    PageDirectoryHooks h;
    h.messageById = [](int id, int, bool) {
        Hooked().messages.push_back(id);
        return int(MBID_CANCEL);
    };
    h.fileDialog = [](int, int, std::string& mask, std::string& result) {
        Hooked().fileMasks.push_back(mask);
        // With no answer queued, or an empty one, the dialog returns 0 as if no file was chosen;
        // an empty answer is still taken off the queue.
        if (Hooked().fileAnswers.empty()) return 0;
        result = Hooked().fileAnswers.front();
        Hooked().fileAnswers.pop_front();
        return result.empty() ? 0 : 1;
    };
    h.statusEvent = [](int e) { Hooked().events.push_back(e); };
    h.runRexx = [](const std::string& p) { Hooked().rexx.push_back(p); };
    h.loadMacro = [](const std::string& m) {
        Hooked().macros.push_back(m);
        return Hooked().macroLoads;
    };
    h.setMacroFollowUp = [](const std::string& keys) { Hooked().followUps.push_back(keys); };
    return h;
}

}  // namespace

void DirectoryTest::SetUp()
{
    SetPlatform(&plat);
    InitDecoder();
    Hooked() = HookLog{};
    SetPageDirectoryHooks(RecordingHooks());
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process's number keeps two test runs on one machine (two checkouts) apart.
    dir = ::testing::TempDir() + "kvd_directory_" + std::to_string(getpid()) + "_" + info->test_suite_name() + "_" +
          info->name() + "/";
    // Clears what an aborted run with the same process number may have left behind.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    Sys().programDir = dir;
    Sys().iniFile = dir + "KORVEL.INI";
    LoadSendTableFrom(KVD_TEST_PROGRAM_DIR "IBMTOKVD.TAB");
    int fds[2];
    // Both ends are non-blocking, which lets Sent read until nothing is left instead of waiting
    // for more.
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, fds), 0);
    Line().access.portHandle = uint32_t(fds[0]);
    Line().network = true;
    peer = fds[1];
}

void DirectoryTest::TearDown()
{
    // The code's end of the pair is known only through the line's handle, so it is closed before
    // the handle is set to 0.
    close(int(Line().access.portHandle));
    Line().access.portHandle = 0;
    Line().network = false;
    close(peer);
    SetPageDirectoryHooks(PageDirectoryHooks{});
    g_ignoreComboboxChange = false;
    SetPlatform(nullptr);
    std::filesystem::remove_all(dir);
}

std::string DirectoryTest::ReadFile(const std::string& name) const
{
    std::ifstream in(Path(name), std::ios::binary);
    // A missing file reads as an empty string, so a test cannot tell it from an empty file this
    // way.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void DirectoryTest::WriteFile(const std::string& name, const std::string& bytes) const
{
    std::ofstream(Path(name), std::ios::binary) << bytes;
}

void DirectoryTest::WriteDirectoryOf(const std::vector<PageEntry>& entries) const
{
    // Entries lie one after another at a fixed size, and the buffer starts out as zeros.
    DirectoryBytes bytes(entries.size() * kPageEntrySize, 0);
    for (size_t i = 0; i < entries.size(); ++i) StorePageEntry(bytes, i, entries[i]);
    WriteFile("SEITEN.DAT", std::string(bytes.begin(), bytes.end()));
}

std::vector<std::string> DirectoryTest::Names() const
{
    DirectoryBytes bytes;
    // A failed read is reported but does not stop the test; the names then come from whatever the
    // buffer holds.
    EXPECT_EQ(ReadDirectory(bytes), DIR_OK);
    return PageEntryNames(bytes);
}

std::string DirectoryTest::Sent() const
{
    std::string out;
    char buf[256];
    // Reading takes the bytes out of the socket, so a second call returns only what was sent since
    // the first.
    for (ssize_t n; (n = read(peer, buf, sizeof buf)) > 0;) out.append(buf, size_t(n));
    return out;
}

void DirectoryTest::AnswerEntryDialog(const std::string& name, const std::string& number, bool ok)
{
    // The script runs later, when the dialog opens, so it keeps copies of the arguments. Scripts
    // are added at the end, so each call prepares one more dialog.
    plat.dialogScripts[169].push_back([=](HeadlessDialog& d) {
        d.SetControlText(ENTRYDLG_NAME, name);
        d.SetControlText(ENTRYDLG_NUMBER, number);
        d.Press(ok ? 1 : 2);
    });
}

}  // namespace kvd
