// LZHUF decoding two ways: any input as compressed data with the size its
// first three bytes give (the output never passes that size), and the input
// compressed by the service's encoder, which must come back unchanged.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "telesoftware/LzhufDecoder.h"
#include "tools/simulator/LzhufEncoder.h"

namespace {

class StringSink : public kvd::ByteSink {
public:
    void Write(const uint8_t* data, size_t n) override { text.append(reinterpret_cast<const char*>(data), n); }
    std::string text;
};

void Require(bool condition)
{
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3) return 0;
    const uint32_t announced = (data[0] << 16 | data[1] << 8 | data[2]) & 0x3FFFFF;
    kvd::MemorySource raw(data + 3, size - 3);
    StringSink any;
    const kvd::LzhufResult r = kvd::LzhufDecode(raw, announced, any);
    Require(r.written == any.text.size() && r.written <= announced);
    Require(r.written == announced || r.inputEnded);

    const std::string original(reinterpret_cast<const char*>(data), size);
    const std::string packed = kvd::LzhufEncode(original);
    kvd::MemorySource source(reinterpret_cast<const uint8_t*>(packed.data()), packed.size());
    StringSink back;
    kvd::LzhufDecode(source, static_cast<uint32_t>(size), back);
    Require(back.text == original);
    return 0;
}
