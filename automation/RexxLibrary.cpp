/*
 * Looks up a called name in a constant table and runs the entry's function only when the argument
 * count fits and no abort is pending. AbortRexxProgram, or a message pass that brings a new quit
 * request, sets the abort flag; later calls are then refused until RunRexxProgram clears it for
 * the next program. The state and the hooks are plain globals without a lock: the interpreter's
 * thread hands its calls to the main thread, which runs them here.
 */
#include "automation/RexxLibrary.h"

#include <cctype>

#include "automation/RexxFunctions.h"
#include "common/platform/Platform.h"

namespace kvd {

namespace {

using namespace rexxfn;

// The converter writes three of the functions under names of their own.
const RexxFunctionSpec kFunctions[] = {
    {"KVD_Online", 1, 1, Online},
    {"KVD_Offline", 0, 0, Offline},
    {"KVD_IsOnline", 0, 0, IsOnline},
    {"KVD_Terminate", 0, 0, Terminate},
    {"KVD_WaitDCT", 0, 0, WaitDct},
    {"KVD_GetDCTCounter", 0, 0, GetDctCounter},
    {"KVD_SetDCTCounter", 1, 1, SetDctCounter},
    {"KVD_Sleep", 1, 1, Sleep},
    {"KVD_SendCode", 1, 1, SendCode},
    {"KVD_SendCept", 1, 1, SendCept},
    {"KVD_GetText", 5, 5, GetText},
    {"KVD_TestText", 4, 4, TestText},
    {"KVD_GetCursorColumn", 0, 0, GetCursorColumn},
    {"KVD_GetCursorRow", 0, 0, GetCursorRow},
    {"KVD_GetDisplaySize", 0, 0, GetDisplaySize},
    {"KVD_Clip", 4, 4, Clip},
    {"KVD_PrintGraphic", 2, 2, PrintGraphic},
    {"KVD_PrintText", 1, 1, PrintText},
    {"KVD_SaveText", 1, 1, SaveText},
    {"KVD_SaveClipboardBitmap", 2, 2, SaveClipboardBitmap},
    {"KVD_SaveClipboardGraphic", 2, 2, SaveClipboardBitmap},
    {"KVD_SaveDecPic", 1, 1, SaveDecPic},
    {"KVD_ShowDecPic", 1, 1, ShowDecPic},
    {"KVD_LoadDecPic", 1, 1, ShowDecPic},
    {"KVD_StartProtocol", 1, 1, StartProtocol},
    {"KVD_HaltProtocol", 0, 0, HaltProtocol},
    {"KVD_ResumeProtocol", 0, 0, ResumeProtocol},
    {"KVD_EndProtocol", 0, 0, EndProtocol},
    {"KVD_ShowProtocol", 1, 1, ShowProtocol},
    {"KVD_LoadProtocol", 1, 1, ShowProtocol},
    {"KVD_BrowseProtocol", 0, 0, BrowseProtocol},
    {"KVD_LocalDecode", 2, 2, LocalDecode},
    {"KVD_SetDebugWindow", 4, 4, SetDebugWindow},
    {"KVD_DebugOut", 1, -1, DebugOut},
};

RexxState g_state;
RexxHooks g_hooks;

// REXX turns an unquoted name into upper case, so KVD_ONLINE has to find KVD_Online.
bool SameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

std::span<const RexxFunctionSpec> RexxFunctions() { return kFunctions; }

RexxAnswer CallRexxFunction(std::string_view name, const RexxArguments& args)
{
    Trace("Rexx-Befehl: %.*s()\n", static_cast<int>(name.size()), name.data());
    Trace("Anzahl der Argumente: %d\n", static_cast<int>(args.size()));
    for (const RexxFunctionSpec& f : kFunctions) {
        if (!SameName(f.name, name)) continue;
        const int n = static_cast<int>(args.size());
        // Leaving the loop leads to the invalid answer below: KVD_GetText with four arguments
        // fails, while KVD_DebugOut with nine passes because its maximum is negative.
        if (n < f.minArgs || (f.maxArgs >= 0 && n > f.maxArgs) || g_state.abort) break;
        return f.run(args);
    }
    return {false, rexxword::kSyntaxError};
}

RexxState& Rexx() { return g_state; }

void AbortRexxProgram() { g_state.abort = true; }

void PumpRexxMessages()
{
    if (g_state.abort) return;
    // Only a change during this pass counts: 2 before and 3 after sets the flag, while a request
    // made earlier does not.
    const int quits = Plat().QuitRequests();
    Plat().PumpMessages();
    if (Plat().QuitRequests() != quits) g_state.abort = true;
}

long ReadRexxNumber(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    // A digit is taken only while the value is below 100000000, which keeps the result within nine
    // digits and a 32-bit long: "1234567890" gives 123456789.
    long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        if (value < 100000000L) value = value * 10 + (text[i] - '0');
    return negative ? -value : value;
}

const RexxHooks& RexxShell() { return g_hooks; }

void SetRexxHooks(const RexxHooks& hooks) { g_hooks = hooks; }

}  // namespace kvd
