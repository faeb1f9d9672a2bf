/*
 * Feeds terminal bytes one at a time through a three-state machine kept in TerminalInput. A byte
 * either completes an event or yields Kind::None while a DLE pair or a report is still open, so
 * sequences may be split across reads at will.
 */
#include "tools/simulator/TerminalInput.h"

namespace kvd {

namespace {

constexpr std::uint8_t SOH = 0x01, ETX = 0x03, ACK = 0x06, DLE = 0x10, NAK = 0x15, US = 0x1F;
// SOH US and five more bytes: the answer to the facility request.
constexpr size_t kFacilityReportLength = 7;
constexpr size_t kLongestReport = 16;

TerminalEvent AnswerEvent(LinkAnswer answer)
{
    TerminalEvent event;
    event.kind = TerminalEvent::Kind::Answer;
    event.answer = answer;
    return event;
}

TerminalEvent NormalByte(TerminalInput& input, std::uint8_t byte)
{
    switch (byte) {
    case DLE: input.state = TerminalInput::State::AfterDle; return {};
    case ACK: return AnswerEvent(LinkAnswer::Ack);
    case NAK: return AnswerEvent(LinkAnswer::Nak);
    case SOH:
        input.state = TerminalInput::State::Report;
        input.report.assign(1, static_cast<char>(byte));
        return {};
    default:
        TerminalEvent event;
        event.kind = TerminalEvent::Kind::Key;
        event.key = byte;
        return event;
    }
}

TerminalEvent AfterDleByte(TerminalInput& input, std::uint8_t byte)
{
    // Set first, because NormalByte may open a new sequence. An unknown byte after DLE drops the
    // DLE and counts as itself: DLE DLE '0' still gives Ack0.
    input.state = TerminalInput::State::Normal;
    switch (byte) {
    case '0': return AnswerEvent(LinkAnswer::Ack0);
    case '1': return AnswerEvent(LinkAnswer::Ack1);
    case ';': return AnswerEvent(LinkAnswer::Wack);
    default: return NormalByte(input, byte);
    }
}

// The identification answer ends with ETX; the facility answer has a fixed length.
TerminalEvent ReportByte(TerminalInput& input, std::uint8_t byte)
{
    input.report += static_cast<char>(byte);
    // report already holds the SOH stored by NormalByte, so index 1 exists from the first call on.
    const bool facility = static_cast<std::uint8_t>(input.report[1]) == US;
    // An ETX inside a facility report does not end it. The limit of 16 bytes ends an
    // identification whose ETX never comes, so that later keys are not swallowed without end.
    const bool complete =
        facility ? input.report.size() == kFacilityReportLength : byte == ETX || input.report.size() == kLongestReport;
    if (!complete) return {};
    input.state = TerminalInput::State::Normal;
    TerminalEvent event;
    event.kind = TerminalEvent::Kind::Report;
    event.report.swap(input.report);
    return event;
}

}  // namespace

TerminalEvent TerminalInputFeed(TerminalInput& input, std::uint8_t byte)
{
    switch (input.state) {
    case TerminalInput::State::AfterDle: return AfterDleByte(input, byte);
    case TerminalInput::State::Report: return ReportByte(input, byte);
    case TerminalInput::State::Normal: break;
    }
    return NormalByte(input, byte);
}

}  // namespace kvd
