/*
 * Takes files out of the received byte stream with a state machine whose position lives in g_tsw
 * and so carries over from block to block. TswReceive passes each byte to Step, which gives
 * framing bytes to Raw and the others to Decoded, directly or after ThreeInFour has rebuilt 8-bit
 * values. Units choose the coding, announce name and size, and carry data. The name item creates
 * the file, DataByte fills a buffer that WriteBuffer empties into it, and the end of the group
 * writes the rest and reports.
 */
#include "telesoftware/TswReceiver.h"

#include "decoder/CeptParser.h"
#include "line/LineHooks.h"
#include "line/SendCode.h"
#include "pages/ProtocolRecorder.h"
#include "pages/TransferMode.h"
#include "settings/SystemSettings.h"
#include "telesoftware/DownloadFiles.h"
#include "telesoftware/DownloadReport.h"

namespace kvd {

namespace {

constexpr uint8_t US = 0x1F;
constexpr uint8_t kIntroducer = 0x3E;  // ">"
constexpr size_t kItemDataMax = 255;

enum UnitCode : uint8_t {
    UNIT_CODING = 0x27,
    UNIT_PARAMETERS = 0x23,
    UNIT_FILE_HEADER = 0x63,
    UNIT_WRITE_START = 0x43,
    UNIT_WRITE = 0x45,
    UNIT_WRITE_END = 0x47,
    UNIT_END_OF_GROUP = 0x33,
};

enum ItemCode : uint8_t { ITEM_NAME = 0x65, ITEM_SIZE = 0x67, ITEM_SKIPPED = 0x7F, ITEM_END = 0x1F };

TswReceiver g_tsw;

bool InCodeRange(uint8_t b) { return b >= 0x40 && b <= 0x7F; }

// Also serves as the reaction to the window being closed: position and coding stay as they are, so
// reception goes on without a display.
void CloseDialog()
{
    CloseTransferWindow(g_tsw.window);
    g_transferMode = TRANSFER_NONE;
}

void ShowRateAndTimes()
{
    TswReceiver& r = g_tsw;
    if (Hooks().connectionState() != LC_CONNECTED || !TransferWindowShowing(r.window) || r.written == 0) return;
    const int64_t elapsed = Plat().MonotonicMs() - r.startMs;
    if (elapsed <= 1000) return;
    ShowTransferTimes(r.window, ComputeTransferTimes(r.written, r.size, r.sizeKnown, elapsed), true);
}

void ShowProgress()
{
    if (g_tsw.sizeKnown) ShowTransferProgress(g_tsw.window, g_tsw.received, g_tsw.size);
}

// r.received runs ahead while bytes are buffered; r.written is passed on first and catches up
// afterwards, so the call gets the count from before this piece. Both advance even when there is
// no path.
void WriteBuffer()
{
    TswReceiver& r = g_tsw;
    if (r.fill == 0) return;
    // A file that cannot be written loses the data, as a broken line would.
    if (!r.path.empty()) WriteDownloadFile(r.path, r.written, r.buffer.data(), r.fill);
    r.buffer.fill(0);
    r.fill = 0;
    r.written = r.received;
    ShowProgress();
    ShowRateAndTimes();
}

// Reports a file once; CreateFile arms it again. The size is taken from the file itself, so
// callers empty the buffer first.
void Report()
{
    TswReceiver& r = g_tsw;
    if (r.reported || r.path.empty()) return;
    r.reported = true;
    // Without capToSize, r.size may be just the placeholder from FileNameItem, so neither an
    // expected size nor a verdict is given.
    DownloadReport report{r.path, FileSizeOf(r.path), r.capToSize ? r.size : 0, DownloadCheck::None};
    if (r.capToSize) report.check = report.size == r.size ? DownloadCheck::Complete : DownloadCheck::Incomplete;
    ReportDownload(report);
}

// Saves what is buffered, then leaves the transfer. Path and reported flag are kept, so the file
// is still reported by the next file name or at the end of the input.
void Cancel()
{
    WriteBuffer();
    Recorder().state = PROT_IDLE;
    SendCode(KEY_CODE_INITIATOR);
    SendCode('0');
    SendCode(KEY_CODE_TERMINATOR);
    CloseDialog();
    g_tsw.coding = TswCoding::None;
    // Bytes after a cancelled transfer are pages again, not file data.
    g_tsw.position = TswPosition::Scan;
}

void Next() { SendCode(KEY_CODE_TERMINATOR); }

constexpr TransferButtons kButtons = {Cancel, Next, CloseDialog};

void OpenDialog()
{
    TswReceiver& r = g_tsw;
    if (TransferWindowShowing(r.window)) return;
    if (!OpenTransferWindow(r.window, kButtons)) {
        // Only the display is given up here; the position is untouched and the file is still
        // received.
        g_transferMode = TRANSFER_NONE;
        return;
    }
    ShowTransferText(r.window, TC_FILE_NAME, r.name);
    if (r.sizeKnown) ShowTransferText(r.window, TC_LENGTH, std::to_string(r.size));
}

// The file is made in the download directory; when that fails the directory
// is given up for the session and the current one is tried.
void CreateFile()
{
    TswReceiver& r = g_tsw;
    r.path = DownloadDirectoryPrefix(Sys().tswPath) + r.name;
    if (!CreateDownloadFile(r.path)) {
        Sys().tswPath.clear();
        r.path = r.name;
        // An empty path marks a file that cannot be written: its bytes are counted, but
        // WriteBuffer and Report pass it over.
        if (!CreateDownloadFile(r.path)) r.path.clear();
    }
    r.reported = false;
}

void FileNameItem()
{
    TswReceiver& r = g_tsw;
    // What the previous file still holds in the buffer belongs to it.
    WriteBuffer();
    // Must come before CreateFile, which replaces the path and clears the reported flag.
    Report();
    r.name = DownloadFileName(r.itemData, kTswNameMax);
    CreateFile();
    // A size item may stand before or after the name. One already read is kept; otherwise 1 is a
    // placeholder that a later size item overwrites.
    if (!r.sizeKnown) {
        r.size = 1;
        r.sizeKnown = true;
    }
    r.capToSize = false;
    r.received = 0;
    r.written = 0;
    r.startMs = Plat().MonotonicMs();
    OpenDialog();
}

// The last four bytes form the size, most significant first.
void FileSizeItem()
{
    TswReceiver& r = g_tsw;
    r.size = 0;
    // The cast matters where char is signed: a byte such as 0x86 would otherwise set all higher
    // bits. The bytes 00 00 12 34 give 4660.
    for (char c : r.itemData) r.size = (r.size << 8) | static_cast<uint8_t>(c);
    r.sizeKnown = true;
    r.headerHadSize = true;
    ShowTransferText(r.window, TC_LENGTH, std::to_string(r.size));
}

// Called with the last byte of a selection, which alone decides the coding. Phase 0 makes a 3-in-4
// stream begin with a carry byte.
void Select(uint8_t last)
{
    g_tsw.coding = last == 0x41 ? TswCoding::Transparent : last == 0x42 ? TswCoding::ThreeInFour : TswCoding::None;
    g_tsw.groupPhase = 0;
    g_tsw.position = TswPosition::Scan;
}

void DataUnit(uint8_t code)
{
    TswReceiver& r = g_tsw;
    // Only the start unit empties the buffer; the other write units go on filling it, so one
    // file's data can span several units.
    if (code == UNIT_WRITE_START) {
        r.buffer.fill(0);
        r.fill = 0;
    }
    const bool transparent = r.coding == TswCoding::Transparent;
    const char* coding = transparent ? "Transparent 8Bit" : code == UNIT_WRITE_START ? "3in4 Bit" : "3 in 4 Bit";
    ShowTransferText(r.window, TC_FILE_NAME, r.name);
    ShowTransferText(r.window, TC_CODING, coding);
    ShowTransferText(r.window, code == UNIT_WRITE_END ? TC_CURRENT : TC_LENGTH, std::to_string(r.size));
    r.position = TswPosition::DataLength;
}

void EndOfGroup()
{
    TswReceiver& r = g_tsw;
    WriteBuffer();
    r.groupPhase = 0;
    Report();
    // With no dialog open, the chosen coding stays in force after the group.
    if (r.window.handle) {
        CloseDialog();
        r.coding = TswCoding::None;
    }
    r.position = TswPosition::Scan;
}

void Unit(uint8_t code)
{
    TswReceiver& r = g_tsw;
    switch (code) {
    case UNIT_CODING: r.position = TswPosition::SelectionMarker; return;
    case UNIT_PARAMETERS: r.position = TswPosition::ParameterLength; return;
    case UNIT_FILE_HEADER:
        r.headerHadSize = false;
        r.position = TswPosition::HeaderCount;
        return;
    case UNIT_WRITE_START:
    case UNIT_WRITE:
    case UNIT_WRITE_END: DataUnit(code); return;
    case UNIT_END_OF_GROUP: EndOfGroup(); return;
    default: r.position = TswPosition::Scan; return;
    }
}

// Decides the size limit only once the header is through, because the name item clears it and the
// size may follow. A file that already has data keeps the limit it had.
void HeaderDone()
{
    TswReceiver& r = g_tsw;
    if (!r.path.empty() && r.received == 0) r.capToSize = r.headerHadSize;
    r.position = TswPosition::UnitStart;
}

void NextItem()
{
    TswReceiver& r = g_tsw;
    if (--r.items <= 0)
        HeaderDone();
    else
        r.position = TswPosition::ItemCode;
}

void ItemDone()
{
    TswReceiver& r = g_tsw;
    if (r.item == ITEM_NAME)
        FileNameItem();
    else if (r.item == ITEM_SIZE)
        FileSizeItem();
    NextItem();
}

void ItemCodeByte(uint8_t v)
{
    TswReceiver& r = g_tsw;
    r.item = v;
    if (v == ITEM_NAME || v == ITEM_SIZE || v == ITEM_SKIPPED) {
        r.position = TswPosition::ItemLength;
    } else if (v == ITEM_END) {
        // This code has the value of US, so it ends the header early and also counts as the start
        // of a new introducer. HeaderDone sets the position to UnitStart, hence the assignment
        // after it.
        HeaderDone();
        r.position = TswPosition::AfterUs;
    } else {
        // An unknown code is taken as a whole item without length or data.
        NextItem();
    }
}

void DataByte(uint8_t v)
{
    TswReceiver& r = g_tsw;
    // Beyond the size its header announced a file takes nothing more.
    if (r.capToSize && r.received >= r.size) return;
    r.buffer[r.fill++] = v;
    ++r.received;
    // Emptying the buffer as soon as it is full keeps the index above below kTswWriteBuffer.
    if (r.fill == kTswWriteBuffer) {
        WriteBuffer();
        ShowTransferText(r.window, TC_CURRENT, std::to_string(r.received));
    }
}

void AfterUs(uint8_t b)
{
    if (b == kIntroducer) {
        g_transferMode = TRANSFER_TELESOFTWARE;
        g_tsw.position = TswPosition::UnitStart;
    } else {
        g_tsw.position = TswPosition::Scan;
    }
}

// Without a coding the byte is the unit code itself. With one, 0x40 to 0x7E is a block number and
// the unit code follows through Decoded, while a lower code such as 0x23 is still taken directly.
void UnitStart(uint8_t b)
{
    TswReceiver& r = g_tsw;
    if (r.coding == TswCoding::None) return Unit(b);
    if (b >= 0x40 && b <= 0x7E) {
        r.position = TswPosition::UnitCode;  // b is the block number
    } else if (r.coding == TswCoding::Transparent && b == US) {
        r.position = TswPosition::AfterUs;
    } else {
        Unit(b);
    }
}

void Raw(uint8_t b)
{
    TswReceiver& r = g_tsw;
    switch (r.position) {
    case TswPosition::Scan:
        if (b == US) r.position = TswPosition::AfterUs;
        return;
    case TswPosition::AfterUs: return AfterUs(b);
    case TswPosition::UnitStart: return UnitStart(b);
    case TswPosition::SelectionMarker:
        if (b == 0x40) {
            r.position = TswPosition::SelectionLength;
        } else {
            r.position = TswPosition::Scan;
            // The unexpected byte may itself be a US, so the scan gets to see it.
            r.reexamine = true;
        }
        return;
    case TswPosition::SelectionLength:
        // The low six bits are the number of bytes to follow: 0x41 means one, 0x43 three. With
        // none, as in 0x40, the byte goes to Select itself and, being neither 0x41 nor 0x42,
        // switches the coding off.
        r.left = b & 0x3F;
        if (r.left == 0) return Select(b);
        r.position = TswPosition::SelectionBytes;
        return;
    case TswPosition::SelectionBytes:
        if (--r.left == 0) Select(b);
        return;
    // Inside transparent data a doubled US stands for one data byte 0x1F; US and the introducer
    // open the next unit, and anything else returns to the scan.
    case TswPosition::DataAfterUs:
        if (b == US) {
            DataByte(US);
            r.position = TswPosition::Data;
            return;
        }
        return AfterUs(b);
    default: return;
    }
}

void Decoded(uint8_t v)
{
    TswReceiver& r = g_tsw;
    switch (r.position) {
    case TswPosition::UnitCode: return Unit(v);
    case TswPosition::ParameterLength:
        r.left = v;
        r.position = v ? TswPosition::ParameterBytes : TswPosition::UnitCode;
        return;
    case TswPosition::ParameterBytes:
        if (--r.left == 0) r.position = TswPosition::UnitCode;
        return;
    case TswPosition::HeaderCount:
        r.items = v;
        if (v == 0)
            HeaderDone();
        else
            r.position = TswPosition::ItemCode;
        return;
    case TswPosition::ItemCode: return ItemCodeByte(v);
    case TswPosition::ItemLength:
        r.left = v;
        r.itemData.clear();
        // An empty item is finished here, since no data byte will come to count r.left down.
        if (v == 0) return ItemDone();
        r.position = TswPosition::ItemData;
        return;
    case TswPosition::ItemData:
        if (r.itemData.size() < kItemDataMax) r.itemData += static_cast<char>(v);
        if (--r.left == 0) ItemDone();
        return;
    case TswPosition::DataLength:
        r.left = v;
        r.position = v ? TswPosition::DataParameters : TswPosition::Data;
        return;
    case TswPosition::DataParameters:
        if (--r.left == 0) r.position = TswPosition::Data;
        return;
    case TswPosition::Data:
        if (r.coding == TswCoding::Transparent && v == US) {
            r.position = TswPosition::DataAfterUs;
            return;
        }
        return DataByte(v);
    default: return;
    }
}

// These positions see bytes as they arrive even under 3-in-4 coding: framing bytes such as US lie
// below 0x40 and would otherwise interrupt the stream.
bool TakesRawBytes(TswPosition p)
{
    switch (p) {
    case TswPosition::Scan:
    case TswPosition::AfterUs:
    case TswPosition::UnitStart:
    case TswPosition::SelectionMarker:
    case TswPosition::SelectionLength:
    case TswPosition::SelectionBytes:
    case TswPosition::DataAfterUs: return true;
    default: return false;
    }
}

// A byte outside the code range ends a 3-in-4 stream: what was received is
// written and the byte is looked at again by the scan.
void Interrupt()
{
    TswReceiver& r = g_tsw;
    r.groupPhase = 0;
    WriteBuffer();
    r.position = TswPosition::Scan;
    r.reexamine = true;
}

// Four code bytes carry three values: the first holds the three upper bit pairs, the next three
// the lower six bits each. Carry 0x50 followed by 0x45 gives (0x50 << 2) & 0xC0 = 0x40, and with
// 0x05 the value 0x45.
void ThreeInFour(uint8_t b, int kind)
{
    TswReceiver& r = g_tsw;
    if (kind == FRAME_TRANSPARENT) {
        r.position = TswPosition::Scan;
        r.reexamine = true;
        return;
    }
    if (!InCodeRange(b)) return Interrupt();
    if (r.groupPhase == 0) {
        r.carry = b;
        r.groupPhase = 1;
        return;
    }
    const uint8_t top = static_cast<uint8_t>((r.carry << (2 * r.groupPhase)) & 0xC0);
    // Advanced before Decoded runs, because an end-of-group unit sets the phase to 0 there and a
    // later increment would spoil that. After the third value it wraps to 0 and a new carry is
    // due.
    r.groupPhase = (r.groupPhase + 1) & 3;
    Decoded(static_cast<uint8_t>(top | (b & 0x3F)));
}

void Step(uint8_t b, int kind)
{
    if (TakesRawBytes(g_tsw.position)) return Raw(b);
    if (g_tsw.coding == TswCoding::ThreeInFour) return ThreeInFour(b, kind);
    Decoded(b);
}

}  // namespace

TswReceiver& Tsw() { return g_tsw; }

void ResetTswReceiver()
{
    // Closed first, as the assignment below drops the handle.
    CloseTransferWindow(g_tsw.window);
    g_tsw = TswReceiver{};
}

void TswReceive(uint16_t length, const uint8_t* data, int kind)
{
    TswReceiver& r = g_tsw;
    size_t at = 0;
    // A byte to be looked at again keeps the loop going even after the block's last one. Whoever
    // asks for that sets the position to Scan, which never asks again, so the loop ends.
    while (at < length || r.reexamine) {
        // Transparent coding takes its bytes from transparent blocks only.
        if (r.coding == TswCoding::Transparent && kind != FRAME_TRANSPARENT) return;
        if (r.reexamine) {
            r.reexamine = false;
        } else {
            r.current = data[at++];
        }
        Step(r.current, kind);
    }
}

void TswEndOfInput()
{
    // The rest of the buffer has to be in the file before its size is read for the report.
    WriteBuffer();
    Report();
}

}  // namespace kvd
