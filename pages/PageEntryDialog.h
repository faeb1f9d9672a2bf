// Dialog 169, the entry dialog: a page directory entry's name and number,
// used for taking over a page, for a new entry and for changing one.
#pragma once

#include <string>

#include "pages/PageDirectory.h"

namespace kvd {

enum PageEntryDialogControl : int {
    ENTRYDLG_TITLE = 0,  // the dialog's own title
    ENTRYDLG_NAME = 101,
    ENTRYDLG_NUMBER = 103,
};

constexpr const char* kTitleTakeOver = "Seite übernehmen.";
constexpr const char* kTitleChange = "Seiteneintrag ändern...";
constexpr const char* kTitleNew = "Seiteneintrag hinzufügen...";

// Shows the dialog on the entry, titled by entry.title; 1 when it ended with
// OK (name and number taken into the entry, the link cleared unless changing).
int RunPageEntryDialog(PageEntry& entry);

// The provider name of a header row: cut after position 23, trailing blanks
// removed.
std::string NameFromHeader(const std::string& row);
// The last word of a bottom row; without keepLast its last character (the
// sub-page letter) is dropped.
std::string NumberFromLastRow(const std::string& row, bool keepLast = false);

// The page number the page on screen shows at the end of its last row, with its
// sub-page letter; empty unless it looks like one (a digit first, then digits
// and letters only, at most 24 characters), so that it may name a file.
std::string ShownPageNumber();

// Name and number as the page on screen shows them: the header row's name
// and the last row's page number without its sub-page letter.
PageEntry PageEntryFromScreen();

// Command 1200: the page on screen into the directory, then the combobox refilled.
void TakeOverPage();

}  // namespace kvd
