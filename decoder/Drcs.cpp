#include "decoder/Drcs.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "decoder/CeptCodes.h"
#include "decoder/CeptParser.h"
#include "decoder/DecoderScreen.h"
#include "decoder/DecoderWork.h"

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

bool IsPlaneMarker(uint8_t b) { return b >= kFirstMarker && b <= kLastMarker; }

void ClearRecord(int n)
{
    if (n >= 0 && n < kDrcsRecords) std::memset(&Screen().drcs[n], 0, sizeof(DrcsCharacter));
}

// Setting the format from the format byte F and the colour byte K.
void SetFormat(uint8_t f, uint8_t k)
{
    const DrcsFormat* format = std::find_if(std::begin(kDrcsFormats), std::end(kDrcsFormats),
                                            [f](const DrcsFormat& d) { return d.code == f; });
    if (format == std::end(kDrcsFormats)) return;
    DecoderScreen& s = Screen();
    s.drcsBytesPerPlane = uint16_t(format->bytesPerPlane);
    s.drcsWidth = uint16_t(format->width);
    const bool valid = k >= 0x41 && k <= 0x44;
    s.drcsDepth = uint16_t(valid ? k & 0x0F : 1);
    const bool twoRecords = (s.drcsDepth == 2 && format->width == 12) ||
                            (s.drcsDepth == 4 && format->width == 6 && format->bytesPerPlane > 12);
    s.drcsStep = twoRecords ? 2 : 1;
}

int PlaneBytes() { return std::min<int>(Screen().drcsBytesPerPlane, kDrcsPlaneBytes); }

void SetWritePos(int pos)
{
    Work().drcsWritePos = pos;
    Screen().drcsRowsDone = uint16_t(pos / 2);
}

// A fresh record for the character the next pattern goes to.
void BeginCharacter()
{
    DecoderScreen& s = Screen();
    const int n = s.drcsCharacter;
    ClearRecord(n);
    s.drcs[n].rows = uint16_t(s.drcsBytesPerPlane / 2);
    s.drcs[n].width = s.drcsWidth;
    s.drcs[n].depth = s.drcsDepth;
    std::memset(s.drcsPlaneCopy, 0, sizeof s.drcsPlaneCopy);
    std::memset(s.drcsPlaneCopySource, 0, sizeof s.drcsPlaneCopySource);
    std::memset(s.drcsPlaneStarted, 0, sizeof s.drcsPlaneStarted);
    Work().drcsPlane = -1;
    SetWritePos(0);
}

bool AnyPlaneStarted()
{
    const DecoderScreen& s = Screen();
    return std::any_of(std::begin(s.drcsPlaneStarted), std::end(s.drcsPlaneStarted), [](uint8_t f) { return f != 0; });
}

void ApplyPlaneCopies()
{
    DecoderScreen& s = Screen();
    DrcsCharacter& record = s.drcs[s.drcsCharacter];
    for (int p = kDrcsPlanes - 1; p >= 0; --p)
        if (s.drcsPlaneCopy[p])
            std::memcpy(record.planes[p], record.planes[s.drcsPlaneCopySource[p] & 3], kDrcsPlaneBytes);
}

int NextCharacter(int n) { return n > 95 ? 1 : n; }

void CompleteCharacter()
{
    DecoderScreen& s = Screen();
    ApplyPlaneCopies();
    std::memset(s.drcsPlaneStarted, 0, sizeof s.drcsPlaneStarted);
    if (s.drcsStep == 2) ClearRecord(s.drcsCharacter + 1);
    s.drcsCharacter = uint16_t(NextCharacter(s.drcsCharacter + s.drcsStep));
    BeginCharacter();
}

uint8_t* CurrentPlane()
{
    const int p = Work().drcsPlane;
    if (p < 0) return nullptr;
    DecoderScreen& s = Screen();
    return s.drcs[s.drcsCharacter].planes[p];
}

void PutByte(uint8_t value)
{
    const int pos = Work().drcsWritePos;
    if (pos >= PlaneBytes()) return;
    CurrentPlane()[pos] = value;
    SetWritePos(pos + 1);
}

void AlignToRow()
{
    if (Work().drcsWritePos & 1) PutByte(0);
}

void PutRow(uint8_t left, uint8_t right)
{
    PutByte(left);
    PutByte(right);
}

void RepeatLastRow(int times)
{
    const int pos = Work().drcsWritePos;
    const uint8_t* plane = CurrentPlane();
    const uint8_t left = pos >= 2 ? plane[pos - 2] : 0, right = pos >= 2 ? plane[pos - 1] : 0;
    for (int i = 0; i < times && Work().drcsWritePos < PlaneBytes(); ++i) PutRow(left, right);
}

void FillRest(uint8_t value)
{
    while (Work().drcsWritePos < PlaneBytes()) PutByte(value);
}

// Returns false when the marker ended the character and is to be read again.
bool PlaneMarker(uint8_t b)
{
    DecoderScreen& s = Screen();
    const int p = b - kFirstMarker;
    if (s.drcsPlaneStarted[p]) {
        CompleteCharacter();
        Again(RP_DRCS_PATTERN);
        return false;
    }
    const uint8_t previous = Work().drcsPrevious;
    if (previous >= kFirstMarker && previous < kLastMarker) {
        s.drcsPlaneCopy[previous - kFirstMarker] = 1;
        s.drcsPlaneCopySource[previous - kFirstMarker] = uint8_t(p);
    }
    s.drcsPlaneStarted[p] = 1;
    Work().drcsPlane = p;
    SetWritePos(0);
    return true;
}

// The repetition and filling codes 0x20 to 0x2F.
bool FillCode(uint8_t b)
{
    switch (b) {
    case 0x20: FillRest(0); return true;
    case 0x2C:
        AlignToRow();
        PutRow(0, 0);
        return true;
    case 0x2D:
        AlignToRow();
        PutRow(0x3F, 0x3F);
        return true;
    case 0x2E:
        AlignToRow();
        RepeatLastRow(kDrcsPlaneBytes);
        return true;
    case 0x2F:
        AlignToRow();
        FillRest(0x3F);
        return true;
    default: break;
    }
    if (b >= 0x21 && b <= 0x2A) {
        AlignToRow();
        RepeatLastRow(b & 0x0F);
        return true;
    }
    return false;
}

void PatternData(uint8_t b)
{
    if (Work().drcsWritePos >= PlaneBytes()) {
        CompleteCharacter();
        return;
    }
    if (Screen().drcsWidth == 12) {
        PutByte(b & 0x3F);
    } else {
        PutByte((b >> 3) & 0x07);
        PutByte(b & 0x07);
    }
}

// Returns whether the byte was used up.
bool PatternByte(uint8_t b)
{
    if (IsPlaneMarker(b)) return PlaneMarker(b);
    if (CurrentPlane() && !FillCode(b)) PatternData(b);
    return true;
}

}  // namespace

void ClearDrcs() { std::memset(Screen().drcs, 0, sizeof Screen().drcs); }

void DrcsUnit(uint8_t y)
{
    DecoderScreen& s = Screen();
    if (y == 0x20) {
        s.drcsCleared = 0;
        s.drcsDepth = 1;
        Next(RP_DRCS_Z);
        return;
    }
    const int n = y - 0x20;
    s.drcsCharacter = uint16_t(n < 1 || n > 95 ? 1 : n);
    BeginCharacter();
    Work().drcsPrevious = 0;
    Next(RP_DRCS_PATTERN);
}

void ReadDrcsPattern(uint8_t b)
{
    if (b < 0x20 || b > 0x7F) {
        if (AnyPlaneStarted()) ApplyPlaneCopies();
        SkipToUs();
        return;
    }
    if (PatternByte(b)) Work().drcsPrevious = b;
}

void ReadDrcsZ(uint8_t z)
{
    if (z == 0x28) {
        ClearDrcs();
        Screen().drcsCleared = 1;
        Next(RP_DRCS_CLEAR_TO_40);
    } else if (z == 0x20) {
        Next(RP_DRCS_W);
    } else if (z <= 0x40) {
        Next(RP_DRCS_W_AGAIN);
    } else {
        Next(RP_DRCS_K);
    }
}

void ReadDrcsClearTo40(uint8_t b)
{
    if (b == cept::US)
        Next(RP_US_X);
    else if (b == 0x40)
        Next(RP_DRCS_CLEAR_F);
}

void ReadDrcsClearF(uint8_t b) { Next(b == cept::US ? RP_US_X : RP_DRCS_CLEAR_K); }

void ReadDrcsClearK(uint8_t k)
{
    if (k == cept::US) {
        Next(RP_US_X);
        return;
    }
    SetFormat(Screen().history[0], k);
    SkipToUs();
}

// W after Z = 0x20: a second 0x20 gives way to the byte after it.
void ReadDrcsW(uint8_t w)
{
    if (w == 0x20)
        Next(RP_DRCS_W_AGAIN);
    else
        ReadDrcsWAgain(w);
}

void ReadDrcsWAgain(uint8_t w) { Next(w == 0x40 ? RP_DRCS_F : RP_DRCS_K); }

void ReadDrcsF(uint8_t) { Next(RP_DRCS_K); }

void ReadDrcsK(uint8_t k)
{
    SetFormat(Screen().history[0], k);
    Next(RP_MAIN);
}

}  // namespace kvd
