// kvd itself as a process of the test: a program directory copied from the
// build, a user profile naming it, an access to the simulator, and kvd started
// with a file to open under Qt's offscreen platform.
#pragma once

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "common/platform/HeadlessPlatform.h"
#include "common/profile/ProfileFile.h"
#include "settings/SystemSettings.h"
#include "settings/Zugaenge.h"
#include "tests/support/SimulatorAccess.h"

namespace kvd {

namespace fs = std::filesystem;

struct KvdProcessFixture : ::testing::Test {
    fs::path home;
    std::string prog;

    void SetUp() override
    {
        home = fs::temp_directory_path() / ("kvd-rexx-" + std::to_string(getpid()));
        fs::remove_all(home);
        prog = (home / "KORVEL").string() + "/";
        fs::create_directories(prog);
        fs::copy(KVD_BUILT_PROGRAM_DIR, prog, fs::copy_options::recursive);
        fs::remove(prog + "KORVEL.INI");
        std::ofstream(prog + "KORVEL.INI") << "[System]\r\n";
        fs::create_directories(home / "config" / "korvel");
        std::ofstream(home / "config" / "korvel" / "profile.ini")
            << "[KORVEL]\nKORVELDIR=" << prog << "\nKORVELINI=" << prog << "KORVEL.INI\n";
        fs::create_directories(home / "runtime");
        fs::permissions(home / "runtime", fs::perms::owner_all);
    }
    void TearDown() override { fs::remove_all(home); }

    // The access file and the settings, as kvd-access would write them.
    void WriteAccess(const std::string& port)
    {
        HeadlessPlatform plat;
        SetPlatform(&plat);
        Sys().programDir = prog;
        Sys().iniFile = prog + "KORVEL.INI";
        test::UseSimulatorAccess(port);
        ASSERT_EQ(SaveZugaenge(), 1);
        ProfileWriteString("Zugang", "DefaultZugang", "Simulator", Sys().iniFile.c_str());
        ProfileFlushAll();
        Zugaenge().clear();
        SetPlatform(nullptr);
    }

    // Runs kvd with the program as its argument; its exit status, or -1 when it did not end.
    int RunKvd(const std::string& program, int timeoutMs = 90000)
    {
        return WaitForEnd(StartKvd(program), std::chrono::milliseconds(timeoutMs));
    }

    // Sends the signal and waits up to a minute for kvd to end; its exit
    // status, or -1 when it did not end (it is killed then).
    static int EndKvd(pid_t pid, int signal)
    {
        kill(pid, signal);
        return WaitForEnd(pid, std::chrono::minutes(1));
    }

    // kvd's exit status once it has ended, or -1 when it is still running
    // after the limit (it is killed then).
    static int WaitForEnd(pid_t pid, std::chrono::steady_clock::duration limit)
    {
        const auto end = std::chrono::steady_clock::now() + limit;
        int status = 0;
        while (waitpid(pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > end) {
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                return -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
    }
    // What kvd writes into its settings file only when it shuts down in order.
    bool SettingsSavedAtShutdown() const
    {
        std::ifstream in(prog + "KORVEL.INI");
        return std::string(std::istreambuf_iterator<char>(in), {}).find("VerbDataAutoSave") != std::string::npos;
    }

    // Starts kvd with the program as its argument, under the offscreen platform
    // and this home; its error output goes to errors when that is given.
    pid_t StartKvd(const std::string& program, const fs::path& errors = {})
    {
        const pid_t pid = fork();
        if (pid == 0) {
            if (!errors.empty()) freopen(errors.c_str(), "w", stderr);
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
            setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
            setenv("XDG_RUNTIME_DIR", (home / "runtime").c_str(), 1);
            setenv("HOME", home.c_str(), 1);
            execl(KVD_BINARY, KVD_BINARY, program.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        return pid;
    }

    std::string Read(const std::string& name) const
    {
        std::ifstream in(home / name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

}  // namespace kvd
