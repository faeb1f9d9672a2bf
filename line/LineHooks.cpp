/*
 * Keeps one process-wide set of hooks, replaced as a whole.
 */
#include "line/LineHooks.h"

namespace kvd {

namespace {

LineHooks g_hooks;

}  // namespace

const LineHooks& Hooks() { return g_hooks; }

void SetLineHooks(const LineHooks& hooks) { g_hooks = hooks; }

}  // namespace kvd
