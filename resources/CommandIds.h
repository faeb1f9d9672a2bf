// The main window's command ids: what its menu items, accelerators, speedbar
// buttons and status fields post, and what the dispatch table runs. The values
// are resource ids: the menu help texts are numbered id + 1000, and recorded
// macros and the help panels know the commands by them.
#pragma once

namespace kvd {

enum CommandId : int {
    CMD_EXTENDED_HELP = 92,
    CMD_HELP_INDEX = 93,
    CMD_HELP_OVERVIEW = 94,
    CMD_HELP = 95,

    CMD_KVD_MENU = 1005,
    CMD_DIAL = 1010,  // owns the dialing submenu
    CMD_HANG_UP = 1015,
    CMD_CURRENT_INFORMATION = 1017,
    CMD_DEFAULT_ACCESS = 1019,
    CMD_CONNECTION_LOG = 1020,
    CMD_PRINT = 1025,
    CMD_PRINTER_SETUP = 1030,
    CMD_SAVE_AND_EXIT = 1035,

    CMD_EDIT_MENU = 1040,
    CMD_COPY = 1045,
    CMD_PASTE = 1050,
    CMD_SELECT_ALL = 1055,
    CMD_INSERT_FILE = 1060,
    CMD_CTRL_P = 1062,  // an accelerator that does nothing

    CMD_PAGE_MENU = 1065,
    CMD_LOAD_PAGE = 1070,
    CMD_SAVE_PAGE = 1075,  // as a decoder picture; also the speedbar's "Speichern"
    CMD_SAVE_MENU = 1078,  // "~Speichern..." opens the save submenu and is no command
    CMD_REVEAL = 1080,
    CMD_BASIC_DISPLAY = 1085,
    CMD_SLIDE_SHOW = 1090,
    CMD_40_COLUMNS = 1092,

    CMD_PROTOCOL_MENU = 1095,
    CMD_RECORD_PROTOCOL = 1100,
    CMD_PAUSE_PROTOCOL = 1105,
    CMD_END_PROTOCOL = 1110,
    CMD_SHOW_PROTOCOL = 1115,
    CMD_DELETE_PROTOCOL = 1120,

    CMD_MACRO_MENU = 1125,
    CMD_RECORD_MACRO = 1130,
    CMD_END_MACRO_RECORDING = 1135,
    CMD_PLAY_MACRO = 1140,
    CMD_CANCEL_MACRO = 1141,

    CMD_OPTIONS_MENU = 1145,
    CMD_FEES = 1150,
    CMD_TIMEOUT = 1155,
    CMD_MODEM_SETTINGS = 1160,
    CMD_PASSWORD_SETTINGS = 1162,
    CMD_SEND_CONTEXT_PASSWORD = 1163,  // F8: the context password of the page on screen
    CMD_DISPLAY_CONFIGURATION = 1165,

    CMD_HELP_MENU = 1170,
    CMD_PRODUCT_INFORMATION = 1180,
    CMD_DELETE_PAGE = 1185,
    CMD_DELETE_MACRO = 1190,
    CMD_SAVE_PNG = 1191,  // beside the three exports: the everyday picture format here
    CMD_SAVE_TEXT = 1192,
    CMD_SAVE_OS2_BITMAP = 1193,
    CMD_SAVE_WINDOWS_BITMAP = 1194,
    CMD_EDIT_DIRECTORY = 1195,
    CMD_START_REXX = 1196,
    CMD_CANCEL_REXX = 1197,
    CMD_TAKE_OVER_PAGE = 1200,

    CMD_DIAL_FIRST = 1300,  // the dialing submenu: 1300 + index in the access list
};

}  // namespace kvd
