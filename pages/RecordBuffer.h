// The buffer a played record is read into. It is kept from record to record
// and only grows when a record needs more room than it has.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace kvd {

// A record of n data bytes is read into at least n + 2 bytes.
constexpr size_t kRecordBufferSlack = 2;

struct RecordBuffer {
    std::unique_ptr<uint8_t[]> data;
    size_t size = 0;
};

// Room for a record of this many data bytes: a larger buffer is zero-filled
// and kept, any other is replaced by one of exactly length + 2 bytes. False
// when memory ran out; the buffer is then released.
bool ProvideRecordBuffer(RecordBuffer& buffer, size_t length);
void ReleaseRecordBuffer(RecordBuffer& buffer);

}  // namespace kvd
