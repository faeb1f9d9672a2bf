// Decoder pictures (".DEC"): the page model's persistent image, byte for byte, as a file.
#pragma once

#include <string>

namespace kvd {

// 1 saved; 0 when the file could not be created or not completely written.
int DEC_SaveDecScreen(const std::string& path);

// 1 loaded; 0 when the file cannot be opened or does not begin with the format mark (the page is
// untouched then). A picture of the current format only has the background painted and leaves the
// cells to the caller's redraw; a picture of another format is applied through the format
// definition, which draws the whole page.
int DEC_LoadDecScreen(const std::string& path);

// Brings every field of the page model that indexes or bounds something into its range, so that
// a picture from outside cannot lead any later access out of the model.
void ClampPictureFields();

}  // namespace kvd
