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

bool IsData(uint8_t b) { return b >= kFirstData && b <= kLastData; }

// Copying a blank record takes a few word moves, where a memset of its odd size becomes a string
// store.
const DrcsCharacter kBlankRecord{};

// Each change of a record marks it, also within a pattern that goes on in the next chunk.
void ClearRecord(Decoder& d, int n)
{
    if (n < 0 || n >= kDrcsRecords) return;
    std::memcpy(&d.screen.drcs[n], &kBlankRecord, sizeof kBlankRecord);
    d.redefinedDrcs[size_t(n)] = true;
}

// Setting the format from the format byte F and the colour byte K.
void SetFormat(Decoder& d, uint8_t f, uint8_t k)
{
    const DrcsFormat* format = std::find_if(std::begin(kDrcsFormats), std::end(kDrcsFormats),
                                            [f](const DrcsFormat& d) { return d.code == f; });
    // An unknown format byte leaves the earlier format in force.
    if (format == std::end(kDrcsFormats)) return;
    DecoderScreen& s = d.screen;
    s.drcsBytesPerPlane = uint16_t(format->bytesPerPlane);
    s.drcsWidth = uint16_t(format->width);
    // K 0x41 to 0x44 gives the depth in its low four bits, so 0x42 means 2; any other K means
    // depth 1.
    const bool valid = k >= 0x41 && k <= 0x44;
    s.drcsDepth = uint16_t(valid ? k & 0x0F : 1);
    // Format 0x47 (12 wide) with depth 2 takes two records. Format 0x4C (6 wide, 10 bytes) with
    // depth 4 takes one, because its planes are short.
    const bool twoRecords = (s.drcsDepth == 2 && format->width == 12) ||
                            (s.drcsDepth == 4 && format->width == 6 && format->bytesPerPlane > 12);
    s.drcsStep = twoRecords ? 2 : 1;
}

// The record of the character being defined changed (the number is always one of a record).
[[gnu::always_inline]] inline void NoteRedefined(Decoder& d) { d.redefinedDrcs[d.screen.drcsCharacter] = true; }

// The marks a reading made while no shown row held a DRCS character are dropped again: no cell
// showed the records then, and a cell written later, or on a row shown later, is damage anyway.
void DropUnseenMarks(Decoder& d, const std::bitset<kDrcsRecords>& before)
{
    if (!(d.rows.drcs & ShownRows(d))) d.redefinedDrcs = before;
}

// The byte count is part of the picture image, so the cap keeps writes within the 24 bytes of a
// plane whatever it holds.
int PlaneBytes(Decoder& d) { return std::min<int>(d.screen.drcsBytesPerPlane, kDrcsPlaneBytes); }

void SetWritePos(Decoder& d, int pos)
{
    d.work.drcsWritePos = pos;
    d.screen.drcsRowsDone = uint16_t(unsigned(pos) / 2);
}

// A fresh record for the character the next pattern goes to.
[[gnu::always_inline]] inline void BeginCharacter(Decoder& d)
{
    DecoderScreen& s = d.screen;
    const int n = s.drcsCharacter;
    ClearRecord(d, n);
    DrcsCharacter& record = s.drcs[n];
    record.rows = uint16_t(s.drcsBytesPerPlane / 2);
    record.width = s.drcsWidth;
    record.depth = s.drcsDepth;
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

[[gnu::always_inline]] inline void ApplyPlaneCopies(Decoder& d)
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

// After record 95 the run goes on at 1, not at 0.
int NextCharacter(int n) { return n > 95 ? 1 : n; }

// Kept out of the reading loop, which completes a character once in many bytes.
[[gnu::noinline]] void CompleteCharacter(Decoder& d)
{
    DecoderScreen& s = d.screen;
    ApplyPlaneCopies(d);
    if (s.drcsStep == 2) ClearRecord(d, s.drcsCharacter + 1);
    s.drcsCharacter = uint16_t(NextCharacter(s.drcsCharacter + s.drcsStep));
    BeginCharacter(d);
}

// Where a pattern unit writes. The reading of a chunk keeps it in locals and stores it when it
// stops, so a pattern that goes on in the next chunk resumes at the same place. The helpers it
// goes through are inlined: one that took it out of line would keep it in memory.
struct Pen {
    uint8_t* plane;    // nullptr until a plane marker begins a plane of the character
    int pos;           // bytes written in the plane
    int limit;         // bytes the plane takes: 0 without a plane, so that nothing is written
    int planeBytes;    // bytes in a plane
    uint8_t previous;  // the byte before, within the unit
    bool written;      // the reading changed the record
};

Pen TakePen(Decoder& d)
{
    const DecoderWork& w = d.work;
    DecoderScreen& s = d.screen;
    uint8_t* const plane = w.drcsPlane < 0 ? nullptr : s.drcs[s.drcsCharacter].planes[w.drcsPlane];
    const int bytes = PlaneBytes(d);
    return {plane, w.drcsWritePos, plane ? bytes : 0, bytes, w.drcsPrevious, false};
}

// Each change of the record marks it once, when the reading stops.
[[gnu::always_inline]] inline void LeavePen(Decoder& d, const Pen& pen)
{
    SetWritePos(d, pen.pos);
    d.work.drcsPrevious = pen.previous;
    if (pen.written) NoteRedefined(d);
}

// The character is complete: the next one has no plane begun.
[[gnu::always_inline]] inline void NextCharacterPen(Decoder& d, Pen& pen)
{
    CompleteCharacter(d);
    pen.plane = nullptr;
    pen.pos = pen.limit = 0;
}

// What a code 0x20 to 0x2F writes after a half row is closed with 0: rows like the last one, or
// rows of one byte, so many bytes (as far as the plane reaches). No bytes: no such code. The
// rest 0 (0x20) does not close a half row first, but that writes the same zeros.
struct alignas(8) FillRule {
    uint16_t row;   // both bytes of the row, or'ed to the last row's bits that are kept
    uint16_t keep;  // the last row is repeated: all its bits
    uint8_t bytes;
};

constexpr FillRule Repeat(int times) { return {0, 0xFFFF, uint8_t(std::min(2 * times, kDrcsPlaneBytes))}; }
constexpr FillRule Fill(int times, uint8_t value)
{
    return {uint16_t(value * 0x0101), 0, uint8_t(std::min(2 * times, kDrcsPlaneBytes))};
}

constexpr FillRule kFillRules[16] = {
    Fill(kDrcsPlaneBytes, 0x00),  // 0x20: the rest 0
    Repeat(1),                    // 0x21 to 0x2A: the last row once to ten times
    Repeat(2),
    Repeat(3),
    Repeat(4),
    Repeat(5),
    Repeat(6),
    Repeat(7),
    Repeat(8),
    Repeat(9),
    Repeat(10),
    {0, 0, 0},                    // 0x2B: a data byte
    Fill(1, 0x00),                // 0x2C: a row of 0
    Fill(1, 0x3F),                // 0x2D: a row of 1
    Repeat(kDrcsPlaneBytes),      // 0x2E: the last row to the end
    Fill(kDrcsPlaneBytes, 0x3F),  // 0x2F: the rest 1
};

void Store(uint8_t* at, auto value) { std::memcpy(at, &value, sizeof value); }

// n bytes of rows: a half row at an odd end, then words that overlap where they meet.
[[gnu::always_inline]] inline void WriteRows(uint8_t* at, int n, uint16_t row)
{
    if (n == 2) {  // the commonest
        Store(at, row);
        return;
    }
    if (n & 1) at[--n] = uint8_t(row);
    const uint64_t rows = row * 0x0001000100010001u;
    if (n >= 8) {
        Store(at, rows);
        if (n > 16) Store(at + 8, rows);
        Store(at + n - 8, rows);
    } else if (n >= 4) {
        Store(at, uint32_t(rows));
        Store(at + n - 4, uint32_t(rows));
    } else if (n) {
        Store(at, row);
    }
}

[[gnu::always_inline]] inline void FillRows(Pen& pen, FillRule rule)
{
    int pos = pen.pos;
    if (pos >= pen.limit) return;
    uint8_t* const plane = pen.plane;
    plane[pos] = 0;  // closes a half row, or is written again with the rows
    pos += pos & 1;
    static constexpr uint8_t kNoRow[2] = {};
    uint16_t last;
    std::memcpy(&last, pos >= 2 ? plane + pos - 2 : kNoRow, sizeof last);
    const int end = std::min(pen.limit, pos + rule.bytes);
    WriteRows(plane + pos, end - pos, uint16_t((last & rule.keep) | rule.row));
    pen.written = true;
    pen.pos = end;
}

// A marker begins its plane; when the plane has begun already, it completes the character and
// begins the plane of the next one.
[[gnu::always_inline]] inline void PlaneMarker(Decoder& d, Pen& pen, uint8_t b)
{
    DecoderScreen& s = d.screen;
    const int p = b - kFirstMarker;
    if (s.drcsPlaneStarted[p]) NextCharacterPen(d, pen);
    const uint8_t previous = pen.previous;
    if (previous >= kFirstMarker && previous < kLastMarker) {
        s.drcsPlaneCopy[previous - kFirstMarker] = 1;
        s.drcsPlaneCopySource[previous - kFirstMarker] = uint8_t(p);
    }
    s.drcsPlaneStarted[p] = 1;
    d.work.drcsPlane = p;
    pen.plane = s.drcs[s.drcsCharacter].planes[p];
    pen.pos = 0;
    pen.limit = pen.planeBytes;
}

// A data byte that fits the plane: the half row of six pels, or a row of three and another.
template <bool kWide>
[[gnu::always_inline]] inline void PutData(Pen& pen, uint8_t b)
{
    pen.written = true;
    if constexpr (kWide) {
        pen.plane[pen.pos++] = b & 0x3F;
    } else {
        pen.plane[pen.pos++] = (b >> 3) & 0x07;
        if (pen.pos < pen.limit) pen.plane[pen.pos++] = b & 0x07;
    }
}

// A data byte past the plane's end completes the character; without a plane it is passed over.
template <bool kWide>
[[gnu::always_inline]] inline void PatternData(Decoder& d, Pen& pen, uint8_t b)
{
    if (pen.pos < pen.limit)
        PutData<kWide>(pen, b);
    else if (pen.plane)
        NextCharacterPen(d, pen);
}

// The data byte b and those that follow it in the chunk, as many as fit the plane. Returns where
// the chunk's reading goes on, with b the last byte taken.
template <bool kWide>
[[gnu::always_inline]] inline const uint8_t* DataRun(Decoder& d, Pen& pen, uint8_t& b, const uint8_t* in,
                                                     const uint8_t* end)
{
    if (pen.pos >= pen.limit) {
        if (pen.plane) NextCharacterPen(d, pen);
        return in;
    }
    PutData<kWide>(pen, b);
    constexpr int kStep = kWide ? 1 : 2;
    const size_t most = std::min(size_t(pen.limit - pen.pos) / kStep, size_t(end - in));
    uint8_t* const at = pen.plane + pen.pos;
    size_t n = 0;
    if constexpr (kWide) {
        for (; n < most && IsData(in[n]); ++n) at[n] = in[n] & 0x3F;
    } else {
        for (; n < most && IsData(in[n]); ++n) {
            at[2 * n] = (in[n] >> 3) & 0x07;
            at[2 * n + 1] = in[n] & 0x07;
        }
    }
    pen.pos += int(n) * kStep;
    b = n ? in[n - 1] : b;
    return in + n;
}

// A code 0x20 to 0x2F: its fill rule, or a data byte where it has none.
template <bool kWide>
[[gnu::always_inline]] inline void FillCode(Decoder& d, Pen& pen, uint8_t b, unsigned code)
{
    const FillRule rule = kFillRules[code];
    if (rule.bytes)
        FillRows(pen, rule);
    else
        PatternData<kWide>(d, pen, b);
}

// Reads the pattern from b on through the chunk, up to the first byte that is none (it ends the
// unit) or the chunk's end.
template <bool kWide>
void ReadPattern(Decoder& d, uint8_t b)
{
    DecoderWork& w = d.work;
    const uint8_t* in = w.input;
    const uint8_t* const end = w.end;
    const std::bitset<kDrcsRecords> marks = d.redefinedDrcs;
    Pen pen = TakePen(d);
    for (;;) {
        // In the order of how often a byte starts a step: fill codes, data, markers.
        const unsigned code = b - 0x20u;
        if (code < kFirstMarker - 0x20u)
            FillCode<kWide>(d, pen, b, code);
        else if (code - (kFirstData - 0x20u) <= kLastData - kFirstData)
            in = DataRun<kWide>(d, pen, b, in, end);
        else if (code < kFirstData - 0x20u)
            PlaneMarker(d, pen, b);
        else
            break;
        pen.previous = b;
        if (in == end) {
            LeavePen(d, pen);
            DropUnseenMarks(d, marks);
            w.input = in;
            return;
        }
        b = *in++;
    }
    LeavePen(d, pen);
    w.input = in;
    if (AnyPlaneStarted(d)) ApplyPlaneCopies(d);
    DropUnseenMarks(d, marks);
    SkipToUs(d);
}

}  // namespace

void ClearDrcs(Decoder& d)
{
    std::memset(d.screen.drcs, 0, sizeof d.screen.drcs);
    d.redefinedDrcs.set();
}

std::array<uint64_t, 2> TakeRedefinedDrcs(Decoder& d)
{
    std::bitset<kDrcsRecords>& redefined = d.redefinedDrcs;
    if (redefined.none()) return {};
    // Record n holds code n + 0x20.
    const uint64_t low = (redefined & std::bitset<kDrcsRecords>(~uint64_t(0))).to_ullong();
    const uint64_t high = (redefined >> 64).to_ullong();
    redefined.reset();
    return {low << 32, low >> 32 | high << 32};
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
    const std::bitset<kDrcsRecords> marks = d.redefinedDrcs;
    BeginCharacter(d);
    DropUnseenMarks(d, marks);
    d.work.drcsPrevious = 0;
    Next(d, RP_DRCS_PATTERN);
}

// The pattern's bytes that follow in the chunk are read here too, without a round through the
// reading loop for each.
void ReadDrcsPattern(Decoder& d, uint8_t b)
{
    if (d.screen.drcsWidth == 12)
        ReadPattern<true>(d, b);
    else
        ReadPattern<false>(d, b);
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
    // Other bytes leave the read point alone, so reading waits here for 0x40 or US.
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
