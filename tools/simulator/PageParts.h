// What every page of the service has in common: the preamble, the header row, a title, the service row.
#pragma once

#include "tools/simulator/CeptPage.h"

#include <string_view>

namespace kvd {

// Format, full reset into serial or parallel mode, the header row with the page's code at its right end.
CeptPage PageStart(bool parallel, std::string_view code, int columns = 40);
// A double-height title whose upper half lies on row.
void PageTitle(CeptPage& page, bool parallel, int row, int column, Colour colour, std::string_view text);
// The bottom row, where the service tells what to do next; the page's number, when it has one,
// stands at its right end, as the service shows it.
void PageServiceRow(CeptPage& page, std::string_view text, std::string_view number = {});

constexpr int kServiceRow = 23;

}  // namespace kvd
