// Dialog 104 "Bildershow...": which of the pictures found are shown, and how
// long each stays.
#pragma once

#include <string>
#include <vector>

namespace kvd {

enum SlideShowDialogControl : int {
    SLIDEDLG_CHOICE = 101,
    SLIDEDLG_COUNT = 103,
    SLIDEDLG_ADD = 104,
    SLIDEDLG_REMOVE = 105,
    SLIDEDLG_ADD_ALL = 106,
    SLIDEDLG_REMOVE_ALL = 107,
    SLIDEDLG_SHOWN = 109,
    SLIDEDLG_SECONDS = 111,
    SLIDEDLG_START = 1,
};

enum SlideShowDialogResult : int { SLIDESHOW_CANCEL = 0, SLIDESHOW_START = 1, SLIDESHOW_STOP = 3 };

// The name a picture file is listed by: upper case, up to its first ".".
std::string SlideDisplayName(const std::string& file);

// Runs the dialog on the picture files found; on start the slide show
// record is set up and the slide time stored.
int RunSlideShowDialog(const std::vector<std::string>& files);

}  // namespace kvd
