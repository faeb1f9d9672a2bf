#include "decoder/Drcs.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "decoder/CeptCodes.h"
#include "decoder/CeptParser.h"
#include "decoder/Decoder.h"
#include "decoder/DecoderScreen.h"
#include "decoder/DecoderWork.h"
#include "decoder/PageDamage.h"
#include "decoder/RowSummaries.h"

namespace kvd {

namespace {

struct DrcsFormat {
    uint8_t code;
    int bytesPerPlane;
    int width;
};

constexpr DrcsFormat kDrcsFormats[] = {
    {0x46, 24, 12}, {0x47, 20, 12}, {0x4A, 24, 6}, {0x4B, 20, 6}, {0x4C, 10, 6}, {0x4F, 12, 6},
};

constexpr int kFirstMarker = 0x30, kLastMarker = 0x33;
constexpr uint8_t kFirstData = 0x34, kLastData = 0x7F;

bool IsPlaneMarker(uint8_t b) { return b >= kFirstMarker && b <= kLastMarker; }
bool IsData(uint8_t b) { return b >= kFirstData && b <= kLastData; }

// Each change of a record marks it, also within a pattern that goes on in the next chunk.
void ClearRecord(Decoder& d, int n)
{
    if (n < 0 || n >= kDrcsRecords) return;
    std::memset(&d.screen.drcs[n], 0, sizeof(DrcsCharacter));
    d.redefinedDrcs[size_t(n)] = true;
}

// Setting the format from the format byte F and the colour byte K.
void SetFormat(Decoder& d, uint8_t f, uint8_t k)
{
    const DrcsFormat* format = std::find_if(std::begin(kDrcsFormats), std::end(kDrcsFormats),
                                            [f](const DrcsFormat& d) { return d.code == f; });
    if (format == std::end(kDrcsFormats)) return;
    DecoderScreen& s = d.screen;
    s.drcsBytesPerPlane = uint16_t(format->bytesPerPlane);
    s.drcsWidth = uint16_t(format->width);
    const bool valid = k >= 0x41 && k <= 0x44;
    s.drcsDepth = uint16_t(valid ? k & 0x0F : 1);
    const bool twoRecords = (s.drcsDepth == 2 && format->width == 12) ||
                            (s.drcsDepth == 4 && format->width == 6 && format->bytesPerPlane > 12);
    s.drcsStep = twoRecords ? 2 : 1;
}

// The record of the character being defined changed (the number is always one of a record).
void NoteRedefined(Decoder& d) { d.redefinedDrcs[d.screen.drcsCharacter] = true; }

// A write while a pattern unit is read: the record is marked when the reading stops or the
// character is completed, once instead of for every write.
void NoteWritten(Decoder& d) { d.work.drcsWritten = true; }

void NoteIfWritten(Decoder& d)
{
    if (d.work.drcsWritten) NoteRedefined(d);
    d.work.drcsWritten = false;
}

int PlaneBytes(Decoder& d) { return std::min<int>(d.screen.drcsBytesPerPlane, kDrcsPlaneBytes); }

void SetWritePos(Decoder& d, int pos)
{
    d.work.drcsWritePos = pos;
    d.screen.drcsRowsDone = uint16_t(unsigned(pos) / 2);
}

// A fresh record for the character the next pattern goes to.
void BeginCharacter(Decoder& d)
{
    DecoderScreen& s = d.screen;
    const int n = s.drcsCharacter;
    ClearRecord(d, n);
    s.drcs[n].rows = uint16_t(s.drcsBytesPerPlane / 2);
    s.drcs[n].width = s.drcsWidth;
    s.drcs[n].depth = s.drcsDepth;
    std::memset(s.drcsPlaneCopy, 0, sizeof s.drcsPlaneCopy);
    std::memset(s.drcsPlaneCopySource, 0, sizeof s.drcsPlaneCopySource);
    std::memset(s.drcsPlaneStarted, 0, sizeof s.drcsPlaneStarted);
    d.work.drcsPlane = -1;
    SetWritePos(d, 0);
}

bool AnyPlaneStarted(Decoder& d)
{
    const DecoderScreen& s = d.screen;
    return std::any_of(std::begin(s.drcsPlaneStarted), std::end(s.drcsPlaneStarted), [](uint8_t f) { return f != 0; });
}

void ApplyPlaneCopies(Decoder& d)
{
    DecoderScreen& s = d.screen;
    DrcsCharacter& record = s.drcs[s.drcsCharacter];
    NoteRedefined(d);
    uint32_t copies;  // one byte a plane: most characters copy none
    static_assert(sizeof copies == sizeof s.drcsPlaneCopy);
    std::memcpy(&copies, s.drcsPlaneCopy, sizeof copies);
    if (!copies) return;
    for (int p = kDrcsPlanes - 1; p >= 0; --p)
        if (s.drcsPlaneCopy[p])
            std::memcpy(record.planes[p], record.planes[s.drcsPlaneCopySource[p] & 3], kDrcsPlaneBytes);
}

int NextCharacter(int n) { return n > 95 ? 1 : n; }

void CompleteCharacter(Decoder& d)
{
    DecoderScreen& s = d.screen;
    ApplyPlaneCopies(d);
    std::memset(s.drcsPlaneStarted, 0, sizeof s.drcsPlaneStarted);
    if (s.drcsStep == 2) ClearRecord(d, s.drcsCharacter + 1);
    s.drcsCharacter = uint16_t(NextCharacter(s.drcsCharacter + s.drcsStep));
    BeginCharacter(d);
}

uint8_t* CurrentPlane(Decoder& d)
{
    const int p = d.work.drcsPlane;
    if (p < 0) return nullptr;
    DecoderScreen& s = d.screen;
    return s.drcs[s.drcsCharacter].planes[p];
}

void PutByte(Decoder& d, uint8_t value)
{
    const int pos = d.work.drcsWritePos;
    if (pos >= PlaneBytes(d)) return;
    CurrentPlane(d)[pos] = value;
    NoteWritten(d);
    SetWritePos(d, pos + 1);
}

// What a code 0x20 to 0x2F writes: rows of one byte, or rows like the last one, so many times
// (as far as the plane reaches), after a half row is closed with 0. Times 0: no such code.
struct FillRule {
    bool align;
    bool repeat;
    uint8_t value;
    uint8_t times;
};

constexpr FillRule kFillRules[16] = {
    {false, false, 0x00, kDrcsPlaneBytes},  // 0x20: the rest 0
    {true, true, 0, 1},                     // 0x21 to 0x2A: the last row once to ten times
    {true, true, 0, 2},
    {true, true, 0, 3},
    {true, true, 0, 4},
    {true, true, 0, 5},
    {true, true, 0, 6},
    {true, true, 0, 7},
    {true, true, 0, 8},
    {true, true, 0, 9},
    {true, true, 0, 10},
    {false, false, 0, 0},                  // 0x2B: a data byte
    {true, false, 0x00, 1},                // 0x2C: a row of 0
    {true, false, 0x3F, 1},                // 0x2D: a row of 1
    {true, true, 0, kDrcsPlaneBytes},      // 0x2E: the last row to the end
    {true, false, 0x3F, kDrcsPlaneBytes},  // 0x2F: the rest 1
};

void FillRows(Decoder& d, uint8_t* plane, FillRule rule)
{
    int pos = d.work.drcsWritePos;
    const int limit = PlaneBytes(d);
    if (pos >= limit) return;
    if (rule.align && (pos & 1)) plane[pos++] = 0;
    uint8_t left = rule.value, right = rule.value;
    if (rule.repeat) {
        left = pos >= 2 ? plane[pos - 2] : 0;
        right = pos >= 2 ? plane[pos - 1] : 0;
    }
    const int end = std::min(limit, pos + 2 * rule.times);
    // Whole words of rows, then the rest of the rows, then a half row.
    const uint64_t rows = (left | uint64_t(right) << 8) * 0x0001000100010001u;
    uint8_t* at = plane + pos;
    int n = end - pos;
    for (; n >= 8; n -= 8, at += 8) std::memcpy(at, &rows, 8);
    if (n & 4) {
        std::memcpy(at, &rows, 4);
        at += 4;
    }
    if (n & 2) {
        std::memcpy(at, &rows, 2);
        at += 2;
    }
    if (n & 1) *at = left;
    NoteWritten(d);
    SetWritePos(d, end);
}

// Returns false when the marker ended the character and is to be read again.
bool PlaneMarker(Decoder& d, uint8_t b)
{
    DecoderScreen& s = d.screen;
    const int p = b - kFirstMarker;
    if (s.drcsPlaneStarted[p]) {
        CompleteCharacter(d);
        return false;
    }
    const uint8_t previous = d.work.drcsPrevious;
    if (previous >= kFirstMarker && previous < kLastMarker) {
        s.drcsPlaneCopy[previous - kFirstMarker] = 1;
        s.drcsPlaneCopySource[previous - kFirstMarker] = uint8_t(p);
    }
    s.drcsPlaneStarted[p] = 1;
    d.work.drcsPlane = p;
    SetWritePos(d, 0);
    return true;
}

void PatternData(Decoder& d, uint8_t b)
{
    if (d.work.drcsWritePos >= PlaneBytes(d)) {
        CompleteCharacter(d);
        return;
    }
    if (d.screen.drcsWidth == 12) {
        PutByte(d, b & 0x3F);
    } else {
        PutByte(d, (b >> 3) & 0x07);
        PutByte(d, b & 0x07);
    }
}

// The data bytes that follow in the chunk, taken from it at once as long as they fit the plane:
// each writes as PatternData would.
void TakePatternData(Decoder& d)
{
    DecoderWork& w = d.work;
    if (w.input == w.end || !IsData(*w.input)) return;
    uint8_t* const plane = CurrentPlane(d);
    if (!plane) return;
    const bool wide = d.screen.drcsWidth == 12;
    const int step = wide ? 1 : 2;
    int pos = w.drcsWritePos;
    const int limit = PlaneBytes(d);
    const size_t room = pos < limit ? size_t((limit - pos) / step) : 0;
    const size_t most = std::min(room, ChunkLeft(w));
    const uint8_t* const in = w.input;
    size_t n = 0;
    if (wide) {
        for (; n < most && IsData(in[n]); ++n) plane[pos + int(n)] = in[n] & 0x3F;
        pos += int(n);
    } else {
        for (; n < most && IsData(in[n]); ++n) {
            plane[pos++] = (in[n] >> 3) & 0x07;
            plane[pos++] = in[n] & 0x07;
        }
    }
    if (n == 0) return;
    NoteWritten(d);
    SetWritePos(d, pos);
    w.drcsPrevious = w.input[n - 1];
    TakeFromChunk(d, n);
}

bool IsPatternByte(uint8_t b) { return b >= 0x20 && b <= 0x7F; }

// Returns whether the byte was used up.
bool PatternByte(Decoder& d, uint8_t b)
{
    if (IsPlaneMarker(b)) return PlaneMarker(d, b);
    uint8_t* const plane = CurrentPlane(d);
    if (!plane) return true;
    if (b < kFirstMarker && kFillRules[b - 0x20].times)
        FillRows(d, plane, kFillRules[b - 0x20]);
    else
        PatternData(d, b);
    return true;
}

}  // namespace

void ClearDrcs(Decoder& d)
{
    std::memset(d.screen.drcs, 0, sizeof d.screen.drcs);
    d.redefinedDrcs.set();
}

void DamageRedefinedDrcs(Decoder& d)
{
    const std::bitset<kDrcsRecords>& redefined = d.redefinedDrcs;
    if (redefined.none()) return;
    DamageCellsWhere(d, d.rows.drcs, [&redefined](const ScreenCell& cell) {
        const int n = CellCode(cell) - 0x20;
        return uint32_t(CellSet(cell) == SET_DRCS && n >= 0 && n < kDrcsRecords && redefined[size_t(n)]);
    });
    d.redefinedDrcs.reset();
}

void DrcsUnit(Decoder& d, uint8_t y)
{
    DecoderScreen& s = d.screen;
    if (y == 0x20) {
        s.drcsCleared = 0;
        s.drcsDepth = 1;
        Next(d, RP_DRCS_Z);
        return;
    }
    const int n = y - 0x20;
    s.drcsCharacter = uint16_t(n < 1 || n > 95 ? 1 : n);
    BeginCharacter(d);
    d.work.drcsPrevious = 0;
    Next(d, RP_DRCS_PATTERN);
}

// The pattern's bytes that follow in the chunk are read here too, without a round through the
// reading loop for each; the first byte that is none ends the unit.
void ReadDrcsPattern(Decoder& d, uint8_t b)
{
    DecoderWork& w = d.work;
    while (IsPatternByte(b)) {
        // A marker that completed a character starts a plane of the next one.
        if (!PatternByte(d, b)) PatternByte(d, b);
        w.drcsPrevious = b;
        TakePatternData(d);
        if (w.input == w.end) {
            NoteIfWritten(d);
            return;
        }
        b = *w.input++;
    }
    NoteIfWritten(d);
    if (AnyPlaneStarted(d)) ApplyPlaneCopies(d);
    SkipToUs(d);
}

void ReadDrcsZ(Decoder& d, uint8_t z)
{
    if (z == 0x28) {
        ClearDrcs(d);
        d.screen.drcsCleared = 1;
        Next(d, RP_DRCS_CLEAR_TO_40);
    } else if (z == 0x20) {
        Next(d, RP_DRCS_W);
    } else if (z <= 0x40) {
        Next(d, RP_DRCS_W_AGAIN);
    } else {
        Next(d, RP_DRCS_K);
    }
}

void ReadDrcsClearTo40(Decoder& d, uint8_t b)
{
    if (b == cept::US)
        Next(d, RP_US_X);
    else if (b == 0x40)
        Next(d, RP_DRCS_CLEAR_F);
}

void ReadDrcsClearF(Decoder& d, uint8_t b) { Next(d, b == cept::US ? RP_US_X : RP_DRCS_CLEAR_K); }

void ReadDrcsClearK(Decoder& d, uint8_t k)
{
    if (k == cept::US) {
        Next(d, RP_US_X);
        return;
    }
    SetFormat(d, HistoryByte(d, 0), k);
    SkipToUs(d);
}

// W after Z = 0x20: a second 0x20 gives way to the byte after it.
void ReadDrcsW(Decoder& d, uint8_t w)
{
    if (w == 0x20)
        Next(d, RP_DRCS_W_AGAIN);
    else
        ReadDrcsWAgain(d, w);
}

void ReadDrcsWAgain(Decoder& d, uint8_t w) { Next(d, w == 0x40 ? RP_DRCS_F : RP_DRCS_K); }

void ReadDrcsF(Decoder& d, uint8_t) { Next(d, RP_DRCS_K); }

void ReadDrcsK(Decoder& d, uint8_t k)
{
    SetFormat(d, HistoryByte(d, 0), k);
    Next(d, RP_MAIN);
}

}  // namespace kvd
