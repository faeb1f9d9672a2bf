// Telesoftware reception: a resumable byte machine over the received blocks
// that finds transfer units (US ">"), decodes their coding (none, 3-in-4 or
// transparent 8-bit) and writes the file into the download directory, with
// the transfer dialog showing progress, rate and times.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "telesoftware/TransferWindow.h"

namespace kvd {

enum class TswCoding : uint8_t { None, ThreeInFour, Transparent };

// The places in the transfer grammar where the receiver waits for a byte.
enum class TswPosition : uint8_t {
    Scan,             // raw: US
    AfterUs,          // raw: ">"
    UnitStart,        // raw: block number or unit code
    UnitCode,         // decoded: unit code after a block number or parameter field
    SelectionMarker,  // raw: 0x40
    SelectionLength,  // raw
    SelectionBytes,   // raw
    ParameterLength,  // decoded
    ParameterBytes,   // decoded
    HeaderCount,      // decoded
    ItemCode,         // decoded
    ItemLength,       // decoded
    ItemData,         // decoded
    DataLength,       // decoded
    DataParameters,   // decoded
    Data,             // decoded: file data
    DataAfterUs,      // raw, transparent coding: US or the end of the data
};

constexpr size_t kTswNameMax = 12;
constexpr size_t kTswWriteBuffer = 100;

struct TswReceiver {
    TswPosition position = TswPosition::Scan;
    uint8_t current = 0;
    bool reexamine = false;
    TswCoding coding = TswCoding::None;
    int groupPhase = 0;
    uint8_t carry = 0;
    // Counters of the unit being read.
    int left = 0;
    int items = 0;
    uint8_t item = 0;
    std::string itemData;
    bool headerHadSize = false;
    // The file.
    std::string name;
    std::string path;  // the created file; empty when none
    bool reported = true;
    uint32_t size = 0;
    bool sizeKnown = false;
    bool capToSize = false;  // the file's own header announced its size
    uint32_t received = 0;
    uint32_t written = 0;
    std::array<uint8_t, kTswWriteBuffer> buffer{};
    size_t fill = 0;
    int64_t startMs = 0;
    TransferWindow window;
};

TswReceiver& Tsw();
void ResetTswReceiver();

// One received block of the given kind (16, 1 or 4).
void TswReceive(uint16_t length, const uint8_t* data, int kind);

// The input is over (a tool has fed its last block): a file not yet reported
// is reported as it stands.
void TswEndOfInput();

}  // namespace kvd
