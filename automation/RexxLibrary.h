// The functions a REXX program calls to drive the terminal: their table with
// the argument counts, the abort flag that ends a running program at its next
// call, and the message pump that keeps the program's windows alive while a
// function waits. Nothing here knows the interpreter.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kvd {

// A function's answer: its result text, and whether the call was valid (an
// invalid call makes the interpreter stop the program).
struct RexxAnswer {
    bool valid = true;
    std::string text;
};

using RexxArguments = std::vector<std::string>;
using RexxFunction = RexxAnswer (*)(const RexxArguments& args);

struct RexxFunctionSpec {
    const char* name;
    int minArgs;
    int maxArgs;  // -1: any number from minArgs up
    RexxFunction run;
};

// Every function under every name a program may call it by.
std::span<const RexxFunctionSpec> RexxFunctions();

// Traces the call, checks the argument count and the abort flag, runs the
// function; an unknown name is an invalid call.
RexxAnswer CallRexxFunction(std::string_view name, const RexxArguments& args);

struct RexxState {
    bool abort = false;
    std::string lastCursorRow;  // the answer of KVD_LocalDecode
};

RexxState& Rexx();
void AbortRexxProgram();

// Dispatches what waits; a close or quit among it sets the abort flag.
void PumpRexxMessages();

// Decimal as REXX programs pass numbers: leading blanks, one sign, digits up
// to the first other character; no digits give 0.
long ReadRexxNumber(std::string_view text);

// The shell's parts the functions reach. Entries left empty do nothing.
struct RexxHooks {
    uint32_t& (*pageEndCounter)() = nullptr;
    void (*statusMessage)(int messageId) = nullptr;
    void (*statusText)(const std::string& text) = nullptr;
    void (*protocolMenuRecording)() = nullptr;
    void (*protocolMenuPaused)() = nullptr;
    void (*protocolMenuResumed)() = nullptr;
    void (*protocolMenuOnlineIdle)() = nullptr;
    void (*loadPicture)(const std::string& fileName) = nullptr;
    void (*statusEvent)(int event) = nullptr;  // 8 and 9 around a program's run
};

const RexxHooks& RexxShell();
void SetRexxHooks(const RexxHooks& hooks);

// The result words.
namespace rexxword {
inline constexpr const char* kSyntaxError = "SYNTAX_ERROR";
inline constexpr const char* kOk = "OK";
inline constexpr const char* kFileError = "FILE_ERROR";
inline constexpr const char* kYes = "YES";
inline constexpr const char* kNo = "NO";
inline constexpr const char* kIsOnline = "IS_ONLINE";
inline constexpr const char* kIsOffline = "IS_OFFLINE";
inline constexpr const char* kNoEntries = "NO_ENTRIES";
inline constexpr const char* kUsingDefault = "USING_DEFAULT";
inline constexpr const char* kUsingFirst = "USING_FIRST";
inline constexpr const char* kWrongParams = "WRONG_PARAMS";
inline constexpr const char* kOutOfMemory = "OUT_OF_MEMORY";
inline constexpr const char* kEnd = "END";
inline constexpr const char* kIsIdentical = "IS_IDENTICAL";
inline constexpr const char* kNotIdentical = "NOT_IDENTICAL";
inline constexpr const char* kNoClipRegion = "NO_CLIP_REGION";
inline constexpr const char* kFailed = "FAILED";
}  // namespace rexxword

}  // namespace kvd
