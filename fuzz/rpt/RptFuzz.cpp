// RPT decoding of any input: the output never outgrows the runs the input can
// hold, a marker count of 255 giving 224 bytes for three.
#include <cstdint>
#include <cstdlib>

#include "telesoftware/RptDecoder.h"

namespace {

class CountingSink : public kvd::ByteSink {
public:
    void Write(const uint8_t*, size_t n) override { bytes += n; }
    size_t bytes = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kvd::MemorySource source(data, size);
    CountingSink sink;
    kvd::RptDecode(source, sink);
    if (sink.bytes > 75 * size + 1) std::abort();
    return 0;
}
