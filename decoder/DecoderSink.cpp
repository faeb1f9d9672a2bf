#include "decoder/DecoderSink.h"

#include "decoder/Decoder.h"

namespace kvd {

namespace {

template <typename F>
void Fill(F& entry, F fallback)
{
    if (!entry) entry = fallback;
}

}  // namespace

const DecoderSink& Sink() { return ActiveDecoder().sink; }

void SetDecoderSink(const DecoderSink& sink)
{
    constexpr DecoderSink NO_SINK{};
    DecoderSink& s = ActiveDecoder().sink;
    s = sink;
    Fill(s.writeLine, NO_SINK.writeLine);
    Fill(s.lineOpen, NO_SINK.lineOpen);
    Fill(s.drawDamage, NO_SINK.drawDamage);
    Fill(s.drawScreen, NO_SINK.drawScreen);
    Fill(s.scrollBlit, NO_SINK.scrollBlit);
    Fill(s.paintBackground, NO_SINK.paintBackground);
    Fill(s.showCursor, NO_SINK.showCursor);
    Fill(s.hideCursor, NO_SINK.hideCursor);
    Fill(s.colourTableChanged, NO_SINK.colourTableChanged);
    Fill(s.dclutChanged, NO_SINK.dclutChanged);
    Fill(s.relayout, NO_SINK.relayout);
    Fill(s.fifPageEnd, NO_SINK.fifPageEnd);
    Fill(s.fifDownload, NO_SINK.fifDownload);
}

void ResetDecoderSink() { ActiveDecoder().sink = DecoderSink{}; }

}  // namespace kvd
