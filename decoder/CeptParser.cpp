#include "decoder/CeptParser.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <iterator>

#include "decoder/AnsiMode.h"
#include "decoder/CeptCodes.h"
#include "decoder/CharacterSets.h"
#include "decoder/Colours.h"
#include "decoder/ControlCodes.h"
#include "decoder/CsiSequence.h"
#include "decoder/Decoder.h"
#include "decoder/DecoderEvents.h"
#include "decoder/DecoderScreen.h"
#include "decoder/DecoderSink.h"
#include "decoder/DecoderWork.h"
#include "decoder/Drcs.h"
#include "decoder/PageDamage.h"
#include "decoder/PlainRun.h"

namespace kvd {

namespace {

using namespace cept;

// Each entry names its reading point, so a reordered ReadPoint cannot
// misroute bytes: the table must list every point in enum order.
struct PointHandler {
    ReadPoint point;
    ReadHandler read;
};

constexpr PointHandler kHandlers[] = {
    {RP_MAIN, ReadMain},
    {RP_LOOK_AHEAD, ReadLookAhead},
    {RP_RUN, ReadRun},
    {RP_AFTER_CHAR, ReadAfterChar},
    {RP_REPEAT_COUNT, ReadRepeatCount},
    {RP_SKIP_TO_US, ReadSkipToUs},
    {RP_DIACRITIC, ReadDiacritic},
    {RP_ESC_X, ReadEscX},
    {RP_ESC_Y, ReadEscY},
    {RP_ESC_FULL_ATTRIBUTE, ReadEscFullAttribute},
    {RP_ESC_DRCS_DESIGNATION, ReadEscDrcsDesignation},
    {RP_US_X, ReadUsX},
    {RP_US_Y, ReadUsY},
    {RP_ADDRESS_Z, ReadAddressZ},
    {RP_ADDRESS_W, ReadAddressW},
    {RP_CSI_P, ReadCsiP},
    {RP_CSI_F, ReadCsiF},
    {RP_CSI_SCROLL, ReadCsiScroll},
    {RP_COLOUR_HEADER, ReadColourHeader},
    {RP_DCLUT_HEADER, ReadDclutHeader},
    {RP_COLOUR_RESET_BYTE, ReadColourResetByte},
    {RP_COLOUR_START, ReadColourStart},
    {RP_COLOUR_B1, ReadColourB1},
    {RP_COLOUR_B2, ReadColourB2},
    {RP_DCLUT_DATA, ReadDclutData},
    {RP_DRCS_Z, ReadDrcsZ},
    {RP_DRCS_CLEAR_TO_40, ReadDrcsClearTo40},
    {RP_DRCS_CLEAR_F, ReadDrcsClearF},
    {RP_DRCS_CLEAR_K, ReadDrcsClearK},
    {RP_DRCS_W, ReadDrcsW},
    {RP_DRCS_W_AGAIN, ReadDrcsWAgain},
    {RP_DRCS_F, ReadDrcsF},
    {RP_DRCS_K, ReadDrcsK},
    {RP_DRCS_PATTERN, ReadDrcsPattern},
    {RP_FORMAT_P, ReadFormatP},
    {RP_RESET_R, ReadResetR},
    {RP_ANSI, ReadAnsi},
};

constexpr bool EveryPointInOrder()
{
    if (std::size(kHandlers) != RP_COUNT) return false;
    for (size_t i = 0; i < std::size(kHandlers); ++i)
        if (kHandlers[i].point != i) return false;
    return true;
}
static_assert(EveryPointInOrder(), "one handler per reading point, in the order of ReadPoint");

static_assert(offsetof(DecoderScreen, history) == offsetof(DecoderScreen, currentByte) + 1 &&
              sizeof DecoderScreen::history == 6);

// The current byte and the six before it lie side by side in the page image, newest first, so a
// byte taken shifts all seven one place on in one word; the eighth byte of the word stays.
void TakeByte(DecoderScreen& s, uint8_t b)
{
    uint64_t window;
    std::memcpy(&window, &s.currentByte, sizeof window);
    window = (window & 0xFF00000000000000u) | ((window << 8) & 0x00FFFFFFFFFFFF00u) | b;
    std::memcpy(&s.currentByte, &window, sizeof window);
}

// The same for the bytes of a chunk. From eight on, the last eight read as one word and turned
// round are the seven newest first (and one more, which the eighth byte of the window keeps out).
void TakeBytes(DecoderScreen& s, const uint8_t* bytes, size_t count)
{
    if (count < 8) {
        for (size_t i = 0; i < count; ++i) TakeByte(s, bytes[i]);
        return;
    }
    uint64_t last, window;
    std::memcpy(&last, bytes + count - 8, sizeof last);
    std::memcpy(&window, &s.currentByte, sizeof window);
    window = (window & 0xFF00000000000000u) | (__builtin_bswap64(last) & 0x00FFFFFFFFFFFFFFu);
    std::memcpy(&s.currentByte, &window, sizeof window);
}

void PageEnd(Decoder& d)
{
    DecoderScreen& s = d.screen;
    ++s.pageEndCount;
    ++d.work.pageEnds;
    DamageDirtyRows(d);
    PostDecoderEvent(d, DEC_MSG_DCT, CursorParam(s.cursorRow, s.cursorColumn));
    if (d.sink.fif.downloading()) d.sink.fif.pageEnd();
}

// A repetition's count: 0x40 plus how often.
constexpr bool IsRepeatCount(uint8_t b) { return b >= 0x40 && b < 0x80; }

// The bytes that continue a run: printable bytes other than diacritical marks. 0xC0 to 0xCF
// never continue one (they are marks while GR holds the supplementary set), 0x40 to 0x4F do
// unless GL holds it. Under a mask of marks (kGrMarks or kGlGrMarks) a byte is a possible mark
// where its bits of the mask are those of 0xC0.
constexpr uint8_t kGrMarks = 0xF0, kGlGrMarks = 0x70;

constexpr bool ContinuesRun(uint8_t b, uint8_t marks) { return (b & 0x60) != 0 && (b & marks) != (0xC0 & marks); }

struct RunByteTables {
    std::array<bool, 256> withGlMarks, withoutGlMarks;
};

constexpr RunByteTables kRunBytes = [] {
    RunByteTables run{};
    for (int b = 0; b < 256; ++b) {
        run.withGlMarks[size_t(b)] = ContinuesRun(uint8_t(b), kGrMarks);
        run.withoutGlMarks[size_t(b)] = ContinuesRun(uint8_t(b), kGlGrMarks);
    }
    return run;
}();

// A run of serial mosaics may go on past the row's end, where GL is again the set the mosaics
// replaced; while that set holds the marks, 0x40 to 0x4F are read one by one.
[[gnu::always_inline]] inline const std::array<bool, 256>& RunBytesInForce(const DecoderScreen& s)
{
    const uint16_t saved = s.mosaicSavedGL;
    const bool marksAhead = saved != kNoSavedGl && GlHoldsMarks(saved, s.designation[saved & 3]);
    return marksAhead || GlHoldsMarks(s.gl, s.designation[s.gl & 3]) ? kRunBytes.withoutGlMarks : kRunBytes.withGlMarks;
}

// How many bytes from first on, up to end, continue a run under the mask of marks. Sixteen are
// tested at once while the chunk holds them: most runs end within the first sixteen.
template <uint8_t kMarks>
[[gnu::always_inline]] inline size_t RunLength(const uint8_t* first, const uint8_t* end)
{
    using Bytes = uint8_t __attribute__((vector_size(16)));
    static_assert(std::endian::native == std::endian::little);
    const uint8_t* next = first;
    for (; end - next >= 16; next += 16) {
        Bytes bytes;
        std::memcpy(&bytes, next, sizeof bytes);
        // Each byte that stops the run gives all ones.
        const auto stops = ((bytes & 0x60) == 0) | ((bytes & kMarks) == uint8_t(0xC0 & kMarks));
        uint64_t half[2];
        std::memcpy(half, &stops, sizeof half);
        if (half[0]) return size_t(next - first) + size_t(__builtin_ctzll(half[0]) / 8);
        if (half[1]) return size_t(next - first) + 8 + size_t(__builtin_ctzll(half[1]) / 8);
    }
    while (next != end && ContinuesRun(*next, kMarks)) ++next;
    return size_t(next - first);
}

// The character a count repeats: the byte before the RPT, or, when that byte
// was itself the count of a repetition, the character that one repeated.
inline uint8_t RepeatedChar(const Decoder& d)
{
    return HistoryByte(d, 2) == RPT ? HistoryByte(d, 3) : HistoryByte(d, 1);
}

// Writes the character of a repetition (RepeatedChar) count times; its count was the byte just
// read. Reading goes on at the main point.
[[gnu::always_inline]] inline void WriteRepetition(Decoder& d, int count)
{
    const uint8_t c = RepeatedChar(d);
    const RunMode mode = RunModeOf(d);
    if (mode != RunMode::General && !IsControl(c)) {
        WriteRunChars(d, mode, size_t(count), RepeatedByte{c});
    } else {
        WriteChars(d, &c, size_t(count), 0);
    }
    Next(d, RP_MAIN);
}

// How often the character just read is written when a repetition of it follows in the chunk: itself
// and the repetition's count. Zero where the repetition is read on its own: it is not one, or
// its character is another (RepeatedChar), or it is cut by the chunk's end.
[[gnu::always_inline]] inline size_t RepetitionAfter(const Decoder& d)
{
    const DecoderWork& w = d.work;
    const uint8_t* const next = w.input;
    if (w.end - next < 2 || next[0] != RPT || next - w.chunk < 2 || next[-2] == RPT) return 0;
    const uint8_t count = next[1];
    if (!IsRepeatCount(count) || d.screen.serviceBreak) return 0;
    return size_t(count - 0x40) + 1;
}

void RepeatCount(Decoder& d)
{
    if (const uint8_t* count = TakeWhole(d, 1))
        ReadRepeatCount(d, *count);
    else
        Next(d, RP_REPEAT_COUNT);
}

// A run ends at the first byte of the chunk that does not continue it. That byte is looked at
// here: a repetition's RPT is taken with its count; any other byte goes to the main point. No
// single shift is in force: its character is written alone.
[[gnu::always_inline]] inline void EndRun(Decoder& d)
{
    DecoderWork& w = d.work;
    if (w.input == w.end) {
        Next(d, RP_RUN);
        return;
    }
    if (*w.input == RPT && !d.screen.serviceBreak) {
        ++w.input;
        if (w.input != w.end && IsRepeatCount(*w.input))
            WriteRepetition(d, *w.input++ - 0x40);
        else
            RepeatCount(d);
        return;
    }
    Next(d, RP_MAIN);
}

// Writes the character of a byte just read and those of the run bytes (RunBytesInForce) that
// follow it in the chunk, and looks at the byte after them (EndRun). They are taken here, without
// a round through the reading loop for each. The ANSI mode is off.
[[gnu::always_inline]] inline void WriteRun(Decoder& d, const std::array<bool, 256>& runBytes, uint8_t b)
{
    DecoderWork& w = d.work;
    const uint8_t* const first = w.input;
    // A diacritical mark waits for its letter, inside a run as at its start. Many runs are of one
    // character: for them the next byte alone is looked at.
    size_t taken = 0;
    if (first != w.end && runBytes[*first])
        taken = &runBytes == &kRunBytes.withGlMarks ? RunLength<kGrMarks>(first, w.end)
                                                    : RunLength<kGlGrMarks>(first, w.end);
    const RunMode mode = CeptRunMode(d.screen);
    if (mode == RunMode::General) {
        // One sweep where the byte read lies in the chunk before the run.
        if (first != w.chunk && first[-1] == b) {
            WriteChars(d, first - 1, taken + 1, 1);
        } else {
            WriteChars(d, &b, 1, 0);
            WriteChars(d, first, taken, 1);
        }
    } else if (taken == 0) {
        if (const size_t count = RepetitionAfter(d)) {
            // The character and its repetition are one run, and the count is taken with it.
            WriteRunChars(d, mode, count, RepeatedByte{b});
            TakeFromChunk(d, 2);
            Next(d, RP_MAIN);
            return;
        }
        // A run of one plain character costs more to set up than the character's own write.
        if (mode == RunMode::Plain)
            WritePlainChar(d, d.screen, RunCharBits(RunCharsInForce(d), b));
        else
            WriteRunChars(d, mode, 1, RepeatedByte{b});
    } else if (first != w.chunk && first[-1] == b) {
        WriteRunChars(d, mode, taken + 1, RunBytes{first - 1});
    } else {
        // A byte read afresh at the start of a chunk lies in the chunk before.
        WriteRunChars(d, mode, 1, RepeatedByte{b});
        if (taken) WriteRunChars(d, mode, taken, RunBytes{first});
    }
    TakeFromChunk(d, taken);
    EndRun(d);
}

void Printable(Decoder& d, uint8_t b)
{
    if (d.work.ansiMode) {
        AnsiPrintable(d, b);
        return;
    }
    // A byte that continues a run is never a diacritical mark.
    const std::array<bool, 256>& runBytes = RunBytesInForce(d.screen);
    if (!runBytes[b] && IsDiacriticalMark(d, b)) {
        d.work.pendingMark = b;
        Next(d, RP_DIACRITIC);
        return;
    }
    if (d.screen.singleShift) {
        WriteChar(d, b, 0);
        Next(d, RP_AFTER_CHAR);
        return;
    }
    WriteRun(d, runBytes, b);
}

void EscIntroducer(Decoder& d)
{
    if (const uint8_t* xy = TakeWhole(d, 2))
        EscSequence(d, xy[0], xy[1]);
    else
        Next(d, RP_ESC_X);
}

void AfterCharByte(Decoder& d, uint8_t b)
{
    if (b == RPT && !d.screen.serviceBreak) {
        RepeatCount(d);
        return;
    }
    EndSingleShift(d);
    Next(d, RP_MAIN);
    if (b != RPT) ReadMain(d, b);
}

void UsIntroducer(Decoder& d)
{
    if (const uint8_t* xy = TakeWhole(d, 2))
        UsSequence(d, xy[0], xy[1]);
    else
        Next(d, RP_US_X);
}

// What the main point does with each byte: the codes it handles itself, the other control codes
// and the printable bytes.
void MainPageEnd(Decoder& d, uint8_t) { PageEnd(d); }

void MainCursorOn(Decoder& d, uint8_t)
{
    if (!d.screen.serviceBreak) CursorOn(d);
}

void MainCursorOff(Decoder& d, uint8_t)
{
    if (!d.screen.serviceBreak) CursorOff(d, true);
}

void MainRepeat(Decoder& d, uint8_t)
{
    if (!d.screen.serviceBreak) RepeatCount(d);
}

void MainEsc(Decoder& d, uint8_t) { EscIntroducer(d); }

void MainUs(Decoder& d, uint8_t) { UsIntroducer(d); }

void MainCsi(Decoder& d, uint8_t)
{
    if (d.work.ansiMode)
        EscIntroducer(d);
    else if (const uint8_t* pf = TakeWhole(d, 2))
        CsiSequence(d, pf[0], pf[1]);
    else
        Next(d, RP_CSI_P);
}

constexpr std::array<ReadHandler, 256> kMainBytes = [] {
    std::array<ReadHandler, 256> main{};
    for (int b = 0; b < 256; ++b) main[size_t(b)] = b < 0x20 || (b >= 0x80 && b < 0xA0) ? ControlByte : Printable;
    main[DCT] = MainPageEnd;
    main[CON] = MainCursorOn;
    main[COF] = MainCursorOff;
    main[RPT] = MainRepeat;
    main[ESC] = MainEsc;
    main[US] = MainUs;
    main[CSI] = MainCsi;
    return main;
}();

// The handlers as one table of entries the loop calls straight.
constexpr std::array<ReadHandler, RP_COUNT> kRead = [] {
    std::array<ReadHandler, RP_COUNT> read{};
    for (size_t i = 0; i < RP_COUNT; ++i) read[i] = kHandlers[i].read;
    return read;
}();

// Hands every byte of the chunk to the point that waits for it. A byte handed again (Again) is read
// again from the chunk; only a byte of the chunk before, handed again when this one starts, comes
// from the page image.
void ReadChunk(Decoder& d)
{
    DecoderScreen& s = d.screen;
    DecoderWork& w = d.work;
    while (s.reprocess) {
        s.reprocess = 0;
        kRead[w.point](d, s.currentByte);
    }
    const uint8_t* const end = w.end;
    // Most bytes are read at the main point: they go straight to their handler.
    while (w.input != end) {
        const uint8_t b = *w.input++;
        const ReadHandler read = w.point == RP_MAIN ? kMainBytes[b] : kRead[w.point];
        read(d, b);
    }
    TakeBytes(s, w.chunk, size_t(end - w.chunk));
}

}  // namespace

void Again(Decoder& d, ReadPoint point)
{
    DecoderWork& w = d.work;
    w.point = point;
    if (w.input != w.chunk)
        --w.input;
    else
        d.screen.reprocess = 1;
}

int DecoderFeed(Decoder& d, const uint8_t* data, size_t count, int kind)
{
    // The sink's entries (the renderer above all) read the page of the decoder in use.
    UsingDecoder use(d);
    DecoderWork& w = d.work;
    if (w.ansiMode && kind == FRAME_TEXT) LeaveAnsiMode(d);
    w.chunk = w.input = data;
    w.end = data ? data + count : data;
    w.kind = kind;
    ReadChunk(d);
    const DecoderScreen& s = d.screen;
    // Not only the cursor's row: a tall character at the cursor is written into the row above.
    if (s.cursorShown || kind == FRAME_OUTSIDE) DamageDirtyRows(d);
    // Whatever a chunk changed is shown when it ends, so a page builds up as it arrives.
    RedrawChangedLooks(d);
    d.sink.drawing.drawDamage();
    return 1;
}

void TakeFromChunk(Decoder& d, size_t count) { d.work.input += count; }

void ForgetSequence(Decoder& d)
{
    d.work.point = RP_MAIN;
    d.screen.reprocess = 0;
}

void SkipToUs(Decoder& d) { Again(d, RP_SKIP_TO_US); }

void SkipToUsAfter(Decoder& d) { Next(d, RP_SKIP_TO_US); }

void CursorOn(Decoder& d)
{
    DecoderScreen& s = d.screen;
    s.cursorShown = 1;
    d.sink.drawing.showCursor();
    DamageRow(d, s.cursorRow);
    PostDecoderEvent(d, DEC_MSG_CON, CursorParam(s.cursorRow, s.cursorColumn));
}

void CursorOff(Decoder& d, bool post)
{
    DecoderScreen& s = d.screen;
    s.cursorShown = 0;
    d.sink.drawing.hideCursor();
    if (post) PostDecoderEvent(d, DEC_MSG_COF, CursorParam(s.cursorRow, s.cursorColumn));
}

void ReadMain(Decoder& d, uint8_t b) { kMainBytes[b](d, b); }

void ReadRun(Decoder& d, uint8_t b)
{
    const std::array<bool, 256>& runBytes = RunBytesInForce(d.screen);
    if (runBytes[b]) {
        WriteRun(d, runBytes, b);
        // A page image loaded between two chunks of a run may bring a single shift.
        if (d.work.point == RP_MAIN) EndSingleShift(d);
    } else {
        AfterCharByte(d, b);
    }
}

void ReadAfterChar(Decoder& d, uint8_t b) { AfterCharByte(d, b); }

void ReadRepeatCount(Decoder& d, uint8_t b)
{
    if (!IsRepeatCount(b)) {
        EndSingleShift(d);
        Again(d, RP_MAIN);
        return;
    }
    WriteRepetition(d, b - 0x40);
    EndSingleShift(d);
}

void ReadSkipToUs(Decoder& d, uint8_t b)
{
    if (b != US) {
        // The bytes up to the next US in the chunk are skipped at once.
        DecoderWork& w = d.work;
        const uint8_t* const us = std::find(w.input, w.end, US);
        if (us == w.end) {
            w.input = w.end;
            return;
        }
        w.input = us + 1;
    }
    UsIntroducer(d);
}

}  // namespace kvd
