// The edit menu's commands: copying the clip region, sending the clipboard's text or a text file,
// and marking the whole page; and the menu's item states as it opens.
#pragma once

namespace kvd {

void CopyCommand();
void PasteCommand();
void SelectAllCommand();
void InsertFileCommand();

void UpdateEditMenu();

}  // namespace kvd
