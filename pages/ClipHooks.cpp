/*
 * Holds the one set of clip operations, replaced as a whole.
 */
#include "pages/ClipHooks.h"

namespace kvd {

namespace {

ClipHooks g_clip;

}  // namespace

const ClipHooks& Clip() { return g_clip; }

void SetClipHooks(const ClipHooks& hooks) { g_clip = hooks; }

}  // namespace kvd
