// The page menu's commands: loading, saving, exporting and deleting pages,
// and the two display switches.
#pragma once

namespace kvd {

void LoadPageCommand();
void SavePageCommand();
void SaveTextCommand();
void SaveOs2BitmapCommand();
void SaveWindowsBitmapCommand();
void SavePngCommand();
void DeletePageCommand();
void RevealCommand();
void BasicDisplayCommand();
// Back from an 80-column page: the 40-column format here, and the service is
// asked for its 40-column pages.
void FortyColumnsCommand();

}  // namespace kvd
