// The telesoftware receiver over any blocks of any kinds: files appear only in
// the download folder (or the current one it falls back to), and never hold
// more bytes than the input brought.
#include <cstdint>

#include "common/platform/HeadlessPlatform.h"
#include "decoder/CeptParser.h"
#include "fuzz/FuzzPlatform.h"
#include "fuzz/telesoftware/DownloadSandbox.h"
#include "pages/TransferMode.h"
#include "settings/SystemSettings.h"
#include "telesoftware/TswReceiver.h"

namespace {

constexpr int kKinds[4] = {kvd::FRAME_OUTSIDE, kvd::FRAME_TEXT, kvd::FRAME_TRANSPARENT, kvd::FRAME_TRANSPARENT};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static kvd::HeadlessPlatform platform;
    static kvd::fuzz::DownloadSandbox sandbox;
    kvd::SetPlatform(&platform);
    kvd::Sys().tswPath = sandbox.Directory();
    kvd::ResetTswReceiver();
    kvd::g_transferMode = kvd::TRANSFER_NONE;
    // Each block: a byte with its kind and length, then its bytes.
    for (size_t at = 0; at < size;) {
        const uint8_t head = data[at++];
        const size_t length = std::min<size_t>(head >> 2, size - at);
        kvd::TswReceive(static_cast<uint16_t>(length), data + at, kKinds[head & 3]);
        at += length;
    }
    kvd::TswEndOfInput();
    kvd::ResetTswReceiver();
    platform.closedModeless.clear();
    kvd::fuzz::Require(sandbox.CheckAndEmpty() <= size, "more bytes written than received");
    kvd::fuzz::ForgetRecorded();
    return 0;
}
