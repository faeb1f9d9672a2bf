// What one run of kvd-sim does: transport, link protocol, modem answers, login data, faults and timings.
#pragma once

#include <string>

namespace kvd {

// The four login fields as the service receives them (without their terminator).
struct LoginData {
    std::string kennung;
    std::string teilnehmer;
    std::string mitbenutzer;
    std::string kennwort;
};

struct SimOptions {
    std::string ptyLink;  // --pty LINKFILE: modem on a pseudo terminal, LINKFILE names its slave
    int tcpPort = -1;     // --tcp PORT: the service on 127.0.0.1, 0 picks a free port
    std::string logFile;

    bool blocks = false;  // link-protocol blocks instead of a plain stream
    int blockSize = 256;  // data bytes per block
    int badCrc = 0;       // every Nth block goes out with a wrong CRC
    bool intermediate = false;
    bool wack = false;  // pages as one block long enough to fill the terminal's queue

    int busy = 0;       // the first N dials answer BUSY
    int noCarrier = 0;  // the N dials after those answer NO CARRIER
    bool noAnswer = false;

    bool loginGiven = false;
    LoginData login;
    bool refuseWrong = false;
    std::string providerPassword;  // what the provider page asks for

    long dropAfter = -1;  // drop the line after this many service bytes of a session
    int garbage = 0;      // random bytes sent before the first page
    bool closePty = false;
    bool stall = false;

    std::string downloadFile;  // what the download pages send; a built-in text without it
    int tswPart = 0;           // file bytes per telesoftware part, each waiting for "Weiter"; 0: one part
    int fifBlock = 512;        // data bytes per FIF block

    int dialDelayMs = 1500;
    int guardMs = 1000;
    int ackTimeoutMs = 3000;
    int wackPollMs = 500;
    int hangupWaitMs = 5000;  // after logout, how long the terminal has to hang up itself
};

// Fills options from the command line; on a bad argument returns false with a message in error.
bool ParseSimOptions(int argc, char** argv, SimOptions& options, std::string& error);
const char* SimUsage();

}  // namespace kvd
