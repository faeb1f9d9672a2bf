// What the headless platform records for tests (posted and handled messages,
// paints, traces, message boxes, help panels, file dialogs) is forgotten after
// each input: a run of millions of inputs would otherwise keep all of it.
#pragma once

#include "common/platform/HeadlessPlatform.h"

namespace kvd::fuzz {

// The platform installed must be a HeadlessPlatform, as every target's is.
inline void ForgetRecorded()
{
    auto& p = static_cast<HeadlessPlatform&>(Plat());
    p.queue_.clear();
    p.dispatched.clear();
    p.paints.clear();
    p.traces.clear();
    p.messageBoxes.clear();
    p.helpPanels.clear();
    p.fileDialogs.clear();
}

}  // namespace kvd::fuzz
