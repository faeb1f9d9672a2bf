/*
 * Keeps the single set of hooks, which installation replaces as a whole.
 */
#include "settings/DisplayHooks.h"

namespace kvd {

namespace {

DisplayHooks g_display;

}  // namespace

const DisplayHooks& Display() { return g_display; }

void SetDisplayHooks(const DisplayHooks& hooks) { g_display = hooks; }

}  // namespace kvd
