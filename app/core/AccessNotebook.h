// The access notebook "Parametereinstellungen": one tab per access with the
// pages Passwort, Zugang, Modem and Port; new, rename and delete; the modem
// list and the UART setup. Edits reach the access records when it closes.
#pragma once

namespace kvd {

constexpr int kDlgAccessNotebook = 300;
constexpr int kDlgNewAccess = 301;
constexpr int kDlgRenameAccess = 302;
constexpr int kDlgChangePassword = 303;
constexpr int kDlgModemList = 304;

enum AccessNotebookControl : int {
    NB_ACCESS_TABS = 100,
    NB_PAGE_TABS = 101,
    NB_USAGE_GROUP = 110,
    NB_USAGE_PASSWORD = 112,
    NB_CHANGE_GROUP = 113,
    NB_CHANGE_PASSWORD = 115,
    NB_ACCESS_GROUP = 116,
    NB_NEW = 117,
    NB_RENAME = 118,
    NB_DELETE = 119,
    NB_ANSCHLUSS = 121,
    NB_TEILNEHMER = 123,
    NB_MITBENUTZER = 125,
    NB_KENNWORT = 127,
    NB_FOLGEKOMMANDO = 129,
    NB_FILE_NAME = 130,
    NB_QUICK_LOGIN = 132,
    NB_RESET = 141,
    NB_INIT = 143,
    NB_DIAL = 145,
    NB_HANGUP = 147,
    NB_CONNECT = 149,
    NB_ERRORS = 151,
    NB_CR = 153,
    NB_LF = 154,
    NB_PAUSE = 156,
    NB_MODEM_LIST = 158,
    NB_PORT = 161,
    NB_BAUD = 163,
    NB_DIAL_FORMAT = 165,
    NB_SEND_FORMAT = 167,
    NB_DCD = 168,
    NB_TIMEOUT = 170,
    NB_ATTEMPTS = 173,
    NB_UART = 174,
    NB_HELP = 9999,
};

// The dialogs the notebook's buttons open.
enum AccessDialogControl : int {
    NEWACC_NAME = 101,
    NEWACC_TEMPLATE = 103,
    RENACC_OLD = 101,
    RENACC_NEW = 103,
    CHGPW_ENTRY = 102,
    MODEMS_LIST = 101,
};

// Command 1160. Opens the notebook unless it is open; when it closes the
// dialing submenu is built again from the access names.
void OpenAccessNotebook();
bool AccessNotebookOpen();
// The access the notebook shows first: the one shown last, 0 at the start.
int& AccessNotebookShownLast();

// Asks the access's change password unless it has none; true when the right
// one was given.
bool CheckChangePassword(int accessIndex);

}  // namespace kvd
