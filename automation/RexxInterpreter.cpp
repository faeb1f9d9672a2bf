#include "automation/RexxInterpreter.h"

#include <pthread.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <thread>

#define INCL_RXFUNC
#define INCL_RXSYSEXIT
#define INCL_RXARI
#include <rexxsaa.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <memory>

#include "automation/DebugWindow.h"
#include "automation/RexxLibrary.h"
#include "common/platform/Platform.h"
#include "common/text/Latin1Text.h"

namespace kvd {

namespace {

// The interpreter sets handlers of its own for the signals that end a program
// and keeps them after it. kvd's come back as soon as the interpreter has
// started the program, and again after it: such a signal then ends kvd in
// order, which halts the program on the way.
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};
struct sigaction g_endingActions[std::size(kEndingSignals)];

void SaveEndingSignals()
{
    for (size_t i = 0; i < std::size(kEndingSignals); ++i) sigaction(kEndingSignals[i], nullptr, &g_endingActions[i]);
}

void RestoreEndingSignals()
{
    for (size_t i = 0; i < std::size(kEndingSignals); ++i) sigaction(kEndingSignals[i], &g_endingActions[i], nullptr);
}

constexpr int kEventStarted = 8, kEventEnded = 9;
// The running program's thread is halted by this signal: the interpreter keeps
// its halt request per thread, so the request is made on that thread.
constexpr int kHaltSignal = SIGUSR2;
constexpr auto kServeStep = std::chrono::milliseconds(10);
// A program that traps its halt gets this long to finish; after it, kvd no longer waits for it.
constexpr auto kHaltGrace = std::chrono::seconds(3);

bool g_running = false;
bool g_leftBehind = false;

// The interpreter speaks German unless the user chose otherwise. setenv is not safe beside
// other threads: this runs before main, before any thread has started.
[[maybe_unused]] const int g_interpreterLanguage = setenv("REGINA_LANG", "de", 0);

// A function call of the program, handed to the main thread.
struct Call {
    std::string name;
    RexxArguments args;
    RexxAnswer answer;
};

// Between the main thread and the interpreter's thread while a program runs. Shared by both: a
// program left behind keeps its channel after the main thread has gone on.
struct Channel {
    std::mutex mutex;
    std::condition_variable changed;
    Call* call = nullptr;   // waits for the main thread
    bool started = false;   // the interpreter runs the program
    bool finished = false;  // the interpreter has returned
    bool halted = false;
    bool leftBehind = false;  // nobody answers the program's calls any more
    APIRET rc = 0;
    pthread_t thread{};
};

// The channel of the program that this thread interprets.
thread_local Channel* t_channel = nullptr;

APIRET APIENTRY Handler(PCSZ name, ULONG argc, PRXSTRING argv, PCSZ, PRXSTRING result)
{
    Call call{name, {}, {}};
    call.args.reserve(argc);
    for (ULONG i = 0; i < argc; ++i)
        call.args.emplace_back(argv[i].strptr ? std::string(argv[i].strptr, argv[i].strlength) : std::string());
    {
        Channel& ch = *t_channel;
        std::unique_lock lock(ch.mutex);
        if (ch.leftBehind) return 1;
        ch.call = &call;
        ch.changed.notify_all();
        ch.changed.wait(lock, [&] { return ch.call != &call; });
    }
    const RexxAnswer& answer = call.answer;
    const size_t n = answer.text.size();
    if (n > result->strlength || !result->strptr) {
        char* bigger = static_cast<char*>(RexxAllocateMemory(static_cast<ULONG>(n + 1)));
        if (!bigger) return 1;
        result->strptr = bigger;
    }
    std::memcpy(result->strptr, answer.text.data(), n);
    result->strlength = n;
    return answer.valid ? 0 : 1;
}

// The interpreter's initialisation exit: from here on a halt reaches the program.
char kStartExitName[] = "KVDSTART";
LONG APIENTRY StartExit(LONG, LONG, PEXIT)
{
    RestoreEndingSignals();
    const std::lock_guard lock(t_channel->mutex);
    t_channel->started = true;
    return RXEXIT_NOT_HANDLED;
}

void OnHaltSignal(int) { RexxSetHalt(getpid(), 0); }

// Without SA_RESTART: a program waiting in a system call (a read of the
// terminal, the opening of a FIFO) gets the call back interrupted and meets
// the halt; restarted, the call would go on waiting and kvd could not end.
void InstallHaltSignal()
{
    struct sigaction action {};
    action.sa_handler = OnHaltSignal;
    action.sa_flags = 0;
    sigemptyset(&action.sa_mask);
    sigaction(kHaltSignal, &action, nullptr);
}

// The interpreter's thread: the functions are registered with the interpreter
// per thread.
void Interpret(std::shared_ptr<Channel> channel, const std::string path)
{
    Channel& ch = *channel;
    t_channel = &ch;
    for (const RexxFunctionSpec& f : RexxFunctions()) RexxRegisterFunctionExe(f.name, Handler);
    RexxRegisterExitExe(kStartExitName, StartExit, nullptr);
    RXSYSEXIT exits[] = {{kStartExitName, RXINI}, {nullptr, RXENDLST}};
    RXSTRING result{};
    short returnCode = 0;
    const APIRET rc = RexxStart(0, nullptr, path.c_str(), nullptr, nullptr, RXCOMMAND, exits, &returnCode, &result);
    if (result.strptr) RexxFreeMemory(result.strptr);
    const std::lock_guard lock(ch.mutex);
    ch.rc = rc;
    ch.finished = true;
    ch.changed.notify_all();
}

// The main thread while the program runs: its calls, the waiting window
// messages, and the halt once the abort flag is set. A program still running
// past the grace after its halt traps the halt and is left behind: it would
// hold kvd, whose windows are no longer served after an abort, for ever.
// False then.
bool Serve(Channel& ch)
{
    std::chrono::steady_clock::time_point haltedAt;
    std::unique_lock lock(ch.mutex);
    for (;;) {
        if (Call* call = ch.call) {
            lock.unlock();
            call->answer = CallRexxFunction(call->name, call->args);
            lock.lock();
            ch.call = nullptr;
            ch.changed.notify_all();
            continue;
        }
        if (ch.finished) return true;
        if (ch.halted && std::chrono::steady_clock::now() - haltedAt > kHaltGrace) {
            ch.leftBehind = true;
            return false;
        }
        lock.unlock();
        PumpRexxMessages();
        lock.lock();
        if (Rexx().abort && ch.started && !ch.halted && !ch.finished) {
            pthread_kill(ch.thread, kHaltSignal);
            ch.halted = true;
            haltedAt = std::chrono::steady_clock::now();
        }
        ch.changed.wait_for(lock, kServeStep, [&] { return ch.call || ch.finished; });
    }
}

// What the interpreter writes to the error output while the program runs is
// kept, so that a failure can be shown; it reaches the error output as well.
class ErrorCapture {
public:
    ErrorCapture() : file_(std::tmpfile())
    {
        std::fflush(stderr);
        if (file_) saved_ = dup(STDERR_FILENO);
        if (saved_ >= 0) dup2(fileno(file_), STDERR_FILENO);
    }
    ~ErrorCapture()
    {
        if (file_) std::fclose(file_);
    }
    std::string Finish()
    {
        std::fflush(stderr);
        if (saved_ < 0) return {};
        dup2(saved_, STDERR_FILENO);
        close(saved_);
        saved_ = -1;
        std::string text;
        std::rewind(file_);
        char buffer[512];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file_)) > 0;) text.append(buffer, n);
        std::fwrite(text.data(), 1, text.size(), stderr);
        return text;
    }

private:
    std::FILE* file_;
    int saved_ = -1;
};

// A failure is told with the alarm beep in the status line, and line by line
// in the debug window when the program opened one. Programs also run with
// nobody at the keyboard (from the command line, a macro or an access's
// follow-up command): a message box would hold kvd until someone answers.
void ShowFailure(const std::string& text)
{
    Plat().Alarm();
    std::string last;
    for (size_t begin = 0; begin < text.size();) {
        size_t end = text.find('\n', begin);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(begin, end - begin);
        if (!line.empty()) last = line;
        if (!line.empty() && DebugWindowExists()) AppendDebugLine(line);
        begin = end + 1;
    }
    if (RexxShell().statusText) RexxShell().statusText(last);
}

void StatusEvent(int event)
{
    if (RexxShell().statusEvent) RexxShell().statusEvent(event);
}

// Once per run of kvd, before the first program.
void Prepare()
{
    static bool prepared = false;
    if (prepared) return;
    InstallHaltSignal();
    prepared = true;
}

int Run(const std::string& path)
{
    ErrorCapture capture;
    const auto ch = std::make_shared<Channel>();
    SaveEndingSignals();
    std::thread interpreter;
    {
        const std::lock_guard lock(ch->mutex);
        interpreter = std::thread(Interpret, ch, path);
        ch->thread = interpreter.native_handle();
    }
    const bool ended = Serve(*ch);
    if (ended) {
        interpreter.join();
    } else {
        interpreter.detach();
        g_leftBehind = true;
    }
    RestoreEndingSignals();
    const std::string errors = capture.Finish();
    if (!ended) {
        ShowFailure("Das REXX-Programm " + path + " endet nach dem Abbruch nicht; KVD wartet nicht länger darauf.");
        return 0;
    }
    if (ch->rc == 0) return 1;
    if (!Rexx().abort) {
        // The interpreter writes its messages in ISO 8859-1.
        const std::string text = errors.empty() ? "Das REXX-Programm " + path + " endete mit Fehler " +
                                                      std::to_string(std::abs(static_cast<int32_t>(ch->rc))) + "."
                                                : Utf8FromLatin1(errors);
        ShowFailure(text);
    }
    return 0;
}

}  // namespace

int RunRexxProgram(const std::string& fileName)
{
    if (g_running) {
        ShowFailure("Es läuft bereits ein REXX-Programm.");
        return 0;
    }
    std::error_code error;
    // The interpreter finds a program only by a name with a directory in it.
    const std::string path = std::filesystem::absolute(fileName, error).string();
    if (fileName.empty() || access(path.c_str(), R_OK) != 0 || std::filesystem::is_directory(path, error)) {
        ShowFailure("Das REXX-Programm \"" + fileName + "\" wurde nicht gefunden oder kann nicht gelesen werden.");
        return 0;
    }
    Prepare();
    Rexx().abort = false;
    g_running = true;
    StatusEvent(kEventStarted);
    const int ok = Run(path);
    g_running = false;
    StatusEvent(kEventEnded);
    return ok;
}

bool RexxProgramRunning() { return g_running; }

bool RexxProgramLeftBehind() { return g_leftBehind; }

}  // namespace kvd
