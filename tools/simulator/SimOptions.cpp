/*
 * Turns the command line into SimOptions by way of a table that ties an option name to the member
 * it sets and to the way its argument is read. ParseSimOptions looks a name up, takes the
 * following argument as its value unless the row is a Flag, and hands both to ApplyOption, which
 * converts, checks and stores through a pointer to member. The first error ends parsing with a
 * message. Conditions that tie two options together are checked after the loop, so the order of
 * the options does not matter.
 */
#include "tools/simulator/SimOptions.h"

#include <charconv>
#include <cstring>
#include <variant>

namespace kvd {

namespace {

struct Flag {
    bool SimOptions::*member;
};
struct Number {
    // Both limits are inclusive and appear in the error message.
    int SimOptions::*member;
    int minimum;
    int maximum;
};
// Takes zero and up; a negative value in the member can therefore still mean that the option was
// not given.
struct LongNumber {
    long SimOptions::*member;
};
struct Text {
    std::string SimOptions::*member;
};
// Carries no member pointer because its one argument fills four fields and loginGiven.
struct Login {};

struct OptionRow {
    const char* name;
    std::variant<Flag, Number, LongNumber, Text, Login> kind;
};

// A new option needs a row here and, to be documented, a line in SimUsage; parsing itself needs no
// change as long as one of the five kinds fits.
const OptionRow kOptions[] = {
    {"--pty", Text{&SimOptions::ptyLink}},
    {"--tcp", Number{&SimOptions::tcpPort, 0, 65535}},
    {"--log", Text{&SimOptions::logFile}},
    {"--blocks", Flag{&SimOptions::blocks}},
    {"--block-size", Number{&SimOptions::blockSize, 1, 8192}},
    {"--bad-crc", Number{&SimOptions::badCrc, 1, 1000000}},
    {"--intermediate", Flag{&SimOptions::intermediate}},
    {"--wack", Flag{&SimOptions::wack}},
    {"--busy", Number{&SimOptions::busy, 0, 1000000}},
    {"--no-carrier", Number{&SimOptions::noCarrier, 0, 1000000}},
    {"--no-answer", Flag{&SimOptions::noAnswer}},
    {"--login", Login{}},
    {"--refuse-wrong", Flag{&SimOptions::refuseWrong}},
    {"--provider-password", Text{&SimOptions::providerPassword}},
    {"--drop-after", LongNumber{&SimOptions::dropAfter}},
    {"--garbage", Number{&SimOptions::garbage, 0, 1000000}},
    {"--close-pty", Flag{&SimOptions::closePty}},
    {"--stall", Flag{&SimOptions::stall}},
    {"--download", Text{&SimOptions::downloadFile}},
    {"--tsw-part", Number{&SimOptions::tswPart, 0, 1 << 24}},
    {"--fif-block", Number{&SimOptions::fifBlock, 1, 65535}},
    {"--dial-delay", Number{&SimOptions::dialDelayMs, 0, 600000}},
    {"--guard", Number{&SimOptions::guardMs, 20, 60000}},
    {"--ack-timeout", Number{&SimOptions::ackTimeoutMs, 10, 600000}},
    {"--wack-poll", Number{&SimOptions::wackPollMs, 1, 600000}},
    {"--hangup-wait", Number{&SimOptions::hangupWaitMs, 0, 600000}},
};

// Accepts a decimal number only if it uses up the whole text: "12x" stops at x, so rest differs
// from end. Empty text, a leading blank or plus sign and an overflowing number fail as well. A
// minus sign is accepted here and left to the caller's range check.
bool ParseLong(const char* text, long& value)
{
    const char* end = text + std::strlen(text);
    auto [rest, failure] = std::from_chars(text, end, value);
    return failure == std::errc() && rest == end;
}

// KENNUNG:TEILNEHMER:MITBENUTZER:KENNWORT, each part possibly empty.
bool ParseLogin(std::string_view text, LoginData& login)
{
    std::string* parts[] = {&login.kennung, &login.teilnehmer, &login.mitbenutzer, &login.kennwort};
    for (int i = 0; i < 4; ++i) {
        const size_t colon = text.find(':');
        // Fails when a colon is missing after one of the first three parts or when the fourth
        // still holds one, so the Kennwort cannot contain a colon. "1:2::x" gives "1", "2", an
        // empty part and "x"; ":::" gives four empty parts. Parts stored before a failure stay in
        // login.
        if ((colon == std::string_view::npos) != (i == 3)) return false;
        *parts[i] = std::string(text.substr(0, colon));
        text.remove_prefix(i == 3 ? text.size() : colon + 1);
    }
    return true;
}

// Only a Flag row may come with a null value; it returns before value is read. An option given
// twice is applied twice, so the later value stands.
bool ApplyOption(const OptionRow& row, const char* value, SimOptions& options, std::string& error)
{
    if (auto* flag = std::get_if<Flag>(&row.kind)) {
        options.*flag->member = true;
        return true;
    }
    long number = 0;
    if (auto* n = std::get_if<Number>(&row.kind)) {
        if (!ParseLong(value, number) || number < n->minimum || number > n->maximum) {
            error = std::string(row.name) + ": " + value + " is not a number from " + std::to_string(n->minimum) +
                    " to " + std::to_string(n->maximum);
            return false;
        }
        // The limits are ints and were checked on the long, so the cast loses nothing.
        options.*n->member = static_cast<int>(number);
    } else if (auto* n = std::get_if<LongNumber>(&row.kind)) {
        if (!ParseLong(value, number) || number < 0) {
            error = std::string(row.name) + ": " + value + " is not a byte count";
            return false;
        }
        options.*n->member = number;
    } else if (auto* t = std::get_if<Text>(&row.kind)) {
        options.*t->member = value;
    } else {
        if (!ParseLogin(value, options.login)) {
            error = "--login wants KENNUNG:TEILNEHMER:MITBENUTZER:KENNWORT";
            return false;
        }
        // Kept apart from the fields because ":::" is a valid login whose parts are all empty.
        options.loginGiven = true;
    }
    return true;
}

const OptionRow* FindOption(const char* name)
{
    for (const OptionRow& row : kOptions)
        if (std::strcmp(row.name, name) == 0) return &row;
    return nullptr;
}

}  // namespace

// On failure, options keeps what the earlier arguments have set, so the caller should not use it
// then.
bool ParseSimOptions(int argc, char** argv, SimOptions& options, std::string& error)
{
    for (int i = 1; i < argc; ++i) {
        const OptionRow* row = FindOption(argv[i]);
        if (!row) {
            error = std::string("unknown option ") + argv[i];
            return false;
        }
        const char* value = nullptr;
        if (!std::holds_alternative<Flag>(row->kind)) {
            if (i + 1 >= argc) {
                error = std::string(argv[i]) + " needs a value";
                return false;
            }
            // The argument is taken whatever it looks like: "--busy -1" reaches the range check
            // instead of being looked up as an option.
            value = argv[++i];
        }
        if (!ApplyOption(*row, value, options, error)) return false;
    }
    // The two sides are equal when neither transport is given (true, true) or both are (false,
    // false). tcpPort is negative only without --tcp, since the table's minimum is 0; an empty
    // LINKFILE counts as no --pty.
    if (options.ptyLink.empty() == (options.tcpPort < 0)) {
        error = "give exactly one of --pty LINKFILE and --tcp PORT";
        return false;
    }
    if (options.closePty && options.ptyLink.empty()) {
        error = "--close-pty needs --pty";
        return false;
    }
    return true;
}

const char* SimUsage()
{
    return "usage: kvd-sim (--pty LINKFILE | --tcp PORT) [--log FILE]\n"
           "  link:   --blocks [--block-size N] [--bad-crc N] [--intermediate] [--wack]\n"
           "  modem:  [--busy N] [--no-carrier N] [--no-answer]\n"
           "  login:  [--login KENNUNG:TEILNEHMER:MITBENUTZER:KENNWORT] [--refuse-wrong]\n"
           "          [--provider-password TEXT]  (asked on page 8)\n"
           "  faults: [--drop-after BYTES] [--garbage N] [--close-pty] [--stall]\n"
           "  downloads (pages 61 to 69): [--download FILE] [--tsw-part BYTES] [--fif-block BYTES]\n"
           "  times (ms): [--dial-delay] [--guard] [--ack-timeout] [--wack-poll] [--hangup-wait]\n";
}

}  // namespace kvd
