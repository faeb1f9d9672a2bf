// What the decoder window's mouse does with the clip region: a region of whole
// cells marked by pressing, dragging and releasing button 1. The clip region
// installs its operations; until then marking does nothing.
#pragma once

namespace kvd {

struct ClipHooks {
    void (*start)(int x, int y, bool fill);   // button 1 down at a window pel
    void (*drag)(int x, int y);               // the pointer moved while marking
    void (*end)();                            // button 1 up while marking
    bool (*marking)();                        // a region is being marked now
};

const ClipHooks& Clip();
// Installs hooks; entries left empty keep doing nothing.
void SetClipHooks(const ClipHooks& hooks);

}  // namespace kvd
