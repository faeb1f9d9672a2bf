// The program's dialog templates, one file per dialog under dialogs/, listed
// here once so that lookup needs no registry.
#include "resources/DialogTemplate.h"

#include <array>

#include "resources/dialogs/Dialogs.h"

namespace kvd {

namespace {

const std::array kDialogs = {
    &kDlgWelcome,
    &kDlgWelcomeNarrow,
    &kDlgDefaultAccess,
    &kDlgFileOpen,
    &kDlgProductInfo,
    &kDlgProgramDirectory,
    &kDlgUsagePassword,
    &kDlgFees,
    &kDlgConnectionLog,
    &kDlgTimeout,
    &kDlgDisplayConfiguration,
    &kDlgPageDirectory,
    &kDlgPageEntry,
    &kDlgSlideShow,
    &kDlgPrinterSetup,
    &kDlgPrintPage,
    &kDlgTransfer,
    &kDlgSkriptor,
    &kDlgSkriptorProgress,
    &kDlgInstallTarget,
    &kDlgInstallProgress,
    &kDlgInstallMissing,
    &kDlgAccessNotebook,
    &kDlgNewAccess,
    &kDlgRenameAccess,
    &kDlgChangePassword,
    &kDlgModemList,
    &kDlgFifo,
    &kDlgContextNotebook,
    &kDlgNewContextPassword,
    &kDlgRenameContextPassword,
    &kDlgSetContextPassword,
    &kDlgSessionBrowser,
};

}  // namespace

const DialogTemplate* FindDialogTemplate(int id)
{
    for (const DialogTemplate* d : kDialogs)
        if (d->id == id) return d;
    return nullptr;
}

}  // namespace kvd
