#include "automation/RexxInterpreter.h"

#include <csignal>

#define INCL_RXFUNC
#define INCL_RXSYSEXIT
#include <rexxsaa.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "automation/RexxLibrary.h"
#include "common/platform/Platform.h"

namespace kvd {

namespace {

// The interpreter catches the signals that end a program and keeps its handlers after the
// program; kvd has none of its own, so they go back to ending it.
void RestoreEndingSignals()
{
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) std::signal(sig, SIG_DFL);
}

constexpr const char* kTitle = "REXX-Programm";
constexpr int kEventStarted = 8, kEventEnded = 9;

bool g_registered = false;
bool g_running = false;

APIRET APIENTRY Handler(PCSZ name, ULONG argc, PRXSTRING argv, PCSZ, PRXSTRING result)
{
    RexxArguments args;
    args.reserve(argc);
    for (ULONG i = 0; i < argc; ++i)
        args.emplace_back(argv[i].strptr ? std::string(argv[i].strptr, argv[i].strlength) : std::string());
    const RexxAnswer answer = CallRexxFunction(name, args);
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

void RegisterFunctions()
{
    if (g_registered) return;
    // The interpreter speaks German unless the user chose otherwise.
    setenv("REGINA_LANG", "de", 0);
    for (const RexxFunctionSpec& f : RexxFunctions()) RexxRegisterFunctionExe(f.name, Handler);
    g_registered = true;
}

// The interpreter writes its messages in ISO 8859-1.
std::string Utf8FromLatin1(const std::string& text)
{
    std::string out;
    for (unsigned char c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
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

void ShowFailure(const std::string& text)
{
    Plat().Alarm();
    Plat().MessageBox(kTitle, text, MB_OK);
}

void StatusEvent(int event)
{
    if (RexxShell().statusEvent) RexxShell().statusEvent(event);
}

int Run(const std::string& path)
{
    RXSTRING result{};
    short returnCode = 0;
    ErrorCapture capture;
    const APIRET rc = RexxStart(0, nullptr, path.c_str(), nullptr, nullptr, RXCOMMAND, nullptr, &returnCode, &result);
    RestoreEndingSignals();
    const std::string errors = capture.Finish();
    if (result.strptr) RexxFreeMemory(result.strptr);
    if (rc == 0) return 1;
    if (!Rexx().abort) {
        const std::string text = errors.empty() ? "Das REXX-Programm " + path + " endete mit Fehler " +
                                                      std::to_string(std::abs(static_cast<int32_t>(rc))) + "."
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
    RegisterFunctions();
    Rexx().abort = false;
    g_running = true;
    StatusEvent(kEventStarted);
    const int ok = Run(path);
    g_running = false;
    StatusEvent(kEventEnded);
    return ok;
}

bool RexxProgramRunning() { return g_running; }

}  // namespace kvd
