// What the decoder window's mouse does with the clip region: a region of whole
// cells marked by pressing, dragging and releasing button 1. The clip region
// installs its operations; until then marking does nothing.
#pragma once

namespace kvd {

struct ClipHooks {
    void (*start)(int x, int y, bool fill) = [](int, int, bool) {};  // button 1 down at a surface pel
    void (*drag)(int x, int y) = [](int, int) {};                    // the pointer moved while marking
    void (*end)() = [] {};                                           // button 1 up while marking
    bool (*marking)() = [] { return false; };                        // a region is being marked now
};

const ClipHooks& Clip();
// Installs the whole set; the shell owns it. Entries not named do nothing.
void SetClipHooks(const ClipHooks& hooks);

}  // namespace kvd
