// A CUPS scheduler of the test's own, on a socket in a private folder, with
// one PDF printer (cups-pdf); the print system's clients of this process
// talk to it.
#pragma once

#include <cups/cups.h>
#include <pwd.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace kvd {

// The constructor does the whole start-up and the destructor undoes it, so an instance lives
// exactly as long as its scheduler. CUPS_SERVER and cupsSetServer are not tied to an instance: a
// second one in the same process would redirect the first one's clients.
class CupsServer {
public:
    explicit CupsServer(const std::filesystem::path& dir) : dir_(dir)
    {
        namespace fs = std::filesystem;
        // These come first because an ofstream creates a file but not its folder.
        for (const char* d : {"root", "cache", "spool", "state", "log", "run"}) fs::create_directories(dir / d);
        socket_ = (dir / "run" / "cups.sock").string();
        // The temporary stream closes at the end of the statement, so the file is complete before
        // cupsd is started.
        std::ofstream(dir / "root" / "cupsd.conf") << "Listen " << socket_ << "\nLogLevel warn\nWebInterface No\n"
                                                   << "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n";
        std::ofstream(dir / "root" / "cups-files.conf")
            << "ServerRoot " << (dir / "root").string() << "\nCacheDir " << (dir / "cache").string() << "\nStateDir "
            << (dir / "state").string() << "\nRequestRoot " << (dir / "spool").string() << "\nTempDir "
            << (dir / "spool").string() << "\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\n"
            << "ErrorLog " << (dir / "log" / "error_log").string() << "\nSystemGroup root\n";
        // copy_file throws when its target exists, so dir has to be fresh.
        for (const char* f : {"raw.convs", "raw.types"})
            if (fs::exists(std::string("/etc/cups/") + f))
                fs::copy_file(std::string("/etc/cups/") + f, dir / "root" / f);
        fs::permissions(dir / "root", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                          fs::perms::others_read | fs::perms::others_exec);
        // With -f cupsd stays in the foreground, so pid_ is the scheduler itself and can be
        // signalled and waited for.
        pid_ = fork();
        if (pid_ == 0) {
            const std::string conf = (dir / "root" / "cupsd.conf").string(),
                              files = (dir / "root" / "cups-files.conf").string();
            execl("/usr/sbin/cupsd", "cupsd", "-f", "-c", conf.c_str(), "-s", files.c_str(),
                  static_cast<char*>(nullptr));
            // Reached when execl failed; _exit skips the exit handlers the child inherited from
            // the test program.
            _exit(127);
        }
        // The environment reaches child processes; cupsSetServer replaces a server name libcups
        // may already hold in this thread.
        setenv("CUPS_SERVER", socket_.c_str(), 1);
        cupsSetServer(socket_.c_str());
        // The order counts: lpadmin needs a listening scheduler, and the default can be set once
        // the queue exists. -E after -p enables the queue and lets it accept jobs.
        running_ = Accepting() &&
                   Run("lpadmin -p PDF -E -v cups-pdf:/ -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd") == 0 &&
                   Run("lpadmin -d PDF") == 0;
    }
    ~CupsServer()
    {
        // After a failed start pid_ is -1, and kill(-1) would signal every process this user may
        // signal. The wait keeps the scheduler from outliving the object.
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        unsetenv("CUPS_SERVER");
        cupsSetServer(nullptr);
    }
    bool Running() const { return running_; }
    // Every job the scheduler took has ended; a PDF printer's document is then complete.
    static bool JobsDone()
    {
        // A failed query gives -1, which does not count as done. The 0 asks for the jobs of all
        // users.
        cups_job_t* jobs = nullptr;
        const int active = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ACTIVE);
        cupsFreeJobs(active, jobs);
        return active == 0;
    }
    int Run(const std::string& command) const
    {
        return std::system(("CUPS_SERVER='" + socket_ + "' " + command + " >/dev/null 2>&1").c_str());
    }
    // Where cups-pdf puts the documents of this user.
    static std::filesystem::path OutputFolder()
    {
        // The home folder comes from the user database, not from HOME.
        const passwd* pw = getpwuid(getuid());
        return std::filesystem::path(pw ? pw->pw_dir : "/root") / "PDF";
    }
    std::string Log() const
    {
        std::ifstream in(dir_ / "log" / "error_log");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    // The scheduler accepts connections on its socket (the socket's file comes
    // before that); false when it ended first or did not come up in a minute.
    bool Accepting()
    {
        // The zeroed structure and the byte held back keep the path terminated.
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        socket_.copy(address.sun_path, sizeof address.sun_path - 1);
        const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (std::chrono::steady_clock::now() < end) {
            // This also reaps the child, so pid_ is cleared to keep the destructor from signalling
            // a number that may be in use again.
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = -1;
                return false;
            }
            const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            const bool accepted = fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
            if (fd >= 0) close(fd);
            if (accepted) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    std::filesystem::path dir_;
    std::string socket_;
    pid_t pid_ = -1;
    bool running_ = false;
};

}  // namespace kvd
