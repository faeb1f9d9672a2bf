// Surfaces as PNG files, for golden pictures and exports of rendered pages: indexed colour of 1, 2,
// 4 or 8 bits when the surface has at most 256 colours (every CEPT page), 8-bit RGB otherwise.
// Files are written without libpng (pels indexed a run at a time, packed eight at a time, the
// rows deflated by RowDeflate into the file's own block) and read with libpng (PngRead.cpp, so
// that a program which only writes needs no libpng).
#pragma once

#include <string>

#include "decoder/render/RasterSurface.h"

namespace kvd {

// 1 when the whole surface was written, 0 otherwise (a partial file is removed).
int WritePng(const RasterSurface& surface, const std::string& path);

// 1 and the picture as a surface (any PNG colour type is converted to RGB, alpha dropped),
// or 0 with the surface emptied for a missing, broken or oversized file.
int ReadPng(const std::string& path, RasterSurface& surface);

}  // namespace kvd
