// The protocol menu's commands and how the shell opens the files it is given.
#pragma once

#include <string>

namespace kvd {

void RecordProtocolCommand();
void PauseProtocolCommand();
void EndProtocolCommand();
void ShowProtocolCommand();
void DeleteProtocolCommand();

// What opening a file by its extension does in the shell.
void InstallOpenActions();

// The protocol being played goes on with its next piece.
void ContinueProtocol();
bool ProtocolPlaying();

// Shows a decoder picture in place of the page.
void LoadPictureFile(const std::string& fileName);

}  // namespace kvd
