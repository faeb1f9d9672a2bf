// The session browser: beside the page-by-page playback of a protocol, a
// window with a picture of every page end of the file and a search over the
// pages' text. A click on a picture shows that page at once, as playback up
// to it would; a playback waiting at a page end goes on from there. The page
// index is built in steps of a timer, and the pictures are drawn only once
// they come into sight, so the program never waits for a long file. A dial
// closes it, as it ends the playback.
#pragma once

#include <cstddef>
#include <string>

#include "common/platform/Platform.h"
#include "resources/BrowserPicture.h"

namespace kvd {

// Control ids of the browser's dialog.
enum BrowserControl : int {
    BROWSER_WORD = 101,
    BROWSER_SEARCH = 102,
    BROWSER_PREVIOUS = 103,
    BROWSER_NEXT = 104,
    BROWSER_STATE = 105,
    BROWSER_PAGES = 106,
};

// Opens the browser over the protocol file, or turns an open one to it. False
// (and no window) when the file cannot be read or is an old protocol.
bool BrowseProtocol(const std::string& path);
void CloseBrowser();
// Playback has stepped on: the browser's column marks the page it waits at,
// if that is a page of the browser's file.
void BrowserFollowPlayback();
bool BrowserOpen();

// The picture of page k of the browser's index, drawn by the renderer, in the
// device pels of the main frame's display; an empty picture when there is no
// such page.
Rgb24Picture BrowserPagePicture(size_t k);

}  // namespace kvd
