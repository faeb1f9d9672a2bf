// Runs the real kvd-sim as a child process and talks to it as the terminal would.
#pragma once

#include <sys/types.h>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kvd::test {

// kvd-sim with the given options plus a log file of its own; stopped with SIGTERM when destroyed.
class SimProcess {
public:
    explicit SimProcess(std::vector<std::string> arguments);
    ~SimProcess();
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;

    bool Ready() const { return !address_.empty(); }
    // The pty device or "127.0.0.1:PORT" from the READY line.
    const std::string& Address() const { return address_; }
    const std::string& LinkFile() const { return linkFile_; }
    std::string Log() const;
    // Waits for the log to hold text; false after the timeout.
    bool WaitForLog(std::string_view text, int timeoutMs = 5000) const;
    // Waits for the process to end by itself; returns its exit status or -1.
    int WaitForExit(int timeoutMs);
    // Runs kvd-sim to its end with these arguments, for option errors; returns the exit status.
    static int RunToExit(const std::vector<std::string>& arguments);

private:
    pid_t pid_ = -1;
    std::string directory_;
    std::string logFile_;
    std::string linkFile_;
    std::string address_;
};

// Options for a pty modem with short delays; the link file lies in the process's own folder.
std::vector<std::string> PtyOptions(std::vector<std::string> more = {});
std::vector<std::string> TcpOptions(std::vector<std::string> more = {});

// The terminal's end of the line: the pty slave or a TCP connection.
class PeerLine {
public:
    static PeerLine OpenPty(const std::string& device);
    static PeerLine ConnectTcp(const std::string& address);
    PeerLine(PeerLine&& other) noexcept;
    ~PeerLine();

    bool IsOpen() const { return fd_ >= 0; }
    void Send(std::string_view bytes);
    // Everything that arrives within timeoutMs of the last arrival.
    std::string ReadQuiet(int quietMs = 150);
    // Reads until done(received so far) holds or timeoutMs pass; returns what was read.
    std::string ReadUntil(const std::function<bool(const std::string&)>& done, int timeoutMs = 5000);
    std::string ReadUntilText(std::string_view text, int timeoutMs = 5000);
    // True once the far end has closed the line.
    bool Closed() const { return closed_; }
    void Close();

private:
    explicit PeerLine(int fd) : fd_(fd) {}
    // One read of what is there within timeoutMs; empty when nothing came.
    std::string ReadSome(int timeoutMs);
    int fd_ = -1;
    bool closed_ = false;
};

// The bytes of a cursor addressing to row, column (both from 0), a shown cursor and a page end:
// how every page that waits for input ends.
std::string PromptAt(int row, int column);
bool EndsWith(std::string_view text, std::string_view end);

}  // namespace kvd::test
