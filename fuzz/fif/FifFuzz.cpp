// The FIF receiver over any blocks with page ends among them: the files stay
// in the download folder, and what the decoders make of a file stays within
// what its compression can give.
#include <cstdint>

#include "common/platform/HeadlessPlatform.h"
#include "fuzz/FuzzPlatform.h"
#include "fuzz/telesoftware/DownloadSandbox.h"
#include "pages/TransferMode.h"
#include "settings/SystemSettings.h"
#include "telesoftware/FifReceiver.h"

namespace {

// RPT turns three bytes into 224 at most, LZHUF ten bits into 60 bytes.
constexpr uint64_t kMostPerByte = 80;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static kvd::HeadlessPlatform platform;
    static kvd::fuzz::DownloadSandbox sandbox;
    kvd::SetPlatform(&platform);
    kvd::Sys().fifPath = sandbox.Directory();
    kvd::ResetFifReceiver();
    kvd::g_transferMode = kvd::TRANSFER_NONE;
    // Each block: a byte with its length (a length of 0 is a page end), then its bytes.
    for (size_t at = 0; at < size;) {
        const size_t length = std::min<size_t>(data[at], size - at - 1);
        ++at;
        if (length == 0) {
            kvd::FifAcknowledge();
            continue;
        }
        kvd::FifReceive(static_cast<uint16_t>(length), data + at);
        at += length;
    }
    kvd::ResetFifReceiver();
    platform.closedModeless.clear();
    kvd::fuzz::Require(sandbox.CheckAndEmpty() <= kMostPerByte * size + 64, "a file out of all measure");
    kvd::fuzz::ForgetRecorded();
    return 0;
}
