// The two national character tables of the ANSI mode. Hosts send PC code
// page or DIN 66003 bytes; the page knows only the CEPT sets, so line drawing
// and block characters become mosaics and umlauts become letters with a mark.
// The primary set holds the currency sign at 0x24 and no section sign, so a
// host's $ and the DIN § come from the supplementary set, where they stand.
#include <array>

#include "decoder/AnsiMode.h"
#include "decoder/Decoder.h"
#include "decoder/ScreenCell.h"

namespace kvd {

namespace {

constexpr int kNoMark = 0;
constexpr int kDiaeresis = 8;

struct DinEntry {
    uint8_t byte;
    CharChoice choice;
};

constexpr DinEntry kDinTable[] = {
    {0xCD, {0x51, SET_MOSAIC3, kNoMark}},       {0xC9, {0x52, SET_MOSAIC3, kNoMark}},
    {0xBB, {0x53, SET_MOSAIC3, kNoMark}},       {0xBA, {0x50, SET_MOSAIC3, kNoMark}},
    {0xC8, {0x54, SET_MOSAIC3, kNoMark}},       {0xBC, {0x55, SET_MOSAIC3, kNoMark}},
    {0x24, {0x24, SET_SUPPLEMENTARY, kNoMark}}, {0x40, {0x27, SET_SUPPLEMENTARY, kNoMark}},
    {0x7E, {0x7B, SET_SUPPLEMENTARY, kNoMark}}, {0x5B, {0x41, SET_PRIMARY, kDiaeresis}},
    {0x5C, {0x4F, SET_PRIMARY, kDiaeresis}},    {0x5D, {0x55, SET_PRIMARY, kDiaeresis}},
    {0x7B, {0x61, SET_PRIMARY, kDiaeresis}},    {0x7C, {0x6F, SET_PRIMARY, kDiaeresis}},
    {0x7D, {0x75, SET_PRIMARY, kDiaeresis}},
};

// The bytes of the IBM table that do not stand for themselves in the primary
// set; several bytes share one CEPT character.
struct IbmEntry {
    std::array<uint8_t, 3> bytes;  // unused places 0
    int code;
    int set;
};

constexpr IbmEntry kIbmExceptions[] = {
    {{0x24}, 0x24, SET_SUPPLEMENTARY},
    {{0x89}, 0x29, SET_PRIMARY},
    {{0xAE}, 0x2B, SET_SUPPLEMENTARY},
    {{0xAF}, 0x3B, SET_SUPPLEMENTARY},
    {{0xB0, 0xB1, 0xB2}, 0x4F, SET_MOSAIC},
    {{0xB3, 0xBA}, 0x50, SET_MOSAIC3},
    {{0xB4, 0xB5, 0xB6}, 0x57, SET_MOSAIC3},
    {{0xBB, 0xBF}, 0x53, SET_MOSAIC3},
    {{0xBC, 0xD9}, 0x55, SET_MOSAIC3},
    {{0xC0, 0xC8}, 0x54, SET_MOSAIC3},
    {{0xC1}, 0x59, SET_MOSAIC3},
    {{0xC2}, 0x58, SET_MOSAIC3},
    {{0xC3}, 0x56, SET_MOSAIC3},
    {{0xC4, 0xCD}, 0x51, SET_MOSAIC3},
    {{0xC5}, 0x5A, SET_MOSAIC3},
    {{0xC9, 0xDA}, 0x52, SET_MOSAIC3},
    {{0xDB}, 0x5F, SET_MOSAIC},
    {{0xDC}, 0x70, SET_MOSAIC},
    {{0xDD}, 0x35, SET_MOSAIC},
    {{0xDE}, 0x6A, SET_MOSAIC},
    {{0xDF}, 0x23, SET_MOSAIC},
    {{0xFA}, 0x4D, SET_MOSAIC3},
};

constexpr int kIbmFirst = 0x20;
constexpr int kIbmSize = 0x100 - kIbmFirst;

constexpr std::array<CharChoice, kIbmSize> BuildIbmTable()
{
    std::array<CharChoice, kIbmSize> table{};
    for (int i = 0; i < kIbmSize; ++i) table[i] = {kIbmFirst + i, SET_PRIMARY, kNoMark};
    for (const IbmEntry& e : kIbmExceptions)
        for (uint8_t b : e.bytes)
            if (b) table[b - kIbmFirst] = {e.code, e.set, kNoMark};
    return table;
}

constexpr std::array<CharChoice, kIbmSize> kIbmTable = BuildIbmTable();

bool TranslateDin(uint8_t b, CharChoice& choice)
{
    for (const DinEntry& e : kDinTable) {
        if (e.byte == b) {
            choice = e.choice;
            return true;
        }
    }
    return false;
}

bool TranslateIbm(uint8_t b, CharChoice& choice)
{
    if (b < kIbmFirst) return false;
    choice = kIbmTable[b - kIbmFirst];
    choice.code &= 0x7F;
    return true;
}

}  // namespace

void SetAnsiCharTable(Decoder& d, int table) { d.ansiTable = table; }

void SetAnsiCharTable(int table) { SetAnsiCharTable(ActiveDecoder(), table); }

int AnsiCharTable(Decoder& d) { return d.ansiTable; }

bool AnsiTranslate(Decoder& d, uint8_t b, CharChoice& choice)
{
    return d.ansiTable == ANSI_TABLE_IBM ? TranslateIbm(b, choice) : TranslateDin(b, choice);
}

}  // namespace kvd
