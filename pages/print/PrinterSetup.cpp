/*
 * Loads, selects and stores the printer choice. Opening lists the queues, reads the saved options
 * and job properties, and then selects a queue, which in turn fills the forms; closing writes the
 * choice back. The caller's PrinterSetup carries all state between these steps, so the saved
 * properties must be loaded before a queue is selected.
 */
#include "pages/print/PrinterSetup.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "common/profile/AtomicFile.h"
#include "common/profile/ProfileFile.h"
#include "settings/SystemSettings.h"

namespace kvd {

namespace {

constexpr const char* kSection = "Optionen";
constexpr size_t kBlockHeader = 8 + 64;  // length, version, device name
constexpr uint32_t kLongestBlock = 65536;

std::string PrinterDefPath() { return Sys().programDir + "PRINTER.DEF"; }

// The first four bytes, lowest first, hold the length; a block too short for them counts as 0.
uint32_t BlockLength(const std::vector<uint8_t>& block)
{
    if (block.size() < 4) return 0;
    return uint32_t(block[0]) | uint32_t(block[1]) << 8 | uint32_t(block[2]) << 16 | uint32_t(block[3]) << 24;
}

std::vector<uint8_t> ReadPrinterDef()
{
    std::ifstream in(PrinterDefPath(), std::ios::binary);
    std::vector<uint8_t> block(4);
    if (!in.read(reinterpret_cast<char*>(block.data()), 4)) return {};
    const uint32_t length = BlockLength(block);
    // The length includes its own four bytes, so less than 4 is invalid; the upper bound limits
    // what a damaged file can make us allocate.
    if (length < 4 || length > kLongestBlock) return {};
    block.resize(length);
    if (!in.read(reinterpret_cast<char*>(block.data() + 4), length - 4)) return {};
    return block;
}

// Saved properties fit a queue whose own block has the same length, version and device name.
bool SameDriverData(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    // The size checks come first because memcmp reads all 72 header bytes of both blocks.
    return a.size() >= kBlockHeader && b.size() >= kBlockHeader && BlockLength(a) == BlockLength(b) &&
           std::memcmp(a.data(), b.data(), kBlockHeader) == 0;
}

void LoadSettings(PrinterSetup& setup)
{
    setup.printerName = PrintOption("PRINTERNAME", "KEINER");
    // Text that is not a number reads as 0, which is a valid margin; 250 is over the limit and
    // becomes 20.
    setup.leftMargin = SaneMargin(std::atol(PrintOption("L-RAND", "20").c_str()), 200);
    setup.topMargin = SaneMargin(std::atol(PrintOption("O-RAND", "20").c_str()), 200);
    setup.savedJobProperties = ReadPrinterDef();
}

}  // namespace

std::string PrintOption(const char* key, const char* def)
{
    return ProfileReadText(kSection, key, def, 255, Sys().iniFile);
}

void SetPrintOption(const char* key, const std::string& value)
{
    ProfileWriteString(kSection, key, value.c_str(), Sys().iniFile.c_str());
}

// Negative values also give 20, while 0 and the limit itself are kept.
uint16_t SaneMargin(long value, long limit) { return value < 0 || value > limit ? 20 : uint16_t(value); }

void SelectPrintQueue(PrinterSetup& setup, int index)
{
    // An index out of range leaves the setup as it was, status included.
    if (index < 0 || index >= int(setup.queues.size())) return;
    setup.selected = index;
    PrintQueue& queue = setup.queues[size_t(index)];
    setup.printerName = queue.description;
    // Must come before the forms are listed, since ListPrintForms is given the queue with these
    // properties.
    if (SameDriverData(setup.savedJobProperties, queue.jobProperties)) queue.jobProperties = setup.savedJobProperties;
    setup.forms.clear();
    setup.status = Plat().ListPrintForms(queue, setup.forms);
}

bool OpenPrinterSetup(PrinterSetup& setup)
{
    setup = PrinterSetup{};
    setup.status = Plat().ListPrintQueues(setup.queues);
    if (setup.status != PRINT_OK) return false;
    LoadSettings(setup);
    int chosen = 0;
    // There is no early exit, so the last of several queues with the same description wins.
    for (size_t i = 0; i < setup.queues.size(); ++i)
        if (setup.queues[i].description == setup.printerName) chosen = int(i);
    // With no queues, index 0 is rejected and selected stays -1 although the status is PRINT_OK,
    // so callers have to check selected as well.
    SelectPrintQueue(setup, chosen);
    return setup.status == PRINT_OK;
}

void ClosePrinterSetup(PrinterSetup& setup)
{
    if (setup.selected < 0 || setup.printerName.empty()) return;
    SetPrintOption("PRINTERNAME", setup.printerName);
    SetPrintOption("L-RAND", std::to_string(setup.leftMargin));
    SetPrintOption("O-RAND", std::to_string(setup.topMargin));
    const std::vector<uint8_t>& block = setup.queues[size_t(setup.selected)].jobProperties;
    const uint32_t length = BlockLength(block);
    // Only the bytes the block's own length covers are written, and PRINTER.DEF stays as it is
    // when that length exceeds the data held.
    if (length >= 4 && length <= block.size())
        WriteFileAtomically(PrinterDefPath(), std::string_view(reinterpret_cast<const char*>(block.data()), length));
}

}  // namespace kvd
