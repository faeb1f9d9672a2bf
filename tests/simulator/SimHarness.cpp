/*
 * Starts the simulator as a child process, learns its address from the READY line on its stdout,
 * and follows it afterwards through its log file. A PeerLine then opens that pty or TCP address
 * and exchanges raw bytes with it. Reads are built on one polled read, so waiting stays bounded by
 * time-outs, while failures show as empty text, a closed flag or a descriptor of -1 rather than as
 * exceptions.
 */
#include "tests/simulator/SimHarness.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace kvd::test {

namespace {

using Clock = std::chrono::steady_clock;

int MillisecondsSince(Clock::time_point start)
{
    return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

pid_t Spawn(const std::vector<std::string>& arguments, int stdoutFd, int stderrFd = STDERR_FILENO)
{
    const pid_t pid = fork();
    // The parent leaves here with the child's pid, or with -1 when fork failed; the rest runs in
    // the child.
    if (pid != 0) return pid;
    dup2(stdoutFd, STDOUT_FILENO);
    dup2(stderrFd, STDERR_FILENO);
    std::vector<char*> argv;
    static std::string program = KVD_SIM_BINARY;
    argv.push_back(program.data());
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    // Reached only when execv failed. _exit skips the exit handlers and stdio buffers copied from
    // the test process, and 127 becomes the status the parent sees.
    _exit(127);
}

// The READY line: "READY pty /dev/pts/N" or "READY tcp 127.0.0.1:PORT".
std::string ReadReadyLine(int fd)
{
    std::string text;
    const auto start = Clock::now();
    while (text.find('\n') == std::string::npos && MillisecondsSince(start) < 5000) {
        pollfd entry = {fd, POLLIN, 0};
        // Polling in slices of 100 ms lets the loop check its 5 s limit even when the child prints
        // nothing.
        if (poll(&entry, 1, 100) <= 0) continue;
        char buffer[256];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) break;
        text.append(buffer, static_cast<size_t>(n));
    }
    const size_t space = text.rfind(' ', text.find('\n'));
    if (text.rfind("READY ", 0) != 0 || space == std::string::npos) return {};
    return text.substr(space + 1, text.find('\n') - space - 1);
}

std::string TemporaryDirectory()
{
    // A writable array, since mkdtemp replaces the X's in place.
    char pattern[] = "/tmp/kvd-sim-test-XXXXXX";
    return mkdtemp(pattern) ? pattern : "/tmp";
}

}  // namespace

SimProcess::SimProcess(std::vector<std::string> arguments) : directory_(TemporaryDirectory())
{
    logFile_ = directory_ + "/sim.log";
    // Only a caller that passes "@LINK" gets a link file; otherwise linkFile_ stays empty and the
    // destructor has none to remove.
    for (std::string& a : arguments)
        if (a == "@LINK") a = linkFile_ = directory_ + "/modem";
    arguments.push_back("--log");
    arguments.push_back(logFile_);
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return;
    pid_ = Spawn(arguments, pipeFds[1]);
    // The parent must give up its write end before reading, or a child that dies early would not
    // show as end of file.
    close(pipeFds[1]);
    address_ = ReadReadyLine(pipeFds[0]);
    close(pipeFds[0]);
}

SimProcess::~SimProcess()
{
    // A pid of -1 means no child is left to stop; passing it to kill would signal every process
    // the user may reach.
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        // Waits without a limit, so that the child is gone before its files are removed; rmdir
        // needs an empty directory.
        waitpid(pid_, nullptr, 0);
    }
    std::remove(logFile_.c_str());
    if (!linkFile_.empty()) unlink(linkFile_.c_str());
    rmdir(directory_.c_str());
}

std::string SimProcess::Log() const
{
    std::ifstream file(logFile_);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Searches the whole log each time, so text logged before the call counts as well. To detect a
// repeated event, wait for text that differs, such as a dial number.
bool SimProcess::WaitForLog(std::string_view text, int timeoutMs) const
{
    const auto start = Clock::now();
    while (Log().find(text) == std::string::npos) {
        if (MillisecondsSince(start) > timeoutMs) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

int SimProcess::WaitForExit(int timeoutMs)
{
    const auto start = Clock::now();
    while (MillisecondsSince(start) < timeoutMs) {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            // The child is reaped and its pid may be reused, so the destructor must not signal it.
            pid_ = -1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return -1;
}

// Blocks until the child ends, with its output discarded. Death by a signal gives -1.
int SimProcess::RunToExit(const std::vector<std::string>& arguments)
{
    const int devNull = open("/dev/null", O_WRONLY);
    const pid_t pid = Spawn(arguments, devNull, devNull);
    close(devNull);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::string> PtyOptions(std::vector<std::string> more)
{
    std::vector<std::string> options = {"--pty",   "@LINK", "--dial-delay",  "20",
                                        "--guard", "100",   "--ack-timeout", "300"};
    // The caller's options come last, so one given again stands after its default on the command
    // line.
    options.insert(options.end(), more.begin(), more.end());
    return options;
}

std::vector<std::string> TcpOptions(std::vector<std::string> more)
{
    // The tests take the actual port from the READY line, not from this 0.
    std::vector<std::string> options = {"--tcp", "0", "--ack-timeout", "300"};
    options.insert(options.end(), more.begin(), more.end());
    return options;
}

PeerLine PeerLine::OpenPty(const std::string& device)
{
    // O_NOCTTY keeps the pty from becoming the test's controlling terminal. Raw mode then stops
    // the tty layer from echoing, translating carriage returns or holding bytes back until a line
    // is complete.
    const int fd = open(device.c_str(), O_RDWR | O_NOCTTY);
    if (fd >= 0) {
        termios raw = {};
        tcgetattr(fd, &raw);
        cfmakeraw(&raw);
        tcsetattr(fd, TCSANOW, &raw);
    }
    return PeerLine(fd);
}

PeerLine PeerLine::ConnectTcp(const std::string& address)
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in target = {};
    target.sin_family = AF_INET;
    target.sin_port = htons(static_cast<std::uint16_t>(std::atoi(address.substr(address.find(':') + 1).c_str())));
    inet_pton(AF_INET, address.substr(0, address.find(':')).c_str(), &target.sin_addr);
    if (connect(fd, reinterpret_cast<sockaddr*>(&target), sizeof target) != 0) {
        close(fd);
        return PeerLine(-1);
    }
    return PeerLine(fd);
}

// The source gives up its descriptor, so that its destructor does not close the line under the new
// owner.
PeerLine::PeerLine(PeerLine&& other) noexcept : fd_(other.fd_), closed_(other.closed_) { other.fd_ = -1; }

PeerLine::~PeerLine() { Close(); }

// May be called repeatedly. closed_ is left alone, as it records only what reading found out about
// the far end.
void PeerLine::Close()
{
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
}

void PeerLine::Send(std::string_view bytes)
{
    while (!bytes.empty()) {
        // One write may take only part of the bytes, so the loop sends the rest; an error drops
        // what remains without a report.
        const ssize_t n = write(fd_, bytes.data(), bytes.size());
        if (n <= 0) return;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
}

std::string PeerLine::ReadSome(int timeoutMs)
{
    if (closed_ || fd_ < 0) return {};
    pollfd entry = {fd_, POLLIN, 0};
    if (poll(&entry, 1, timeoutMs) <= 0) return {};
    char buffer[4096];
    const ssize_t n = read(fd_, buffer, sizeof buffer);
    if (n <= 0) {
        // Empty text alone can also mean a time-out; closed_ tells the two apart. End of file sets
        // it, as does an error other than EAGAIN.
        closed_ = n == 0 || errno != EAGAIN;
        return {};
    }
    return std::string(buffer, static_cast<size_t>(n));
}

// The quiet time starts anew with each piece, so a line that keeps sending has no overall limit
// here.
std::string PeerLine::ReadQuiet(int quietMs)
{
    std::string text;
    for (std::string piece = ReadSome(quietMs); !piece.empty(); piece = ReadSome(quietMs)) text += piece;
    return text;
}

// Tests done() before the first read, and after a time-out returns the partial text, so callers
// must check the result. Bytes that arrived behind the match are included.
std::string PeerLine::ReadUntil(const std::function<bool(const std::string&)>& done, int timeoutMs)
{
    std::string text;
    const auto start = Clock::now();
    while (!done(text) && !closed_ && MillisecondsSince(start) < timeoutMs) text += ReadSome(50);
    return text;
}

std::string PeerLine::ReadUntilText(std::string_view wanted, int timeoutMs)
{
    return ReadUntil([wanted](const std::string& text) { return text.find(wanted) != std::string::npos; }, timeoutMs);
}

std::string PromptAt(int row, int column)
{
    // PromptAt(20, 22) gives 1F 55 57 11 1A. This is the form with one byte per coordinate; column
    // 70, for example, needs the longer form that CeptPage::At emits.
    return {0x1F, static_cast<char>(0x41 + row), static_cast<char>(0x41 + column), 0x11, 0x1A};
}

bool EndsWith(std::string_view text, std::string_view end)
{
    // The size test comes first, because the unsigned subtraction would wrap for a shorter text.
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace kvd::test
