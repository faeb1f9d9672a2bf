// A list box reports a new selection as DLG_CONTROL with the row; a double
// click or Enter on an item comes as DLG_CONTROL with this param instead.
#pragma once

namespace kvd {

constexpr int kListEnter = -2;

}  // namespace kvd
