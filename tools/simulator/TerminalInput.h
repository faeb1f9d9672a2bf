// Sorts the bytes that come from the terminal: link-layer answers (DLE '0', DLE '1', DLE ';', ACK, NAK),
// reports that begin with SOH (the identification answer and the facility answer), and keys.
#pragma once

#include <cstdint>
#include <string>

namespace kvd {

enum class LinkAnswer : std::uint8_t { Ack0, Ack1, Wack, Ack, Nak };

struct TerminalEvent {
    enum class Kind : std::uint8_t { None, Key, Answer, Report } kind = Kind::None;
    std::uint8_t key = 0;
    LinkAnswer answer = LinkAnswer::Ack;
    std::string report;
};

struct TerminalInput {
    enum class State : std::uint8_t { Normal, AfterDle, Report } state = State::Normal;
    std::string report;
};

TerminalEvent TerminalInputFeed(TerminalInput& input, std::uint8_t byte);

}  // namespace kvd
