/*
 * Scans received chunks for the modem's configured answers and for the moment to send the quick
 * login. How far a text has matched is kept in the line object, so an answer split over two chunks
 * is still found. A complete connect answer sets the application status and the line parameters
 * and posts DEC_MSG_ONLINE; a complete error answer posts DEC_MSG_REDIAL.
 */
#include "line/DialWatchers.h"

#include <string>

#include "common/platform/Platform.h"
#include "decoder/DecoderEvents.h"
#include "line/DialState.h"
#include "line/LineHooks.h"
#include "line/LinePort.h"
#include "line/LoginScript.h"
#include "line/PortAccess.h"
#include "line/SendCode.h"

namespace kvd {

namespace {

void Connected()
{
    const ZugangRecord& a = Line().access;
    Hooks().setAppStatus(LC_CONNECTED);
    SetLinePara(FieldText(a.sendFormat));
    Hooks().setAppStatus(LC_CONNECTED);
    PostDecoderEvent(DEC_MSG_ONLINE);
}

// Answers are configured with "_" for the blank a modem answers with
// ("NO_CARRIER" for NO CARRIER), as the list separates its items by commas.
bool AnswerCharacterIs(char expected, uint8_t received)
{
    return static_cast<uint8_t>(expected) == received || (expected == '_' && received == ' ');
}

// Advances the matcher over b; true when b completed its text.
bool MatchOne(ErrorMatcher& m, uint8_t b)
{
    const std::string_view text = FieldText(m.text);
    if (text.empty()) return false;
    if (!AnswerCharacterIs(text[m.position], b)) {
        m.position = 0;
        return false;
    }
    // With BUSY at position 3, a received Y gives 3 + 1 = 4, the length of the text, so the match
    // is complete.
    if (m.position + 1u == text.size()) return true;
    ++m.position;
    return false;
}

}  // namespace

void WatchConnect(const uint8_t* bytes, int n)
{
    LinePort& line = Line();
    const std::string_view answer = FieldText(line.access.connectAnswer);
    if (answer.empty()) return;
    for (int i = 0; i < n; ++i) {
        if (!AnswerCharacterIs(answer[line.connectPos], bytes[i])) continue;
        if (++line.connectPos < answer.size()) continue;
        line.connectPos = 0;
        Connected();
        return;
    }
}

void WatchErrors(const uint8_t* bytes, int n)
{
    for (int i = 0; i < n && bytes[i] != 0; ++i) {
        for (ErrorMatcher& m : Line().matchers) {
            if (!MatchOne(m, bytes[i])) continue;
            // This attempt has failed already, so the dial timeout must not fire for it as well.
            Plat().StopTimer(TGT_DECODER, kDialTimeoutTimer);
            Dialing().endMessage = kMessageModemError;
            Hooks().showStatusMessage(kMessageModemError);
            PostDecoderEvent(DEC_MSG_REDIAL);
            return;
        }
    }
}

void QuickLogin(const uint8_t* bytes, int n)
{
    LinePort& line = Line();
    for (int i = 0; i < n; ++i) {
        // The first zero byte triggers the login; a chunk without one leaves quickLoginPending as
        // it was.
        if (bytes[i] != 0) continue;
        // Set even if nothing is sent below, so the login script goes on at StepTeilnehmer().
        Dialing().loginStep = 2;
        line.quickLoginPending = 0;
        if (FieldText(line.access.anschlussKennung).empty() || Dialing().loginAllowed <= 0) return;
        PostDecoderEvent(DEC_MSG_LOGSTART);
        PrepareLoginText(line.access.anschlussKennung);
        Plat().Sleep(static_cast<int>(line.quickLoginDelay));
        SendSecretText(FieldText(line.access.anschlussKennung));
        return;
    }
}

}  // namespace kvd
