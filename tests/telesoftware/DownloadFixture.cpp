/*
 * Gives a download test its surroundings and takes them away again. Settings, transfer mode and
 * both receivers are globals that outlive a test object, so SetUp puts them back to their start
 * before it opens the line. The line's port handle is the slave end of a pseudo terminal; what a
 * receiver writes there comes out at master, where Sent collects it. Finished files arrive through
 * the report hook in reports.
 */
#include "tests/telesoftware/DownloadFixture.h"

#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "line/LinePort.h"
#include "line/SendTable.h"
#include "pages/TransferMode.h"
#include "settings/SystemSettings.h"
#include "telesoftware/FifReceiver.h"
#include "telesoftware/TswReceiver.h"

namespace kvd {

namespace {

// The hook lambda captures nothing, so it reaches the running test's reports through this pointer,
// which SetUp aims before the hook is set.
std::vector<DownloadReport>* g_reports = nullptr;

}  // namespace

Bytes B(std::initializer_list<int> bytes)
{
    Bytes out;
    for (int b : bytes) out.push_back(static_cast<uint8_t>(b));
    return out;
}

Bytes S(const std::string& text) { return Bytes(text.begin(), text.end()); }

Bytes Cat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

void DownloadTest::SetUp()
{
    SetPlatform(&plat);
    // Process id and test name keep test processes running side by side out of each other's
    // folders. The closing slash is needed because Path only joins strings.
    dir = (std::filesystem::temp_directory_path() / ("kvd-dl-" + std::to_string(getpid()) + "-" +
                                                     ::testing::UnitTest::GetInstance()->current_test_info()->name()))
              .string() +
          "/";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    Sys() = SystemSettings{};
    Sys().tswPath = dir;
    g_transferMode = TRANSFER_NONE;
    ResetTswReceiver();
    ResetFifReceiver();
    LoadSendTableFrom(KVD_TEST_PROGRAM_DIR "IBMTOKVD.TAB");
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    // Without O_NONBLOCK the read in Sent would hang once the line is empty; now it returns -1 and
    // ends the loop.
    fcntl(master, F_SETFL, O_NONBLOCK);
    Line().access.portHandle = slave;
    Line().network = false;
    g_reports = &reports;
    SetDownloadReportHook([](const DownloadReport& r) { g_reports->push_back(r); });
}

void DownloadTest::TearDown()
{
    SetDownloadReportHook(nullptr);
    ResetTswReceiver();
    ResetFifReceiver();
    Line().access.portHandle = 0;
    close(master);
    close(slave);
    std::filesystem::remove_all(dir);
    SetPlatform(nullptr);
}

Bytes DownloadTest::ReadFile(const std::string& name) const
{
    std::ifstream in(Path(name), std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void DownloadTest::WriteFile(const std::string& name, const Bytes& bytes) const
{
    std::ofstream(Path(name), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

bool DownloadTest::Exists(const std::string& name) const { return std::filesystem::exists(Path(name)); }

Bytes DownloadTest::Sent()
{
    Bytes out;
    uint8_t buffer[256];
    for (ssize_t n; (n = read(master, buffer, sizeof buffer)) > 0;) out.insert(out.end(), buffer, buffer + n);
    return out;
}

HeadlessDialog* DownloadTest::Dialog()
{
    for (auto& [handle, dialog] : plat.modeless)
        if (dialog->templateId == 110) return dialog.get();
    return nullptr;
}

}  // namespace kvd
