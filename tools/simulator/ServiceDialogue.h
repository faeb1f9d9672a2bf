// What the service answers to the keys of a subscriber: the login fields, then page requests
// (initiator, digits, terminator; "*" and "#" count as initiator and terminator too), and the logout.
#pragma once

#include "tools/simulator/ServiceDownloads.h"
#include "tools/simulator/SimOptions.h"

#include <cstdint>
#include <string>

namespace kvd {

// A download under way: the steps sent so far, and the command the terminal is typing.
struct DownloadRun {
    int page = 0;
    PreparedDownload prepared;
    size_t next = 0;         // the step to send next
    size_t sent = 0;         // the step sent last
    bool corrected = false;  // the faulty step went out again with its right check
    bool inCommand = false;  // an initiator came: "*...#" is being typed
    std::string command;
};

struct ServiceDialogue {
    enum class State : std::uint8_t { Login, Browsing, Number, Download, ProviderPassword, Ended } state = State::Login;
    int field = 0;      // the login field being typed
    std::string typed;  // its characters so far
    LoginData entered;
    std::string number;  // page number being typed
    int page = 0;
    int previousPage = 0;
    DownloadRun download;
    // Download bytes for the line, taken by the session after each key.
    std::vector<ServiceOutput> pending;
};

// Appends the first login page to out.
void DialogueStart(ServiceDialogue& dialogue, std::string& out);
// Appends the service's reaction to one key to out.
void DialogueKey(ServiceDialogue& dialogue, const SimOptions& options, std::uint8_t key, std::string& out);
// While the Kennwort is typed its bytes are kept out of the log.
bool DialogueIsSecret(const ServiceDialogue& dialogue);
bool DialogueEnded(const ServiceDialogue& dialogue);

}  // namespace kvd
