/*
 * Chooses the welcome dialog's layout by screen width and opens it modeless; its callback acts on
 * DLG_INIT alone, halving the space left over to centre the dialog.
 */
#include "app/core/WelcomeDialog.h"

#include "common/platform/Platform.h"

namespace kvd {

int WelcomeDialogFor(int screenWidth) { return screenWidth > 1000 ? kDlgIdWelcomeNarrow : kDlgIdWelcome; }

int OpenWelcomeDialog()
{
    auto centre = [](DialogContext& dlg, DialogEvent event, int, intptr_t) -> intptr_t {
        if (event != DLG_INIT) return 0;
        dlg.SetPosition((Plat().ScreenWidth() - dlg.Width()) / 2, (Plat().ScreenHeight() - dlg.Height()) / 2);
        return 1;
    };
    return Plat().OpenModelessDialog(WelcomeDialogFor(Plat().ScreenWidth()), centre);
}

}  // namespace kvd
