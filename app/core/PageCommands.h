// The page menu's commands: loading, saving, exporting and deleting pages,
// and the two display switches.
#pragma once

namespace kvd {

void LoadPageCommand();
void SavePageCommand();
void SaveTextCommand();
void SaveOs2BitmapCommand();
void SaveWindowsBitmapCommand();
void DeletePageCommand();
void RevealCommand();
void BasicDisplayCommand();

}  // namespace kvd
