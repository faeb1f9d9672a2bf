/*
 * Holds the single set of macro flags and shell hooks; the hooks are called without a null test,
 * so SetMacroHooks must be given no null entry.
 */
#include "automation/MacroState.h"

namespace kvd {

namespace {

MacroFlags g_flags;
MacroHooks g_hooks;

}  // namespace

MacroFlags& Macro() { return g_flags; }

const MacroHooks& MacroShell() { return g_hooks; }

void SetMacroHooks(const MacroHooks& hooks) { g_hooks = hooks; }

}  // namespace kvd

namespace kvd {

void MacroShowStatus(int messageId) { g_hooks.statusMessage(messageId); }

void MacroStatusEvent(int event) { g_hooks.statusEvent(event); }

void MacroWarn(int messageId) { g_hooks.messageBox(messageId); }

}  // namespace kvd
