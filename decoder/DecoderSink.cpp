#include "decoder/DecoderSink.h"

namespace kvd {

namespace {

void NoWrite(const uint8_t*, size_t) {}
bool LineClosed() { return false; }
void NoRow(int) {}
void NoRows(int, int) {}
void Nothing() {}
void NoBlit(int, int, bool) {}
void NoColour(int) {}
bool NoFif() { return false; }

constexpr DecoderSink NO_SINK = {NoWrite, LineClosed, NoRow, NoRows, Nothing, NoBlit, NoColour, Nothing,
                                 Nothing, Nothing, Nothing, NoColour, Nothing, NoFif};

DecoderSink g_sink = NO_SINK;

template <typename F>
void Fill(F& entry, F fallback)
{
    if (!entry) entry = fallback;
}

}  // namespace

const DecoderSink& Sink() { return g_sink; }

void SetDecoderSink(const DecoderSink& sink)
{
    g_sink = sink;
    Fill(g_sink.writeLine, NO_SINK.writeLine);
    Fill(g_sink.lineOpen, NO_SINK.lineOpen);
    Fill(g_sink.drawRow, NO_SINK.drawRow);
    Fill(g_sink.redrawRows, NO_SINK.redrawRows);
    Fill(g_sink.drawScreen, NO_SINK.drawScreen);
    Fill(g_sink.scrollBlit, NO_SINK.scrollBlit);
    Fill(g_sink.paintBackground, NO_SINK.paintBackground);
    Fill(g_sink.showCursor, NO_SINK.showCursor);
    Fill(g_sink.hideCursor, NO_SINK.hideCursor);
    Fill(g_sink.colourTableChanged, NO_SINK.colourTableChanged);
    Fill(g_sink.dclutChanged, NO_SINK.dclutChanged);
    Fill(g_sink.relayout, NO_SINK.relayout);
    Fill(g_sink.fifPageEnd, NO_SINK.fifPageEnd);
    Fill(g_sink.fifDownload, NO_SINK.fifDownload);
}

void ResetDecoderSink() { g_sink = NO_SINK; }

}  // namespace kvd
