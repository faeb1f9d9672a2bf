// The frame's place and size, kept in the settings for the next start.
#pragma once

namespace kvd {

void SaveWindowPos();

}  // namespace kvd
