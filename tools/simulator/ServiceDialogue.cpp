/*
 * Answers a subscriber's keys one at a time with a state machine kept wholly in ServiceDialogue.
 * DialogueStart resets it and sends the first login page; DialogueKey then passes each key to the
 * handler of the current state, which also sets the state for the next key. Page text and echoes
 * are appended to out, while download bytes collect in dialogue.pending. The login fields fill in
 * order until FinishLogin shows page 0; after that, page requests meet in RequestPage, which shows
 * a page, starts a download or ends the dialogue.
 */
#include "tools/simulator/ServiceDialogue.h"

#include "tools/simulator/LoginPages.h"
#include "tools/simulator/ServicePages.h"
#include "tools/simulator/SimLog.h"

#include <string_view>

namespace kvd {

namespace {

constexpr std::uint8_t kInitiator = 0x13, kTerminator = 0x1C, kBackspace = 0x08;
// Eight digits keep std::stoi in RequestPage within a 32-bit int: 99999999 is the largest request.
// The same limit bounds a command typed during a download.
constexpr size_t kLongestNumber = 8;

// A real service knows only the keys; "*" and "#" are characters like any other.
bool IsInitiator(std::uint8_t key) { return key == kInitiator; }
bool IsTerminator(std::uint8_t key) { return key == kTerminator; }

// The array order is the login order, so it must match the indices LoginFieldAt uses. The pointer
// leads into data itself, and CompleteField writes through it.
std::string* EnteredField(LoginData& data, int field)
{
    std::string* fields[kLoginFieldCount] = {&data.kennung, &data.teilnehmer, &data.mitbenutzer, &data.kennwort};
    return fields[field];
}

// The names of the fields that differ from the expected login data, never their contents.
std::string DifferingFields(LoginData entered, LoginData expected)
{
    std::string names;
    for (int field = 0; field < kLoginFieldCount; ++field)
        if (*EnteredField(entered, field) != *EnteredField(expected, field))
            names += std::string(names.empty() ? "" : ", ") + LoginFieldAt(field).name;
    return names;
}

void ShowPage(ServiceDialogue& dialogue, const ServicePage& page, std::string& out)
{
    SimLog("page %d: %s", page.number, page.title);
    // The old page is saved before it is overwritten, so "*#" can go back, and a second "*#"
    // returns again: going from 0 to 3 leaves previousPage at 0, and "*#" then shows 0 with
    // previousPage at 3.
    dialogue.previousPage = dialogue.page;
    dialogue.page = page.number;
    out += page.build();
    // The provider's page takes text rather than page numbers, so its state replaces the Browsing
    // that the callers have already set.
    if (page.number == kProviderPageNumber) {
        dialogue.state = ServiceDialogue::State::ProviderPassword;
        dialogue.typed.clear();
    }
}

// The provider takes printable characters up to the terminator; the initiator leaves its page.
void ProviderKey(ServiceDialogue& dialogue, const SimOptions& options, std::uint8_t key, std::string& out)
{
    if (IsInitiator(key)) {
        dialogue.state = ServiceDialogue::State::Number;
        dialogue.number.clear();
    } else if (IsTerminator(key)) {
        // Without a configured password every entry is refused; otherwise an empty entry would
        // compare equal to the empty option.
        const bool accepted = !options.providerPassword.empty() && dialogue.typed == options.providerPassword;
        SimLog("provider password: %zu characters, %s", dialogue.typed.size(), accepted ? "accepted" : "refused");
        dialogue.typed.clear();
        // dialogue.page is still the provider's 8 here, so the "#" that the answer page asks for
        // looks for page 9, finds none and turns to the overview.
        dialogue.state = ServiceDialogue::State::Browsing;
        out += ProviderAnswerPage(accepted);
    } else if (key >= 0x20 && key < 0x7F && dialogue.typed.size() < 40) {
        dialogue.typed += static_cast<char>(key);
        out += FieldEcho("*");
    }
}

void FinishLogin(ServiceDialogue& dialogue, const SimOptions& options, std::string& out)
{
    const std::string differing = options.loginGiven ? DifferingFields(dialogue.entered, options.login) : "";
    if (!differing.empty() && options.refuseWrong) {
        SimLog("login refused: %s wrong", differing.c_str());
        dialogue.state = ServiceDialogue::State::Ended;
        out += RefusedPage();
        return;
    }
    if (!differing.empty()) SimLog("login data differ in %s; accepted all the same", differing.c_str());
    SimLog("login accepted");
    dialogue.state = ServiceDialogue::State::Browsing;
    ShowPage(dialogue, *FindServicePage(0), out);
}

void CompleteField(ServiceDialogue& dialogue, const SimOptions& options, std::string& out)
{
    const LoginField& field = LoginFieldAt(dialogue.field);
    if (field.secret)
        SimLog("%s: %zu characters", field.name, dialogue.typed.size());
    else
        SimLog("%s: \"%s\"", field.name, dialogue.typed.c_str());
    EnteredField(dialogue.entered, dialogue.field)->swap(dialogue.typed);
    dialogue.typed.clear();
    ++dialogue.field;
    if (dialogue.field == kTeilnehmer)
        out += TeilnehmerPage();
    else if (dialogue.field < kLoginFieldCount)
        out += FieldPrompt(LoginFieldAt(dialogue.field));
    else
        FinishLogin(dialogue, options, out);
}

void LoginKey(ServiceDialogue& dialogue, const SimOptions& options, std::uint8_t key, std::string& out)
{
    const LoginField& field = LoginFieldAt(dialogue.field);
    if (IsTerminator(key)) {
        CompleteField(dialogue, options, out);
    } else if (key == kBackspace) {
        if (dialogue.typed.empty()) return;
        dialogue.typed.pop_back();
        // Characters beyond the field's width were not echoed, so they are not rubbed out either.
        // With a width of 4, going from 5 characters to 4 leaves the screen alone; going from 4 to
        // 3 removes one.
        if (dialogue.typed.size() < field.width) out += FieldRubOut();
    } else if (key >= 0x20 && key < 0x7F) {
        dialogue.typed += static_cast<char>(key);
        if (dialogue.typed.size() <= field.width)
            out += FieldEcho(field.secret ? "*" : std::string(1, static_cast<char>(key)));
        // A full field ends by itself, so a terminator sent after its last character already
        // counts for whatever comes next.
        if (dialogue.typed.size() == field.maxLength) CompleteField(dialogue, options, out);
    }
}

// A terminator without a number turns to the next page of the service.
void BrowsingKey(ServiceDialogue& dialogue, std::uint8_t key, std::string& out)
{
    if (IsInitiator(key)) {
        dialogue.state = ServiceDialogue::State::Number;
        dialogue.number.clear();
    } else if (IsTerminator(key)) {
        const ServicePage* next = FindServicePage(dialogue.page + 1);
        ShowPage(dialogue, next ? *next : *FindServicePage(0), out);
    }
}

void SendStep(ServiceDialogue& dialogue, const DownloadStep& step)
{
    // Download bytes go to pending rather than out because each ServiceOutput carries its own
    // transparent flag, which a plain string would lose.
    dialogue.pending.insert(dialogue.pending.end(), step.begin(), step.end());
}

void SendNextStep(ServiceDialogue& dialogue)
{
    DownloadRun& d = dialogue.download;
    if (d.next >= d.prepared.steps.size()) {
        SimLog("download %d: nothing more to send", d.page);
        return;
    }
    // sent keeps the index for a repeat while next moves on. After the increment, next is also the
    // one-based number of the part just sent.
    d.sent = d.next++;
    SendStep(dialogue, d.prepared.steps[d.sent]);
    // Without a faulty step faultyStep is the largest size_t, which no index reaches. A faulty
    // last part is not logged as complete here; DownloadCommand does that when the corrected form
    // goes out.
    const bool faulty = d.sent == d.prepared.faultyStep;
    SimLog("download %d: part %zu of %zu sent%s", d.page, d.next, d.prepared.steps.size(),
           faulty ? " with a wrong block check" : "");
    if (d.next == d.prepared.steps.size() && !faulty) SimLog("download %d complete", d.page);
}

void StartDownload(ServiceDialogue& dialogue, const SimOptions& options, int page)
{
    SimLog("download %d begins", page);
    dialogue.state = ServiceDialogue::State::Download;
    // A fresh DownloadRun drops the counters and any command of an earlier download. The first
    // part then goes out without waiting for a key.
    dialogue.download = DownloadRun();
    dialogue.download.page = page;
    dialogue.download.prepared = PrepareDownload(page, options);
    SendNextStep(dialogue);
}

// "*#" goes back to the page shown before.
void RequestPage(ServiceDialogue& dialogue, const SimOptions& options, std::string& out)
{
    // Browsing is the default and must be set first, since the download, the logout and the
    // provider's page each replace it below. A number that is not found leaves page and
    // previousPage as they are.
    dialogue.state = ServiceDialogue::State::Browsing;
    const int number = dialogue.number.empty() ? dialogue.previousPage : std::stoi(dialogue.number);
    if (IsDownloadPage(number)) {
        StartDownload(dialogue, options, number);
    } else if (number == kLogoutNumber) {
        SimLog("logout");
        dialogue.state = ServiceDialogue::State::Ended;
        out += GoodbyePage();
    } else if (const ServicePage* page = FindServicePage(number)) {
        ShowPage(dialogue, *page, out);
    } else {
        SimLog("page %s not found", dialogue.number.c_str());
        out += PageNotFoundNotice();
    }
}

void NumberKey(ServiceDialogue& dialogue, const SimOptions& options, std::uint8_t key, std::string& out)
{
    if (key >= '0' && key <= '9' && dialogue.number.size() < kLongestNumber)
        dialogue.number += static_cast<char>(key);
    else if (IsInitiator(key))
        dialogue.number.clear();
    else if (key == kBackspace && !dialogue.number.empty())
        dialogue.number.pop_back();
    else if (IsTerminator(key))
        RequestPage(dialogue, options, out);
}

// The terminal's answers during a download: its acknowledgement, its negative
// acknowledgement, "*03#" when it gives up, a lone terminator for the next
// part; any other "*...#" leaves the download for that page ("*0#" for the
// start page, as the transfer dialog's Abbruch sends it).
void DownloadCommand(ServiceDialogue& dialogue, const SimOptions& options, std::string& out)
{
    DownloadRun& d = dialogue.download;
    const std::string command = d.command;
    // DownloadKey stores neither initiator nor terminator, so both are put back here to compare
    // with the full strings that the blocks carry: "Q" acknowledges, "N" asks for a repeat.
    if ("\x13" + command + "\x1C" == kFifAck) return SendNextStep(dialogue);
    if ("\x13" + command + "\x1C" == kFifNak) {
        const bool faulty = d.sent == d.prepared.faultyStep && !d.corrected;
        SimLog("download %d: part %zu again", d.page, d.sent + 1);
        SendStep(dialogue, faulty ? d.prepared.corrected : d.prepared.steps[d.sent]);
        d.corrected |= faulty;
        if (faulty && d.next == d.prepared.steps.size()) SimLog("download %d complete", d.page);
        return;
    }
    // This compares text, not a number: "*03#" gives up, while "*3#" asks for page 3.
    if (command == "03") {
        SimLog("download %d given up by the terminal", d.page);
        dialogue.state = ServiceDialogue::State::Browsing;
        out += PageNotFoundNotice();
        return;
    }
    // An empty command passes this test and makes RequestPage go back a page. Anything with a
    // non-digit is ignored, which also keeps it away from std::stoi.
    if (command.find_first_not_of("0123456789") != std::string::npos) return;
    SimLog("download %d left for page %s", d.page, command.empty() ? "before" : command.c_str());
    dialogue.number = command;
    RequestPage(dialogue, options, out);
}

void DownloadKey(ServiceDialogue& dialogue, const SimOptions& options, std::uint8_t key, std::string& out)
{
    DownloadRun& d = dialogue.download;
    if (IsInitiator(key)) {
        d.inCommand = true;
        d.command.clear();
    } else if (IsTerminator(key)) {
        if (!d.inCommand) return SendNextStep(dialogue);
        d.inCommand = false;
        DownloadCommand(dialogue, options, out);
    } else if (d.inCommand && d.command.size() < kLongestNumber) {
        d.command += static_cast<char>(key);
    }
}

}  // namespace

void DialogueStart(ServiceDialogue& dialogue, std::string& out)
{
    dialogue = ServiceDialogue();
    out += KennungPage();
}

void DialogueKey(ServiceDialogue& dialogue, const SimOptions& options, std::uint8_t key, std::string& out)
{
    switch (dialogue.state) {
    case ServiceDialogue::State::Login: LoginKey(dialogue, options, key, out); break;
    case ServiceDialogue::State::Browsing: BrowsingKey(dialogue, key, out); break;
    case ServiceDialogue::State::Number: NumberKey(dialogue, options, key, out); break;
    case ServiceDialogue::State::Download: DownloadKey(dialogue, options, key, out); break;
    case ServiceDialogue::State::ProviderPassword: ProviderKey(dialogue, options, key, out); break;
    case ServiceDialogue::State::Ended: break;
    }
}

bool DialogueIsSecret(const ServiceDialogue& dialogue)
{
    // The state must be tested first: after the last field dialogue.field equals kLoginFieldCount,
    // one past the last field. FinishLogin leaves the Login state on both of its paths, so
    // LoginFieldAt is not asked for that index.
    return dialogue.state == ServiceDialogue::State::ProviderPassword ||
           (dialogue.state == ServiceDialogue::State::Login && LoginFieldAt(dialogue.field).secret);
}

bool DialogueEnded(const ServiceDialogue& dialogue) { return dialogue.state == ServiceDialogue::State::Ended; }

}  // namespace kvd
