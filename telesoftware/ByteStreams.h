// Where the decompressors read their input and put their output: the FIF
// receiver's work file and target file, or memory in tools and tests.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kvd {

class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Up to max bytes into buffer; 0 at the end of the input.
    virtual size_t Read(uint8_t* buffer, size_t max) = 0;
};

class ByteSink {
public:
    virtual ~ByteSink() = default;
    virtual void Write(const uint8_t* data, size_t n) = 0;
};

// A source over bytes in memory.
class MemorySource : public ByteSource {
public:
    MemorySource(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    size_t Read(uint8_t* buffer, size_t max) override;

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

}  // namespace kvd
