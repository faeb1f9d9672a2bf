// A CUPS scheduler of the test's own, on a socket in a private folder, with
// one PDF printer (cups-pdf); the print system's clients of this process
// talk to it.
#pragma once

#include <cups/cups.h>
#include <pwd.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace kvd {

class CupsServer {
public:
    explicit CupsServer(const std::filesystem::path& dir) : dir_(dir)
    {
        namespace fs = std::filesystem;
        for (const char* d : {"root", "cache", "spool", "state", "log", "run"}) fs::create_directories(dir / d);
        socket_ = (dir / "run" / "cups.sock").string();
        std::ofstream(dir / "root" / "cupsd.conf") << "Listen " << socket_ << "\nLogLevel warn\nWebInterface No\n"
                                                   << "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n";
        std::ofstream(dir / "root" / "cups-files.conf")
            << "ServerRoot " << (dir / "root").string() << "\nCacheDir " << (dir / "cache").string() << "\nStateDir "
            << (dir / "state").string() << "\nRequestRoot " << (dir / "spool").string() << "\nTempDir "
            << (dir / "spool").string() << "\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\n"
            << "ErrorLog " << (dir / "log" / "error_log").string() << "\nSystemGroup root\n";
        for (const char* f : {"raw.convs", "raw.types"})
            if (fs::exists(std::string("/etc/cups/") + f))
                fs::copy_file(std::string("/etc/cups/") + f, dir / "root" / f);
        fs::permissions(dir / "root", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                          fs::perms::others_read | fs::perms::others_exec);
        pid_ = fork();
        if (pid_ == 0) {
            const std::string conf = (dir / "root" / "cupsd.conf").string(),
                              files = (dir / "root" / "cups-files.conf").string();
            execl("/usr/sbin/cupsd", "cupsd", "-f", "-c", conf.c_str(), "-s", files.c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        setenv("CUPS_SERVER", socket_.c_str(), 1);
        cupsSetServer(socket_.c_str());
        for (int i = 0; i < 200 && !fs::exists(socket_); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        running_ = fs::exists(socket_) &&
                   Run("lpadmin -p PDF -E -v cups-pdf:/ -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd") == 0 &&
                   Run("lpadmin -d PDF") == 0;
    }
    ~CupsServer()
    {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        unsetenv("CUPS_SERVER");
        cupsSetServer(nullptr);
    }
    bool Running() const { return running_; }
    int Run(const std::string& command) const
    {
        return std::system(("CUPS_SERVER='" + socket_ + "' " + command + " >/dev/null 2>&1").c_str());
    }
    // Where cups-pdf puts the documents of this user.
    static std::filesystem::path OutputFolder()
    {
        const passwd* pw = getpwuid(getuid());
        return std::filesystem::path(pw ? pw->pw_dir : "/root") / "PDF";
    }
    std::string Log() const
    {
        std::ifstream in(dir_ / "log" / "error_log");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    std::filesystem::path dir_;
    std::string socket_;
    pid_t pid_ = -1;
    bool running_ = false;
};

}  // namespace kvd
