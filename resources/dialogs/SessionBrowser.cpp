// Dialog 320: the session browser beside the playback of a protocol: a search
// over the pages' text and a column of pictures of every page.
#include "resources/dialogs/Dialogs.h"

#include <iterator>

#include "resources/BrowserPicture.h"

namespace kvd {

namespace {

constexpr int kPictureSize = kBrowserPictureWidth | kBrowserPictureHeight << 16;

const ControlTemplate kControls[] = {
    {100, ControlKind::Text, "~Suchen nach:", 4, 266, 128, 10},
    {101, ControlKind::Entry, "", 4, 252, 128, 12, 40},
    {102, ControlKind::Button, "~Suchen", 4, 234, 42, 14, 0, true},
    {103, ControlKind::Button, "~Vorige", 47, 234, 42, 14},
    {104, ControlKind::Button, "~Nächste", 90, 234, 42, 14},
    {105, ControlKind::Text, "", 4, 220, 128, 10},
    {106, ControlKind::PictureList, "", 4, 4, 128, 212, kPictureSize},
};

}  // namespace

const DialogTemplate kDlgSessionBrowser = {320,       "Protokollübersicht", 136, 280,
                                           kControls, std::size(kControls), 0,   true};

}  // namespace kvd
