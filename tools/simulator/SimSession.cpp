/*
 * Drives one service session as a state machine that does no input or output itself. SessionBegin
 * queues the identification request and the first page; after that SessionReceive sorts terminal
 * bytes into keys, link answers and reports, and passes them to the dialogue or the link. What the
 * link sends collects in session.out until the transport fetches it with SessionTakeOutput. The
 * transport also calls SessionTick by the time SessionDeadline names, and drops the line once
 * SessionOver is true.
 */
#include "tools/simulator/SimSession.h"

#include "tools/simulator/SimLog.h"

#include <algorithm>
#include <cstdint>

namespace kvd {

namespace {

// The same bytes for every run, so that a fault can be reproduced.
std::string Garbage(int count)
{
    // The xorshift steps below need a start value other than zero, as zero would yield zero for
    // ever.
    std::uint32_t state = 0x4B56440Au;
    std::string bytes;
    for (int i = 0; i < count; ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        bytes += static_cast<char>(state & 0xFF);
    }
    return bytes;
}

void QueueText(SimSession& session, std::string text, SimTime now)
{
    // An empty reply queues nothing, so a key without an answer produces no empty page.
    if (!text.empty()) LinkQueue(session.link, {SendItem::Kind::Text, std::move(text)}, now, session.out);
}

// Runs after each begin, receive and tick, because each of them can change what the link has sent
// or still holds.
void AfterStep(SimSession& session, SimTime now)
{
    if (session.options->stall && !session.stalled && SessionPagesSent(session) > 0) {
        SimLog("service stalls");
        session.stalled = true;
    }
    // The wait starts when the link has nothing left to do, not at the logout itself, so slow
    // delivery of the last page does not use it up. The kNever test keeps later steps from moving
    // the deadline.
    if (session.loggedOut && session.hangupDue == kNever && LinkIdle(session.link))
        session.hangupDue = now + session.options->hangupWaitMs;
}

void HandleKey(SimSession& session, std::uint8_t key, SimTime now)
{
    std::string reply;
    DialogueKey(session.dialogue, *session.options, key, reply);
    QueueText(session, std::move(reply), now);
    // The reply goes out before the pending pieces, and DLE EOT after both. The list is cleared
    // afterwards because its strings have been moved away.
    for (ServiceOutput& piece : session.dialogue.pending) {
        const auto kind = piece.transparent ? SendItem::Kind::Transparent : SendItem::Kind::Text;
        LinkQueue(session.link, {kind, std::move(piece.bytes)}, now, session.out);
    }
    session.dialogue.pending.clear();
    if (DialogueEnded(session.dialogue) && !session.loggedOut) {
        session.loggedOut = true;
        LinkQueue(session.link, {SendItem::Kind::Raw, std::string{static_cast<char>(kDLE), static_cast<char>(kEOT)}},
                  now, session.out);
    }
}

void HandleEvent(SimSession& session, const TerminalEvent& event, SimTime now)
{
    switch (event.kind) {
    case TerminalEvent::Kind::Key: return HandleKey(session, event.key, now);
    case TerminalEvent::Kind::Answer: return LinkAnswerReceived(session.link, event.answer, now, session.out);
    case TerminalEvent::Kind::Report:
        SimLog("terminal report: %s", HexBytes(event.report).c_str());
        return LinkReportReceived(session.link, now, session.out);
    case TerminalEvent::Kind::None: return;
    }
}

}  // namespace

void SessionBegin(SimSession& session, const SimOptions& options, SimTime now)
{
    // Resets input state, dialogue, link and leftover output, so the same object can serve a new
    // session.
    session = SimSession();
    // Only the address is kept: options must outlive the session.
    session.options = &options;
    LinkStart(session.link, options);
    SimLog("session begins");
    LinkQueue(session.link, {SendItem::Kind::Identify, {}}, now, session.out);
    if (options.garbage > 0) LinkQueue(session.link, {SendItem::Kind::Raw, Garbage(options.garbage)}, now, session.out);
    std::string page;
    DialogueStart(session.dialogue, page);
    QueueText(session, std::move(page), now);
    AfterStep(session, now);
}

// The log shows every byte from the terminal except those typed into the Kennwort.
void SessionReceive(SimSession& session, std::string_view bytes, SimTime now)
{
    if (session.stalled) return SimLog("rx (ignored): %s", HexBytes(bytes).c_str());
    std::string shown;
    for (char c : bytes) {
        // Asked before the byte is handled, since handling it may move the dialogue to another
        // field; the key that ends the secret field is thus masked too.
        const bool secret = DialogueIsSecret(session.dialogue);
        const TerminalEvent event = TerminalInputFeed(session.input, static_cast<std::uint8_t>(c));
        if (!shown.empty()) shown += ' ';
        shown += secret && event.kind == TerminalEvent::Kind::Key ? "**" : HexBytes(std::string_view(&c, 1));
        HandleEvent(session, event, now);
    }
    SimLog("rx: %s", shown.c_str());
    AfterStep(session, now);
}

void SessionTick(SimSession& session, SimTime now)
{
    if (session.stalled) return;
    LinkTick(session.link, now, session.out);
    AfterStep(session, now);
}

SimTime SessionDeadline(const SimSession& session)
{
    if (session.stalled) return kNever;
    return std::min(session.link.deadline, session.hangupDue);
}

std::string SessionTakeOutput(SimSession& session)
{
    std::string out;
    // The swap leaves session.out empty, so bytes are handed out once.
    out.swap(session.out);
    return out;
}

int SessionPagesSent(const SimSession& session) { return session.link.textsSent; }

bool SessionOver(const SimSession& session, SimTime now)
{
    // Before the logout hangupDue is kNever, the largest SimTime, and the comparison stays false.
    return LinkFailed(session.link) || now >= session.hangupDue;
}

}  // namespace kvd
