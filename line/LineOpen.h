// Whether the line is open: exactly while its port handle is not 0.
#pragma once

namespace kvd {

bool LineIsOpen();

}  // namespace kvd
