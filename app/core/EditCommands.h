// The edit menu's commands: copying the clip region, sending the clipboard's text or a text file,
// and marking the whole page; and the menu's item states as it opens.
#pragma once

namespace kvd {

constexpr int kEditMenu = 1040;
constexpr int kCopyItem = 1045;
constexpr int kPasteItem = 1050;
constexpr int kSelectAllItem = 1055;
constexpr int kInsertFileItem = 1060;

void CopyCommand();
void PasteCommand();
void SelectAllCommand();
void InsertFileCommand();

void UpdateEditMenu();

}  // namespace kvd
