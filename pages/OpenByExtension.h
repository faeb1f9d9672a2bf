// Opening a file by the extension its name contains: the program's start file
// and the parameter of a desktop object arrive here.
#pragma once

#include <string>

namespace kvd {

// What opening a file does beyond this subsystem. The shell installs the whole
// set; an entry it does not name does nothing (a macro then does not start).
struct OpenActions {
    bool (*playMacro)(const std::string& fileName) = [](const std::string&) {
        return false;
    };                                       // true when playback started
    void (*macroPlaybackStarted)() = [] {};  // the status of a running macro
    void (*protocolMenuIdle)() = [] {};      // the protocol menu items' idle state
    void (*loadDecoderPicture)(const std::string& fileName) = [](const std::string&) {};
    void (*clearStartFile)() = [] {};
    // Takes the name as the REXX program name.
    void (*startRexxProgram)(const std::string& fileName) = [](const std::string&) {};
    // Shows the pages of a protocol beside its playback.
    void (*browseProtocol)(const std::string& fileName) = [](const std::string&) {};
};

void SetOpenActions(const OpenActions& actions);
void ResetOpenActions();

// The first of ".MKO", ".PRO", ".DEC", ".CMD", ".REX" found anywhere in the
// name, in that order and in any case, decides what is done; the file is
// opened by the name as given. 1 when one matched, else 0. The name is taken
// by value: an action may empty the string the caller passed (the start file).
int OpenByExtension(std::string fileName);

}  // namespace kvd
