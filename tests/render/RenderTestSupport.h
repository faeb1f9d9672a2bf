// A page model drawn by the renderer at layout step 5 (480 × 480, font group 25, cells 12 × 20),
// with RASTEL and the fonts of the program directory, on a headless platform.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/platform/HeadlessPlatform.h"
#include "decoder/DecoderScreen.h"
#include "decoder/render/OffscreenRenderer.h"

namespace kvd {

constexpr int kStep5Width = 480, kStep5Height = 480, kStep5Font = 25;

struct RenderTest : ::testing::Test {
    HeadlessPlatform plat;
    OffscreenRenderer renderer;
    void SetUp() override;
    void TearDown() override;

    void Feed(const std::vector<uint8_t>& bytes);
    // The pel at (dx, dy) of a cell, dx from its left and dy from its top edge.
    uint32_t CellPel(int row, int column, int dx, int dy) const;
    // Whether every pel of the cell has this colour.
    bool CellIs(int row, int column, uint32_t rgb) const;
    // Puts a character into a cell with its colours and marks it dirty.
    void PutCell(int row, int column, int code, int set, int foreground, int background);
};

// The colour table entries of the default table as drawn.
constexpr uint32_t kRgbBlack = 0x000000, kRgbRed = 0xFF0000, kRgbGreen = 0x00FF00, kRgbYellow = 0xFFFF00,
                   kRgbBlue = 0x0000FF, kRgbWhite = 0xFFFFFF;

std::vector<uint8_t> Str(const std::string& text);

}  // namespace kvd
