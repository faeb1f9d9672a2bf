// Context passwords in use: sent at the page end where they are due, sent or
// set up on the user's command, and edited in the notebook "Kontextsensitive
// Passwortverwaltung".
#pragma once

namespace kvd {

constexpr int kDlgContextNotebook = 310;
constexpr int kDlgNewContextPassword = 311;
constexpr int kDlgRenameContextPassword = 312;
constexpr int kDlgSetContextPassword = 313;

enum ContextNotebookControl : int {
    CNB_TABS = 100,
    CNB_PASSWORD = 102,
    CNB_AUTO = 103,
    CNB_ROW = 106,
    CNB_COLUMN = 108,
    CNB_PROVIDER = 110,
    CNB_PAGE = 112,
    CNB_NEW = 113,
    CNB_DELETE = 114,
    CNB_RENAME = 115,
    CNB_HELP = 9999,
};

enum ContextDialogControl : int {
    NEWPSW_NAME = 101,
    NEWPSW_TEMPLATE = 103,
    RENPSW_OLD = 101,
    RENPSW_NEW = 103,
    SETPSW_PASSWORD = 101,
    SETPSW_NAME = 103,
};

// Sends the first context password due on the page on screen at the cursor;
// automatic (at a page end) takes only entries that send by themselves.
// Manual mode without a match offers to set one up for this place.
void SendContextPassword(bool automatic);
// Command 1162.
void OpenContextPasswordNotebook();

}  // namespace kvd
