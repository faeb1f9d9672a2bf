/*
 * Starts a tool as a child process, gives it input, gathers what it writes until the end or the
 * time limit, and turns its end into an exit code. Both entry points share Exec in the child and
 * Collect and Reap in the parent. They differ in the input: through pipes it is written whole
 * before any output is read, on a terminal it waits for the prompt.
 */
#include "tests/tools/ToolRun.h"

#include <csignal>
#include <cstdlib>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kvd::test {

namespace {

// A tool that hangs (blocked on a FIFO, say) fails its test instead of the run.
constexpr int kToolTimeLimitMs = 30000;

// Runs in the forked child and must not return into the test program. _exit skips the exit
// handlers and buffers copied from the parent; 127 is the shell's code for a command that could
// not be run.
[[noreturn]] void Exec(const std::vector<std::string>& args, const std::string& configHome)
{
    setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const std::string program = std::string(KVD_TOOLS_DIR) + args[0];
    execv(program.c_str(), argv.data());
    _exit(127);
}

// Reads fd until it ends or the time is up (then timedOut); types input once
// prompt has appeared.
std::string Collect(int fd, int typeFd, const std::string& prompt, const std::string& input, bool& timedOut)
{
    std::string out;
    timedOut = false;
    bool typed = input.empty();
    // Counts only polls of 100 ms in which nothing came, and output does not reset it: 300 silent
    // polls in total reach the limit.
    int waited = 0;
    for (;;) {
        if (!typed && out.find(prompt) != std::string::npos) {
            typed = write(typeFd, input.data(), input.size()) == ssize_t(input.size());
        }
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 100) == 0) {
            if ((waited += 100) >= kToolTimeLimitMs) {
                timedOut = true;
                return out;
            }
            continue;
        }
        char buffer[512];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        // A terminal's master end reports an error, not end of file, once the tool has closed its
        // side, so both count as the end.
        if (n <= 0) return out;
        out.append(buffer, size_t(n));
    }
}

int Reap(pid_t child, bool timedOut)
{
    // The kill must come first, or waitpid would wait for a hanging tool. Death by a signal also
    // gives -1.
    if (timedOut) kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    return !timedOut && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

ToolResult RunTool(const std::vector<std::string>& args, const std::string& input, const std::string& configHome)
{
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        dup2(out[1], STDERR_FILENO);
        // The child must drop its own copy of the writing end, or the tool would never see the end
        // of its input.
        close(in[1]);
        close(out[0]);
        Exec(args, configHome);
    }
    close(in[0]);
    // While the parent held this end open, Collect would find no end of output and run into the
    // time limit.
    close(out[1]);
    const bool written = write(in[1], input.data(), input.size()) == ssize_t(input.size());
    close(in[1]);
    ToolResult result;
    bool timedOut = false;
    result.output = Collect(out[0], -1, "", "", timedOut);
    close(out[0]);
    result.exitCode = Reap(child, timedOut);
    if (!written) result.exitCode = -1;
    return result;
}

ToolResult RunToolOnTerminal(const std::vector<std::string>& args, const std::string& prompt, const std::string& input,
                             const std::string& configHome)
{
    int master = -1;
    const pid_t child = forkpty(&master, nullptr, nullptr, nullptr);
    if (child < 0) return {};
    if (child == 0) Exec(args, configHome);
    ToolResult result;
    bool timedOut = false;
    result.output = Collect(master, master, prompt, input, timedOut);
    close(master);
    result.exitCode = Reap(child, timedOut);
    return result;
}

}  // namespace kvd::test
