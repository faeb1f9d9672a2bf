// What the letter sets show at each code: a character drawn from the letter font, a shape drawn
// by code (so that it lines up with the drawn sets), or nothing.
#pragma once

namespace kvd {

constexpr char32_t kShownBlank = 0;
constexpr char32_t kDrawnLowLine = 0x110000;  // beyond Unicode: never a letter font character
constexpr char32_t kDrawnOverline = 0x110001;
constexpr char32_t kDrawnHorizontalBar = 0x110002;
constexpr char32_t kDrawnInsetBox = 0x110003;

// Codes 0x20 .. 0x7F of the primary set and of the supplementary set.
char32_t PrimaryCharacter(int code);
char32_t SupplementaryCharacter(int code);

}  // namespace kvd
