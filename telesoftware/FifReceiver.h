// FIF downloads: numbered blocks inside transparent link-layer blocks, each
// with a header, an optional CRC-16 block check and the acknowledgement
// strings the terminal answers with at the next page end. The blocks are
// collected in the work file "temp.dat" and the last one turns it into the
// target file: as it is, or decoded by RPT or LZHUF.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "telesoftware/TransferWindow.h"

namespace kvd {

enum class FifState : uint8_t { Idle = 0, BlockHeader = 20, FileHeader = 21, BlockData = 22 };

// The items of a block header, in their order.
enum class FifHeaderStep : uint8_t {
    Id29,
    Id51,
    Unused,
    Length,
    Number,
    BlockNumber,
    LastBlock,
    Optional,
};

// The items of a file header, in their order.
enum class FifFileStep : uint8_t { Name, Text, Size, Texts, Kind, AfterKind, Check };

// Where an item (code, length, data) is being read.
enum class FifItemPhase : uint8_t { Code, Length, Data };

enum FifCompression : uint16_t { FIF_NONE = 0, FIF_RPT = 0x40, FIF_LZW = 0x4F };

struct FifReceiver {
    FifState state = FifState::Idle;
    FifHeaderStep headerStep = FifHeaderStep::Id29;
    FifFileStep fileStep = FifFileStep::Name;
    FifItemPhase phase = FifItemPhase::Code;
    uint8_t item = 0;          // code of the item being read
    uint8_t lastOptional = 0;  // the optional header item read last
    int left = 0;              // bytes of the item or field still to come
    uint32_t value = 0;        // a number being read, most significant byte first
    std::string text;          // an item's bytes being read
    int textsSeen = 0;         // optional texts of the file header: 0, 1, 2 or 3
    uint8_t current = 0;
    bool reexamine = false;
    // The block header.
    uint16_t blockLength = 0;
    uint16_t blockNumber = 0;
    uint16_t lastBlock = 0;
    std::string nak, ack;
    bool checkOn = false;
    uint16_t expectedCheck = 0;
    // The file header.
    std::string target;  // empty when no file header is waiting for its data
    uint32_t size = 0;
    uint16_t compression = FIF_NONE;
    uint32_t checkValue = 0;
    bool newFile = false;  // the file header was just read: its data start a file
    // Working values.
    bool fileOpen = false;
    bool blockStarted = false;
    uint32_t blockCount = 0;
    uint32_t received = 0;
    uint16_t blockCheck = 0;
    uint32_t fileCheck = 0xFFFFFFFFu;
    std::vector<uint8_t> block;
    uint64_t estimate = 0;
    uint16_t firstBlockLength = 0;
    int64_t startMs = 0;
    TransferWindow window;
};

FifReceiver& Fif();
void ResetFifReceiver();

// One received block's bytes.
void FifReceive(uint16_t length, const uint8_t* data);
// At a page end during a FIF download: the acknowledgement, the negative
// acknowledgement, or giving the transfer up with "*03#".
void FifAcknowledge();

// The input is over: a file still being received is reported as its work file stands.
void FifEndOfInput();

// The download directory of FIF transfers and its work file.
std::string FifDirectory();
std::string FifWorkFile();

}  // namespace kvd
