#include "pages/ClipHooks.h"

namespace kvd {

namespace {

const ClipHooks kNoClip = {
    [](int, int, bool) {},
    [](int, int) {},
    [] {},
    [] { return false; },
};

ClipHooks g_clip = kNoClip;

}  // namespace

const ClipHooks& Clip() { return g_clip; }

void SetClipHooks(const ClipHooks& hooks)
{
    g_clip.start = hooks.start ? hooks.start : kNoClip.start;
    g_clip.drag = hooks.drag ? hooks.drag : kNoClip.drag;
    g_clip.end = hooks.end ? hooks.end : kNoClip.end;
    g_clip.marking = hooks.marking ? hooks.marking : kNoClip.marking;
}

}  // namespace kvd
