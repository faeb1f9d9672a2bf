// A developer's view of the page: one text line per shown row, with letters
// standing for cells that are not plain characters of the primary set.
#pragma once

#include <string>

namespace kvd {

struct Decoder;

// Marker letters, listed by kvd-page --help.
constexpr char kDumpMosaic = 'M';
constexpr char kDumpSmoothMosaic = 'G';
constexpr char kDumpSupplementary = 'S';
constexpr char kDumpDrcs = 'D';
constexpr char kDumpAccented = 'A';
constexpr char kDumpDel = '#';

// Rows 0 to the last row, columns 0 to the last column, each row ended by '\n'.
std::string PageText(Decoder& d);
std::string PageTextRow(Decoder& d, int row);
std::string PageTextRow(int row);  // the decoder in use

// Every shown cell: row, column, its two words and its mark entry in hex.
std::string PageCells(Decoder& d);

}  // namespace kvd
