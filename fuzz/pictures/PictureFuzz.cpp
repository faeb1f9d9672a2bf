// Decoder pictures from outside: whatever the file holds, loading it, drawing the page, reading
// its text and feeding the interpreter afterwards stay inside the page model.
#include <unistd.h>
#include <cstdint>
#include <cstdio>
#include <string>

#include "common/platform/HeadlessPlatform.h"
#include "decoder/CeptParser.h"
#include "decoder/Decoder.h"
#include "decoder/DecoderScreen.h"
#include "decoder/DecoderSink.h"
#include "decoder/PageText.h"
#include "decoder/render/DecoderPicture.h"
#include "decoder/render/OffscreenRenderer.h"
#include "decoder/render/PageRenderer.h"
#include "fuzz/FuzzFolder.h"

namespace {

kvd::HeadlessPlatform g_platform;
kvd::OffscreenRenderer g_renderer;

// The smallest layout of each width keeps a whole-page draw cheap; a layout is
// made anew only when the format asks for another width.
void LayOut(int columns)
{
    static int laidOut = 0;
    if (columns == laidOut) return;
    laidOut = columns;
    kvd::SetPageLayout(columns == 80 ? 480 : 240, 240, 7);
}

bool Start()
{
    kvd::SetPlatform(&g_platform);
    if (kvd::OpenOffscreenRenderer(KVD_FUZZ_PROGRAM_DIR, g_renderer) != 0) std::abort();
    kvd::SetDecoderLayout({.relayout = LayOut});
    return true;
}

const std::string& PicturePath()
{
    static const std::string path = kvd::fuzz::FuzzFile("picture.DEC");
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool started = Start();
    (void)started;
    kvd::InitDecoder();
    LayOut(40);
    FILE* file = std::fopen(PicturePath().c_str(), "wb");
    if (!file) return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    if (kvd::DEC_LoadDecScreen(PicturePath())) {
        kvd::DEC_DrawScreen(kvd::TheDecoder());
        kvd::ShowCursor();
        kvd::WholePageText();
        static const uint8_t more[] = {0x1b, 0x22, 0x41, 0x8f, 'A', 0x0a, 0x9d, 'B', 0x1f, 0x23, 0x21, 0x30, 0x7f};
        // The renderer draws what the bytes change as they are read.
        kvd::DecoderFeed(kvd::TheDecoder(), more, sizeof more, kvd::FRAME_OUTSIDE);
    }
    g_platform.queue_.clear();
    return 0;
}
