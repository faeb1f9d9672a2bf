// The service's side of the link protocol: sends each message in blocks and waits for every block's
// answer. A complete block earns DLE '1' and DLE '0' in turn, an intermediate one ACK; NAK is followed
// by ENQ (which brings the terminal back to idle) and the block again; WACK means the block arrived but
// the terminal is full, so the service polls with ENQ until the due acknowledgement comes. Without
// blocks messages go out as they are.
#pragma once

#include "tools/simulator/LinkBlocks.h"
#include "tools/simulator/SimClock.h"
#include "tools/simulator/SimOptions.h"
#include "tools/simulator/TerminalInput.h"

#include <deque>
#include <string>
#include <vector>

namespace kvd {

// Transparent data (downloads) always go out in transparent blocks, also when the texts do not.
struct SendItem {
    enum class Kind : std::uint8_t { Text, Raw, Identify, Transparent } kind;
    std::string bytes;
};

struct LinkSender {
    enum class State : std::uint8_t { Ready, AwaitAnswer, AwaitRecovery, Wacked, AwaitIdentity, Failed };

    const SimOptions* options = nullptr;
    State state = State::Ready;
    std::deque<SendItem> queue;
    std::vector<BlockPart> parts;  // the blocks of the text now being sent
    size_t part = 0;
    std::uint8_t ackChar = '1';  // what the next complete block is acknowledged with
    bool continuation = false;   // the terminal is inside a text block after an intermediate one
    int retries = 0;
    int polls = 0;
    int wacks = 0;
    long blocksSent = 0;
    int textsSent = 0;
    SimTime deadline = kNever;
};

void LinkStart(LinkSender& link, const SimOptions& options);
// Queues an item and sends whatever can go now.
void LinkQueue(LinkSender& link, SendItem item, SimTime now, std::string& out);
void LinkAnswerReceived(LinkSender& link, LinkAnswer answer, SimTime now, std::string& out);
void LinkReportReceived(LinkSender& link, SimTime now, std::string& out);
void LinkTick(LinkSender& link, SimTime now, std::string& out);
// Nothing queued and nothing waiting for an answer.
bool LinkIdle(const LinkSender& link);
bool LinkFailed(const LinkSender& link);

}  // namespace kvd
