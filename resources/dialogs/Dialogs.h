// Every dialog template of the program, defined one per file in this folder.
#pragma once

#include "resources/DialogTemplate.h"

namespace kvd {

// A const object at namespace scope is local to its file unless an extern declaration comes first.
// The defining files therefore include this header; without it a definition would still compile,
// but its users would not link. The number behind a name repeats the id in the definition, and
// nothing checks that the two agree.
extern const DialogTemplate kDlgWelcome;                // 250
extern const DialogTemplate kDlgWelcomeNarrow;          // 260
extern const DialogTemplate kDlgDefaultAccess;          // 270
extern const DialogTemplate kDlgFileOpen;               // 200
extern const DialogTemplate kDlgProductInfo;            // 280
extern const DialogTemplate kDlgProgramDirectory;       // 240
extern const DialogTemplate kDlgUsagePassword;          // 150
extern const DialogTemplate kDlgFees;                   // 105
extern const DialogTemplate kDlgConnectionLog;          // 114
extern const DialogTemplate kDlgTimeout;                // 101
extern const DialogTemplate kDlgDisplayConfiguration;   // 102
extern const DialogTemplate kDlgPageDirectory;          // 167
extern const DialogTemplate kDlgPageEntry;              // 169
extern const DialogTemplate kDlgSlideShow;              // 104
extern const DialogTemplate kDlgTransfer;               // 110
// 300 to 305 are defined together in AccessNotebook.cpp.
extern const DialogTemplate kDlgAccessNotebook;         // 300
extern const DialogTemplate kDlgNewAccess;              // 301
extern const DialogTemplate kDlgRenameAccess;           // 302
extern const DialogTemplate kDlgChangePassword;         // 303
extern const DialogTemplate kDlgModemList;              // 304
extern const DialogTemplate kDlgFifo;                   // 305
// 310 to 313 are defined together in ContextPasswords.cpp.
extern const DialogTemplate kDlgContextNotebook;        // 310
extern const DialogTemplate kDlgNewContextPassword;     // 311
extern const DialogTemplate kDlgRenameContextPassword;  // 312
extern const DialogTemplate kDlgSetContextPassword;     // 313
extern const DialogTemplate kDlgSessionBrowser;         // 320

// Both are in Printing.cpp, which gives their help topics as plain numbers.
extern const DialogTemplate kDlgPrinterSetup;      // 100
extern const DialogTemplate kDlgPrintPage;         // 186
extern const DialogTemplate kDlgSkriptor;          // 8100, SKRIPTOR's
extern const DialogTemplate kDlgSkriptorProgress;  // 8120
// These three are in InstallTarget.cpp. Their definitions end with the row count, so the help
// topic keeps its default value.
extern const DialogTemplate kDlgInstallTarget;     // 9100, the installer's
extern const DialogTemplate kDlgInstallProgress;   // 9200
extern const DialogTemplate kDlgInstallMissing;    // 9300

}  // namespace kvd
