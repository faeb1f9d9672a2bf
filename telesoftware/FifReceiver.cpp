/*
 * Takes a FIF download apart byte by byte, with its state in g_fif so that the input may be split
 * at any point. FifReceive feeds Step, which goes from idle through the block header, for block 1
 * also a file header, to the data. A block that passes its check, or has none, is appended to the
 * work file; after the last one FinishFile moves or decodes that file to the target and reports.
 * FifAcknowledge, called at a page end, answers from the values the block left in g_fif, so these
 * must outlast the block.
 */
#include "telesoftware/FifReceiver.h"

#include <fcntl.h>
#include <unistd.h>

#include "line/Crc16.h"
#include "line/SendCode.h"
#include "pages/ProtocolRecorder.h"
#include "pages/TransferMode.h"
#include "settings/SystemSettings.h"
#include "telesoftware/Crc32.h"
#include "telesoftware/DownloadFiles.h"
#include "telesoftware/DownloadReport.h"
#include "telesoftware/LzhufDecoder.h"
#include "telesoftware/RptDecoder.h"

namespace kvd {

namespace {

constexpr uint8_t US = 0x1F;
constexpr size_t kFifNameMax = 64;
constexpr size_t kTextMax = 255;
constexpr uint32_t kShowEvery = 100;

enum HeaderItem : uint8_t {
    ITEM_NUMBER = 0x80,
    ITEM_BLOCK = 0x81,
    ITEM_LAST = 0x82,
    ITEM_NAK = 0x83,
    ITEM_ACK = 0x84,
    ITEM_CHECK = 0x85
};
enum FileItem : uint8_t {
    FILE_NAME = '#',
    FILE_TEXT = '$',
    FILE_SIZE = '%',
    FILE_SECOND = '(',
    FILE_THIRD = '*',
    FILE_KIND = '.',
    FILE_CHECK = '0'
};

FifReceiver g_fif;

bool Compressed() { return g_fif.compression >= FIF_RPT; }

const char* CompressionText(uint16_t kind)
{
    if (kind == FIF_RPT) return "FIF: RPT Kompression";
    if (kind == FIF_LZW) return "FIF: LZW Kompression";
    return "FIF: Keine Kompression";
}

// Leaves a header that does not fit. With reexamine set the same byte goes through Step again, so
// a US that broke off one header can start the next.
void BackToIdle(bool reexamine)
{
    g_fif.state = FifState::Idle;
    g_fif.reexamine = reexamine;
}

void CloseDialog()
{
    CloseTransferWindow(g_fif.window);
    // The receiver's state is left alone, so a block under way can still complete; the next block
    // header sets the FIF mode again.
    g_transferMode = TRANSFER_NONE;
}

void Cancel()
{
    Recorder().state = PROT_IDLE;
    SendCode(KEY_CODE_INITIATOR);
    SendCode('0');
    SendCode(KEY_CODE_TERMINATOR);
    CloseDialog();
}

void Next() { SendCode(KEY_CODE_TERMINATOR); }

constexpr TransferButtons kButtons = {Cancel, Next, CloseDialog};

void ShowProgress()
{
    FifReceiver& f = g_fif;
    // For a packed file f.size is the decoded length while received counts packed bytes, so the
    // bar runs against an estimate instead.
    ShowTransferProgress(f.window, f.received, Compressed() ? f.estimate : f.size);
}

void ShowCountAndTimes()
{
    FifReceiver& f = g_fif;
    ShowTransferText(f.window, TC_CURRENT, std::to_string(f.received));
    if (TransferWindowShowing(f.window))
        ShowTransferTimes(
            f.window, ComputeTransferTimes(f.received, f.size, f.received < f.size, Plat().MonotonicMs() - f.startMs),
            false);
    ShowProgress();
}

// Reads the work file for the decoders.
class FileSource : public ByteSource {
public:
    explicit FileSource(int fd) : fd_(fd) {}
    size_t Read(uint8_t* buffer, size_t max) override
    {
        const ssize_t n = fd_ >= 0 ? read(fd_, buffer, max) : 0;
        return n > 0 ? static_cast<size_t>(n) : 0;
    }

private:
    int fd_;
};

// Writes the decoded file, keeping the running check over it and the bar up
// to date.
class TargetSink : public ByteSink {
public:
    explicit TargetSink(int fd) : fd_(fd) {}
    void Write(const uint8_t* data, size_t n) override
    {
        g_fif.fileCheck = Crc32Update(g_fif.fileCheck, data, n);
        written_ += n;
        for (size_t done = 0; fd_ >= 0 && done < n;) {
            const ssize_t w = write(fd_, data + done, n - done);
            if (w <= 0) break;
            done += static_cast<size_t>(w);
        }
        ShowTransferProgress(g_fif.window, written_, g_fif.size);
    }

private:
    int fd_;
    uint64_t written_ = 0;
};

DownloadCheck Decode(const std::string& work, const std::string& target)
{
    FifReceiver& f = g_fif;
    if (!CreateDownloadFile(target)) return DownloadCheck::Incomplete;
    const int in = open(work.c_str(), O_RDONLY | O_CLOEXEC);
    const int out = open(target.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
    FileSource source(in);
    TargetSink sink(out);
    if (f.compression == FIF_LZW)
        LzhufDecode(source, f.size, sink);
    else
        RptDecode(source, sink);
    if (in >= 0) close(in);
    if (out >= 0) close(out);
    return Crc32MatchesCheckValue(f.fileCheck, f.checkValue) ? DownloadCheck::CrcMatches : DownloadCheck::CrcDiffers;
}

void FinishFile()
{
    FifReceiver& f = g_fif;
    const std::string work = FifWorkFile();
    DownloadReport report{f.target, 0, f.size, DownloadCheck::Incomplete};
    if (MoveExistingAside(f.target)) {
        if (!Compressed()) {
            // Work file and target both lie in FifDirectory, so moving the name is enough for
            // unpacked data.
            if (MoveFileNoReplace(work, f.target))
                report.check = FileSizeOf(f.target) == f.size ? DownloadCheck::Complete : DownloadCheck::Incomplete;
        } else {
            report.check = Decode(work, f.target);
        }
    }
    // The size is read before target is cleared; the empty target then keeps stray data from
    // starting another file in DataByte.
    report.size = FileSizeOf(f.target);
    f.state = FifState::Idle;
    f.fileOpen = false;
    f.received = 0;
    f.target.clear();
    unlink(work.c_str());
    ReportDownload(report);
}

// The first data of a file: a fresh work file.
void StartFile()
{
    FifReceiver& f = g_fif;
    f.newFile = false;
    f.fileCheck = kCrc32Start;
    f.received = 0;
    CreateWorkFile(FifWorkFile());
    f.fileOpen = true;
    if (Compressed()) {
        f.firstBlockLength = f.blockLength;
        // A first block of 1000 bytes and a last block number of 5 give an estimate of 5000.
        f.estimate = static_cast<uint64_t>(f.blockLength) * f.lastBlock;
    }
    ShowTransferText(f.window, TC_CODING, CompressionText(f.compression));
}

void BeginBlock()
{
    FifReceiver& f = g_fif;
    f.blockStarted = true;
    f.blockCheck = 0;
    f.blockCount = 0;
    f.block.clear();
    f.block.reserve(f.blockLength);
    if (Compressed() && f.size > f.estimate) {
        // Each block of another length corrects the estimate: 200 bytes after a first block of
        // 1000 turn 5000 into 5000 + 200 - 1000 = 4200. Signed, as the correction can be negative.
        const int64_t grown = static_cast<int64_t>(f.estimate) + f.blockLength - f.firstBlockLength;
        f.estimate = grown > 0 ? static_cast<uint64_t>(grown) : 0;
    }
}

void CompleteBlock()
{
    FifReceiver& f = g_fif;
    // Only a block of length 0 gets here unstarted; without BeginBlock the previous block's bytes
    // would still be in f.block and be appended again.
    if (!f.blockStarted) BeginBlock();
    f.blockStarted = false;
    f.state = FifState::Idle;
    // A failed block is not stored. Both check values stay as they are, because FifAcknowledge
    // compares them again to ask for a repeat.
    if (f.checkOn && f.blockCheck != f.expectedCheck) return;
    // Data without an open file, as after GiveUp, is read to the block's end and dropped.
    if (!f.fileOpen) return;
    AppendToFile(FifWorkFile(), f.block.data(), f.block.size());
    ShowCountAndTimes();
    if (f.blockNumber == f.lastBlock) {
        FinishFile();
        CloseDialog();
    }
}

void EnterData()
{
    g_fif.state = FifState::BlockData;
    if (g_fif.newFile) StartFile();
    // An empty block has no data byte that could complete it. StartFile has to run before this, or
    // CompleteBlock would find no open file.
    if (g_fif.blockLength == 0) CompleteBlock();
}

void EndHeader(bool reexamine)
{
    FifReceiver& f = g_fif;
    f.reexamine = reexamine;
    // Block 1 carries the file header in front of its data, outside blockLength and the block
    // check. A repeated block 1 therefore starts the file afresh through newFile.
    if (f.blockNumber == 1) {
        f.state = FifState::FileHeader;
        f.fileStep = FifFileStep::Name;
        f.phase = FifItemPhase::Code;
        return;
    }
    EnterData();
}

void StartHeader()
{
    FifReceiver& f = g_fif;
    f.state = FifState::BlockHeader;
    f.headerStep = FifHeaderStep::Id29;
    // These items are optional, so what an earlier block brought must not linger: an old nak or
    // ack could be sent for this block.
    f.nak.clear();
    f.ack.clear();
    f.checkOn = false;
    f.lastOptional = 0;
}

// An item of code, length and that many bytes; true when its last byte is in.
bool ItemByte(uint8_t b)
{
    FifReceiver& f = g_fif;
    if (f.phase == FifItemPhase::Length) {
        f.left = b;
        f.value = 0;
        f.text.clear();
        f.phase = FifItemPhase::Data;
        return f.left == 0;
    }
    // High byte first: 01 F4 gives 500.
    f.value = (f.value << 8) | b;
    if (f.text.size() < kTextMax) f.text += static_cast<char>(b);
    return --f.left == 0;
}

void RequiredItem(uint8_t b, uint8_t code, FifHeaderStep next, uint16_t* into)
{
    FifReceiver& f = g_fif;
    if (f.phase == FifItemPhase::Code) {
        if (b != code) return BackToIdle(true);
        f.phase = FifItemPhase::Length;
        return;
    }
    if (!ItemByte(b)) return;
    if (into) *into = static_cast<uint16_t>(f.value);
    f.headerStep = next;
    f.phase = FifItemPhase::Code;
}

void OptionalItemDone()
{
    FifReceiver& f = g_fif;
    if (f.item == ITEM_NAK) f.nak = f.text;
    if (f.item == ITEM_ACK) f.ack = f.text;
    if (f.item == ITEM_CHECK) {
        f.expectedCheck = static_cast<uint16_t>(f.value);
        // The check counts only right behind an ack item; lastOptional still holds the item before
        // this one.
        f.checkOn = f.lastOptional == ITEM_ACK;
    }
    f.lastOptional = f.item;
    f.phase = FifItemPhase::Code;
    if (f.item == ITEM_CHECK) EndHeader(false);
}

void OptionalItem(uint8_t b)
{
    FifReceiver& f = g_fif;
    if (f.phase == FifItemPhase::Code) {
        // Codes must rise, so each appears at most once: after ack (0x84) only check (0x85) is
        // accepted. Another byte ends the header and is looked at again as the first byte of the
        // file header or the data.
        if (b < ITEM_NAK || b > ITEM_CHECK || b <= f.lastOptional) return EndHeader(true);
        f.item = b;
        f.phase = FifItemPhase::Length;
        return;
    }
    // The check item's length byte means nothing: two bytes follow.
    if (f.item == ITEM_CHECK && f.phase == FifItemPhase::Length) {
        f.left = 2;
        f.value = 0;
        f.phase = FifItemPhase::Data;
        return;
    }
    if (ItemByte(b)) OptionalItemDone();
}

void HeaderByte(uint8_t b)
{
    FifReceiver& f = g_fif;
    switch (f.headerStep) {
    case FifHeaderStep::Id29:
        if (b != 0x29) return BackToIdle(true);
        g_transferMode = TRANSFER_FIF;
        f.headerStep = FifHeaderStep::Id51;
        return;
    case FifHeaderStep::Id51:
        if (b != 0x51) return BackToIdle(true);
        f.headerStep = FifHeaderStep::Unused;
        f.left = 2;
        return;
    case FifHeaderStep::Unused:
        if (--f.left == 0) {
            f.headerStep = FifHeaderStep::Length;
            f.left = 2;
            f.value = 0;
        }
        return;
    case FifHeaderStep::Length:
        f.value = (f.value << 8) | b;
        if (--f.left == 0) {
            f.blockLength = static_cast<uint16_t>(f.value);
            f.headerStep = FifHeaderStep::Number;
            f.phase = FifItemPhase::Code;
        }
        return;
    case FifHeaderStep::Number: return RequiredItem(b, ITEM_NUMBER, FifHeaderStep::BlockNumber, nullptr);
    case FifHeaderStep::BlockNumber: return RequiredItem(b, ITEM_BLOCK, FifHeaderStep::LastBlock, &f.blockNumber);
    case FifHeaderStep::LastBlock: return RequiredItem(b, ITEM_LAST, FifHeaderStep::Optional, &f.lastBlock);
    case FifHeaderStep::Optional: return OptionalItem(b);
    }
}

void OpenDialog()
{
    FifReceiver& f = g_fif;
    if (!TransferWindowShowing(f.window) && !OpenTransferWindow(f.window, kButtons)) {
        g_transferMode = TRANSFER_NONE;
        return;
    }
    ShowTransferText(f.window, TC_FILE_NAME, f.target);
}

void RequiredFileItemDone()
{
    FifReceiver& f = g_fif;
    switch (f.fileStep) {
    case FifFileStep::Name:
        // Only the name that DownloadFileName returns enters the path. A target that is not empty
        // also tells DataByte that a file is known.
        f.target = FifDirectory() + DownloadFileName(f.text, kFifNameMax);
        OpenDialog();
        f.fileStep = FifFileStep::Text;
        break;
    case FifFileStep::Text: f.fileStep = FifFileStep::Size; break;
    default:
        f.size = f.value;
        // Holds unless a kind item follows.
        f.compression = FIF_NONE;
        ShowTransferText(f.window, TC_LENGTH, std::to_string(f.size));
        f.startMs = Plat().MonotonicMs();
        f.fileStep = FifFileStep::Texts;
        f.textsSeen = 0;
        break;
    }
    f.phase = FifItemPhase::Code;
}

// The optional texts are told apart by their place and code only.
int TextsAfter(int seen, uint8_t code)
{
    // The result is the number of text places used up: "(" as the first code means that the first
    // text was left out and gives 2, "*" gives 3.
    if (seen == 0) return code == FILE_SECOND ? 2 : code == FILE_THIRD ? 3 : 1;
    if (seen == 1) return code == FILE_THIRD ? 3 : 2;
    return 3;
}

void TextsByte(uint8_t b)
{
    FifReceiver& f = g_fif;
    if (f.phase != FifItemPhase::Code) {
        if (ItemByte(b)) f.phase = FifItemPhase::Code;
        return;
    }
    // Either code ends the texts, however many came. After the third place other bytes are passed
    // over until one of the two arrives.
    if (b == FILE_KIND || b == FILE_CHECK) {
        f.fileStep = b == FILE_KIND ? FifFileStep::Kind : FifFileStep::Check;
        f.phase = FifItemPhase::Length;
    } else if (f.textsSeen < 3) {
        f.textsSeen = TextsAfter(f.textsSeen, b);
        f.phase = FifItemPhase::Length;
    }
}

void FileHeaderByte(uint8_t b)
{
    FifReceiver& f = g_fif;
    switch (f.fileStep) {
    case FifFileStep::Name:
    case FifFileStep::Text:
    case FifFileStep::Size: {
        static constexpr uint8_t kCodes[] = {FILE_NAME, FILE_TEXT, FILE_SIZE};
        if (f.phase == FifItemPhase::Code) {
            // The step serves as the index, so Name, Text and Size must keep the values 0, 1 and
            // 2.
            if (b != kCodes[static_cast<int>(f.fileStep)]) return BackToIdle(true);
            f.phase = FifItemPhase::Length;
        } else if (ItemByte(b)) {
            RequiredFileItemDone();
        }
        return;
    }
    case FifFileStep::Texts: return TextsByte(b);
    case FifFileStep::Kind:
        // The length byte is ignored: the kind is taken as one byte, and the check below as four.
        if (f.phase == FifItemPhase::Length) {
            f.phase = FifItemPhase::Data;
            return;
        }
        f.compression = b;
        ShowTransferText(f.window, TC_CODING, CompressionText(b));
        f.fileStep = FifFileStep::AfterKind;
        return;
    case FifFileStep::AfterKind:
        if (b != FILE_CHECK) return BackToIdle(true);
        f.fileStep = FifFileStep::Check;
        f.phase = FifItemPhase::Length;
        return;
    case FifFileStep::Check:
        if (f.phase == FifItemPhase::Length) {
            f.phase = FifItemPhase::Data;
            f.left = 4;
            f.value = 0;
            return;
        }
        f.value = (f.value << 8) | b;
        if (--f.left == 0) {
            f.checkValue = f.value;
            f.newFile = true;
            EnterData();
        }
        return;
    }
}

void DataByte(uint8_t b)
{
    FifReceiver& f = g_fif;
    // A target without an open file means that the file header broke off after the name; the data
    // of the next block is still collected. After the last block or GiveUp the target is empty,
    // and no file is started.
    if (!f.fileOpen && !f.target.empty()) StartFile();
    if (!f.blockStarted) BeginBlock();
    if (f.checkOn) f.blockCheck = Crc16Update(f.blockCheck, b);
    f.block.push_back(b);
    ++f.received;
    if (++f.blockCount >= f.blockLength) return CompleteBlock();
    if (f.received % kShowEvery == 0) {
        ShowCountAndTimes();
        ShowTransferText(f.window, TC_CODING, CompressionText(f.compression));
    }
}

void Step(uint8_t b)
{
    switch (g_fif.state) {
    case FifState::Idle:
        if (b == US) StartHeader();
        return;
    case FifState::BlockHeader: return HeaderByte(b);
    case FifState::FileHeader: return FileHeaderByte(b);
    case FifState::BlockData: return DataByte(b);
    }
}

void GiveUp()
{
    FifReceiver& f = g_fif;
    SendCommandText("*03#", 4);
    // With fileOpen off and target emptied below, later blocks of this file are read and dropped
    // until another file header comes.
    f.fileOpen = false;
    f.received = 0;
    unlink(FifWorkFile().c_str());
    // A transfer given up has nothing more to show.
    ReportDownload({f.target, 0, f.size, DownloadCheck::GivenUp});
    f.target.clear();
    CloseDialog();
}

}  // namespace

FifReceiver& Fif() { return g_fif; }

void ResetFifReceiver()
{
    // The window has to be closed while g_fif still holds it.
    CloseTransferWindow(g_fif.window);
    g_fif = FifReceiver{};
}

std::string FifDirectory()
{
    const std::string& dir = Sys().fifPath.empty() ? Sys().tswPath : Sys().fifPath;
    return DownloadDirectoryPrefix(dir);
}

std::string FifWorkFile() { return FifDirectory() + kFifWorkFileName; }

void FifEndOfInput()
{
    const FifReceiver& f = g_fif;
    if (!f.fileOpen) return;
    // The work file stays on disk and is the path reported, since its data has not reached the
    // target.
    ReportDownload({FifWorkFile(), FileSizeOf(FifWorkFile()), f.size, DownloadCheck::Incomplete});
}

void FifReceive(uint16_t length, const uint8_t* data)
{
    FifReceiver& f = g_fif;
    size_t at = 0;
    // Goes on past the last byte while one waits to be looked at again: in block 2, an "A" right
    // behind an ack item first ends the header, then counts as data.
    while (at < length || f.reexamine) {
        if (f.reexamine)
            f.reexamine = false;
        else
            f.current = data[at++];
        Step(f.current);
    }
}

void FifAcknowledge()
{
    FifReceiver& f = g_fif;
    // FinishFile has already closed the file after a good last block, so that block is not
    // answered.
    if (!f.fileOpen) return;
    if (f.checkOn && f.blockCheck != f.expectedCheck) {
        // The nak text goes out once per header. When it is missing, or was sent and no new header
        // came since, the transfer ends.
        if (f.nak.empty()) return GiveUp();
        SendBytes(reinterpret_cast<const uint8_t*>(f.nak.data()), f.nak.size(), false);
        f.nak.clear();
    } else if (f.blockNumber != f.lastBlock && !f.ack.empty()) {
        SendBytes(reinterpret_cast<const uint8_t*>(f.ack.data()), f.ack.size(), false);
        // Cleared so that another page end before the next header does not acknowledge twice.
        f.ack.clear();
    }
}

}  // namespace kvd
