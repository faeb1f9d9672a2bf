// The protocol file: no file header, only records from offset 0 to the end,
// each a little-endian 16-bit kind, a 16-bit length and that many data bytes
// exactly as received.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace kvd {

constexpr size_t kRecordHeaderSize = 4;
// Set in the kind of a file's first record: that record is the only one played.
constexpr uint16_t kSingleRecordFlag = 0x8000;
// How much of a file's start the old-format test reads.
constexpr size_t kOldFormatProbe = 34;

struct RecordHeader {
    uint16_t kind;
    uint16_t length;
};

void PutRecordHeader(uint8_t* out, RecordHeader header);
RecordHeader GetRecordHeader(const uint8_t* in);

// Creates the file empty, replacing one that exists; false when it cannot.
bool CreateProtocolFile(const std::string& name);

// Appends one record to a file that must exist already, in a single write, so
// that what was recorded before stays whole on disk at any moment; false when
// the file cannot be opened or written.
bool AppendProtocolRecord(const std::string& name, uint16_t kind, const uint8_t* data, uint16_t length);

// Whether the first bytes of a file are those of the predecessor format,
// whose start reads as sixteen 16-bit words all below 512: every byte at the
// odd offsets 1 to 31 is 0 or 1. Only the bytes present are judged; a file
// without a byte at an odd offset is not old.
bool IsOldProtocol(const uint8_t* head, size_t count);

}  // namespace kvd
