// Decoder pictures from outside: whatever the file holds, loading it, drawing the page, reading
// its text and feeding the interpreter afterwards stay inside the page model.
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "common/platform/HeadlessPlatform.h"
#include "decoder/CeptParser.h"
#include "decoder/Decoder.h"
#include "decoder/DecoderScreen.h"
#include "decoder/DecoderSink.h"
#include "decoder/PageText.h"
#include "decoder/render/DecoderPicture.h"
#include "decoder/render/OffscreenRenderer.h"
#include "decoder/render/PageRenderer.h"

namespace {

kvd::HeadlessPlatform g_platform;
kvd::OffscreenRenderer g_renderer;

void LayOut(int columns) { kvd::SetPageLayout(columns == 80 ? 960 : 480, 480, 25); }

bool Start() {
    kvd::SetPlatform(&g_platform);
    if (kvd::OpenOffscreenRenderer(KVD_FUZZ_PROGRAM_DIR, g_renderer) != 0) std::abort();
    kvd::DecoderSink sink = kvd::Sink();
    sink.relayout = LayOut;
    kvd::SetDecoderSink(sink);
    return true;
}

const std::string& PicturePath() {
    static const std::string path = "/tmp/kvd_fuzz_picture_" + std::to_string(getpid()) + ".DEC";
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool started = Start();
    (void)started;
    kvd::InitDecoder();
    LayOut(40);
    FILE* file = std::fopen(PicturePath().c_str(), "wb");
    if (!file) return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    if (kvd::DEC_LoadDecScreen(PicturePath())) {
        kvd::DEC_DrawScreen();
        kvd::ShowCursor();
        kvd::WholePageText();
        static const uint8_t more[] = {0x1b, 0x22, 0x41, 0x8f, 'A', 0x0a, 0x9d, 'B', 0x1f, 0x23, 0x21, 0x30, 0x7f};
        kvd::DecoderFeed(kvd::TheDecoder(), more, sizeof more, kvd::FRAME_OUTSIDE);
        kvd::RedrawRows(0, kvd::LastRow());
    }
    g_platform.queue_.clear();
    return 0;
}
