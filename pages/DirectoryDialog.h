// Dialog 167 "Seitenverzeichnis bearbeiten...": listing, changing, adding,
// deleting and linking the page directory's entries. Every change is written
// at once; OK and Cancel only close the dialog.
#pragma once

namespace kvd {

enum DirectoryDialogControl : int {
    DIRDLG_LIST = 101,
    DIRDLG_LINK_TEXT = 102,
    DIRDLG_LINK = 103,
    DIRDLG_DELETE = 104,
    DIRDLG_CHANGE = 105,
    DIRDLG_NEW = 106,
};

void RunDirectoryDialog();
// Command 1195: the dialog, then the combobox refilled.
void EditDirectory();

}  // namespace kvd
