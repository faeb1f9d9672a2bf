// One poll of the line: read what the port holds, let the dialing watchers
// see it and run it through the link layer into the frame queue.
#pragma once

#include <cstdint>

namespace kvd {

// Seconds without bytes after which the decoder window hears of it.
constexpr int kDataTimeoutSeconds = 2;

// A network port is read in receive steps until nothing waits, or up to this
// many steps (32,640 bytes) or this much time in one poll, whichever comes
// first: a 2 KB page appears in one poll while a flood still leaves the window
// most of each poll period.
constexpr int kNetworkStepsPerPoll = 64;
constexpr int64_t kNetworkReadBudgetMs = 40;

// 1 when bytes were read and run through the link layer, 0 otherwise.
int ReceiveStep();

// The read of the port poll: receive steps, each one's blocks dispatched
// before the next is read, so memory stays flat however fast bytes come;
// one step for a serial line (its speed is its bound). Its only entry point,
// for the poll and for the port watch alike; a call from inside a step's
// dispatch returns at once. The number of steps that read bytes.
int ReceiveWaiting();

}  // namespace kvd
