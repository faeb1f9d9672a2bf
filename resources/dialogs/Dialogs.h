// Every dialog template of the program, defined one per file in this folder.
#pragma once

#include "resources/DialogTemplate.h"

namespace kvd {

extern const DialogTemplate kDlgWelcome;        // 250
extern const DialogTemplate kDlgWelcomeNarrow;  // 260
extern const DialogTemplate kDlgDefaultAccess;  // 270
extern const DialogTemplate kDlgFileOpen;       // 200
extern const DialogTemplate kDlgProductInfo;    // 280
extern const DialogTemplate kDlgProgramDirectory;  // 240
extern const DialogTemplate kDlgUsagePassword;  // 150
extern const DialogTemplate kDlgFees;           // 105
extern const DialogTemplate kDlgConnectionLog;  // 114
extern const DialogTemplate kDlgTimeout;        // 101
extern const DialogTemplate kDlgDisplayConfiguration;  // 102
extern const DialogTemplate kDlgPageDirectory;  // 167
extern const DialogTemplate kDlgPageEntry;      // 169
extern const DialogTemplate kDlgSlideShow;      // 104
extern const DialogTemplate kDlgTransfer;       // 110

}  // namespace kvd
