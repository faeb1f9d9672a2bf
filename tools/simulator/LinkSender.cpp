/*
 * Runs a stop-and-wait sender as a state machine: one block is outstanding at a time, and the
 * queue stands still until it is settled. LinkQueue appends an item and SendNext drains the queue
 * while the state is Ready. A sent block moves the state to AwaitAnswer, from where answers and
 * LinkTick's timeouts lead to the next block, a poll, a resend or Failed. Bytes are only appended
 * to the caller's out. LinkStart has to come first because it sets the options used for sending,
 * and it is also the way out of Failed.
 */
#include "tools/simulator/LinkSender.h"

#include "tools/simulator/SimLog.h"

namespace kvd {

namespace {

constexpr int kMaxRetries = 5;  // NAKs or missing blocks per block
constexpr int kMaxPolls = 3;    // ENQ polls without any answer
constexpr int kMaxWacks = 50;

void SendNext(LinkSender& link, SimTime now, std::string& out);

void Fail(LinkSender& link, const char* why)
{
    SimLog("link: giving up on block %zu: %s", link.part + 1, why);
    link.state = LinkSender::State::Failed;
    link.deadline = kNever;
    link.queue.clear();
}

void Wait(LinkSender& link, LinkSender::State state, SimTime now, int delayMs)
{
    link.state = state;
    link.deadline = now + delayMs;
}

void SendPart(LinkSender& link, SimTime now, std::string& out)
{
    ++link.blocksSent;
    // Resends count as blocks too: with badCrc 3 the third block sent is corrupted, and its
    // resend, being the fourth, goes out with a good CRC. Zero turns this off and must be tested
    // first, as it would be the divisor.
    const bool corrupt = link.options->badCrc > 0 && link.blocksSent % link.options->badCrc == 0;
    const BlockPart& part = link.parts[link.part];
    out += FrameBlock(part, link.continuation, corrupt);
    SimLog("link: block %ld sent, %zu bytes, end %02x%s", link.blocksSent, part.data.size(), part.end,
           corrupt ? ", CRC corrupted" : "");
    Wait(link, LinkSender::State::AwaitAnswer, now, link.options->ackTimeoutMs);
}

void Retransmit(LinkSender& link, SimTime now, std::string& out, const char* why)
{
    if (++link.retries > kMaxRetries) return Fail(link, why);
    SimLog("link: block again (%s)", why);
    // The terminal is idle again, so the block starts afresh.
    link.continuation = false;
    SendPart(link, now, out);
}

void Poll(LinkSender& link, LinkSender::State state, SimTime now, std::string& out)
{
    out += static_cast<char>(kENQ);
    Wait(link, state, now, link.options->ackTimeoutMs);
}

void PartAccepted(LinkSender& link, SimTime now, std::string& out)
{
    const bool intermediate = link.parts[link.part].end == kBEL;
    // Flips between '1' (0x31) and '0' (0x30). Intermediate blocks leave it alone because a plain
    // ACK answers them, so the alternation carries on across texts and must not be reset between
    // them.
    if (!intermediate) link.ackChar ^= 1;
    link.continuation = intermediate;
    link.retries = link.polls = link.wacks = 0;
    if (++link.part < link.parts.size()) return SendPart(link, now, out);
    ++link.textsSent;
    // SendNext does nothing unless the state is Ready, so this has to be set before the call.
    link.state = LinkSender::State::Ready;
    link.deadline = kNever;
    SendNext(link, now, out);
}

LinkAnswer ExpectedAnswer(const LinkSender& link)
{
    if (link.parts[link.part].end == kBEL) return LinkAnswer::Ack;
    return link.ackChar == '1' ? LinkAnswer::Ack1 : LinkAnswer::Ack0;
}

void AnswerWhileAwaiting(LinkSender& link, LinkAnswer answer, SimTime now, std::string& out)
{
    if (answer == ExpectedAnswer(link)) return PartAccepted(link, now, out);
    // A WACK to an intermediate block is not accepted as a receipt and falls through to the resend
    // below.
    if (answer == LinkAnswer::Wack && link.parts[link.part].end != kBEL) {
        if (++link.wacks > kMaxWacks) return Fail(link, "terminal stays full");
        return Wait(link, LinkSender::State::Wacked, now, link.options->wackPollMs);
    }
    if (answer == LinkAnswer::Nak) {
        if (++link.retries > kMaxRetries) return Fail(link, "NAK");
        SimLog("link: NAK, polling the terminal back to idle");
        return Poll(link, LinkSender::State::AwaitRecovery, now, out);
    }
    // Any other acknowledgement is the terminal's last one: the block never arrived.
    Retransmit(link, now, out, "not acknowledged");
}

void SendText(LinkSender& link, const std::string& message, SimTime now, std::string& out, bool transparent)
{
    const SimOptions& options = *link.options;
    // Intermediate blocks are left out when WACK is being provoked or the data are transparent;
    // the queue-filling layout is likewise kept from transparent data.
    const bool intermediate = options.intermediate && !options.wack && !transparent;
    const BlockLayout layout{static_cast<size_t>(options.blockSize), intermediate, options.wack && !transparent,
                             transparent};
    link.parts = SplitIntoBlocks(message, layout);
    link.part = 0;
    SendPart(link, now, out);
}

void SendNext(LinkSender& link, SimTime now, std::string& out)
{
    // Raw items leave the state at Ready, so several can go out in one call. A text or an
    // identification request changes the state and thereby ends the loop; the rest waits for a
    // later call.
    while (link.state == LinkSender::State::Ready && !link.queue.empty()) {
        SendItem item = std::move(link.queue.front());
        link.queue.pop_front();
        if (item.kind == SendItem::Kind::Raw) {
            out += item.bytes;
        } else if (item.kind == SendItem::Kind::Transparent) {
            // Tested before the blocks option, so these items wait for acknowledgements even when
            // plain texts are sent unframed.
            SendText(link, item.bytes, now, out, true);
        } else if (!link.options->blocks) {
            // Without blocks an Identify item is dropped here, and nothing waits for a report.
            if (item.kind == SendItem::Kind::Text) {
                out += item.bytes;
                ++link.textsSent;
            }
        } else if (item.kind == SendItem::Kind::Identify) {
            out += static_cast<char>(kSOH);
            out += static_cast<char>(kENQ);
            Wait(link, LinkSender::State::AwaitIdentity, now, link.options->ackTimeoutMs);
        } else {
            SendText(link, item.bytes, now, out, false);
        }
    }
}

}  // namespace

void LinkStart(LinkSender& link, const SimOptions& options)
{
    link = LinkSender();
    // Only the address is kept, so the options must outlive the link.
    link.options = &options;
}

void LinkQueue(LinkSender& link, SendItem item, SimTime now, std::string& out)
{
    if (link.state == LinkSender::State::Failed) return;
    link.queue.push_back(std::move(item));
    SendNext(link, now, out);
}

void LinkAnswerReceived(LinkSender& link, LinkAnswer answer, SimTime now, std::string& out)
{
    switch (link.state) {
    case LinkSender::State::AwaitAnswer: return AnswerWhileAwaiting(link, answer, now, out);
    // Whatever answer the ENQ brings shows that the terminal responds again, so its value is not
    // looked at.
    case LinkSender::State::AwaitRecovery: return Retransmit(link, now, out, "after NAK");
    default: SimLog("link: answer %d while none is awaited", static_cast<int>(answer));
    }
}

void LinkReportReceived(LinkSender& link, SimTime now, std::string& out)
{
    if (link.state != LinkSender::State::AwaitIdentity) return;
    link.state = LinkSender::State::Ready;
    link.deadline = kNever;
    SendNext(link, now, out);
}

void LinkTick(LinkSender& link, SimTime now, std::string& out)
{
    if (now < link.deadline) return;
    switch (link.state) {
    case LinkSender::State::AwaitAnswer:
        if (++link.polls > kMaxPolls) return Fail(link, "no answer");
        SimLog("link: no answer, polling");
        return Poll(link, LinkSender::State::AwaitAnswer, now, out);
    case LinkSender::State::AwaitRecovery:
        if (++link.retries > kMaxRetries) return Fail(link, "no answer after NAK");
        return Poll(link, LinkSender::State::AwaitRecovery, now, out);
    // These polls do not count towards kMaxPolls; a terminal that stays full is limited by its
    // WACKs, the 51st for one block giving up.
    case LinkSender::State::Wacked: return Poll(link, LinkSender::State::AwaitAnswer, now, out);
    case LinkSender::State::AwaitIdentity:
        SimLog("link: no identification answer");
        // A missing report is not an error: the queue simply goes on.
        link.state = LinkSender::State::Ready;
        link.deadline = kNever;
        return SendNext(link, now, out);
    default: link.deadline = kNever;
    }
}

// A failed link is not idle either, although its queue is empty, so a caller waiting for the end
// must check LinkFailed as well.
bool LinkIdle(const LinkSender& link) { return link.state == LinkSender::State::Ready && link.queue.empty(); }

bool LinkFailed(const LinkSender& link) { return link.state == LinkSender::State::Failed; }

}  // namespace kvd
