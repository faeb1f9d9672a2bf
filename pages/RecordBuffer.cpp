/*
 * Provides and frees the storage for played records.
 */
#include "pages/RecordBuffer.h"

#include <cstring>
#include <new>

namespace kvd {

bool ProvideRecordBuffer(RecordBuffer& buffer, size_t length)
{
    const size_t needed = length + kRecordBufferSlack;
    // For 100 data bytes a buffer of 103 is kept, while one of 102 is replaced.
    if (buffer.size > needed) {
        std::memset(buffer.data.get(), 0, buffer.size);
        return true;
    }
    // Freed first, so that size is already 0 if the allocation fails.
    ReleaseRecordBuffer(buffer);
    buffer.data.reset(new (std::nothrow) uint8_t[needed]());
    if (!buffer.data) return false;
    buffer.size = needed;
    return true;
}

void ReleaseRecordBuffer(RecordBuffer& buffer)
{
    buffer.data.reset();
    buffer.size = 0;
}

}  // namespace kvd
