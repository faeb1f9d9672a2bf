// The size of a page's picture in the session browser, in pels: its dialog's picture list is
// made for pictures of this size, and the browser draws them so.
#pragma once

namespace kvd {

constexpr int kBrowserPictureWidth = 160;
constexpr int kBrowserPictureHeight = 120;

}  // namespace kvd
