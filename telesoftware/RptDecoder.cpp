/*
 * Expands a run-length stream in one pass. RptDecode reads small pieces and feeds each byte to a
 * state machine whose state and pending byte outlive a piece, so a unit may straddle two reads.
 * Decoded bytes gather in Output, whose destructor hands the remainder to the sink on either way
 * out, the format error included.
 */
#include "telesoftware/RptDecoder.h"

namespace kvd {

namespace {

constexpr uint8_t kMarker = 0x12;
constexpr int kRepeatBias = 31;
constexpr size_t kChunk = 100;  // the input is read in pieces of this size

// Where the decoder stands inside a unit.
enum class RptState {
    UnitStart,
    HaveByte,            // X seen
    ByteMarker,          // X 0x12 seen
    Marker,              // 0x12 at the start of a unit
    MarkerMarker,        // 0x12 0x12 seen
    MarkerMarkerMarker,  // 0x12 0x12 0x12 seen
};

class Output {
public:
    explicit Output(ByteSink& sink) : sink_(sink) {}
    ~Output() { Flush(); }
    // A count of zero or less writes nothing, which is what a K of 31 or below comes to.
    void Put(uint8_t b, int count = 1)
    {
        while (count-- > 0) {
            if (fill_ == sizeof buffer_) Flush();
            buffer_[fill_++] = b;
        }
    }
    void Flush()
    {
        if (fill_) sink_.Write(buffer_, fill_);
        fill_ = 0;
    }

private:
    ByteSink& sink_;
    uint8_t buffer_[4096];
    size_t fill_ = 0;
};

}  // namespace

RptResult RptDecode(ByteSource& in, ByteSink& sink)
{
    Output out(sink);
    RptState state = RptState::UnitStart;
    uint8_t pending = 0;
    uint8_t chunk[kChunk];
    for (size_t got; (got = in.Read(chunk, kChunk)) > 0;) {
        for (size_t i = 0; i < got; ++i) {
            const uint8_t b = chunk[i];
            switch (state) {
            case RptState::UnitStart:
                if (b == kMarker) {
                    state = RptState::Marker;
                } else {
                    pending = b;
                    state = RptState::HaveByte;
                }
                break;
            case RptState::HaveByte:
                if (b == kMarker) {
                    state = RptState::ByteMarker;
                } else {
                    // The held byte had no marker behind it, so it is a literal; b is held in
                    // turn, since a marker may still follow it.
                    out.Put(pending);
                    pending = b;
                }
                break;
            case RptState::ByteMarker:
                if (b == kMarker) {
                    // In X 0x12 0x12 the X is a literal and both markers already belong to the
                    // next unit, so the state is the one after two markers.
                    out.Put(pending);
                    state = RptState::MarkerMarker;
                } else {
                    // For example 0x41 0x12 0x24 gives 36 - 31 = 5 times 0x41.
                    out.Put(pending, b - kRepeatBias);
                    state = RptState::UnitStart;
                }
                break;
            case RptState::Marker:
                if (b != kMarker) return RptResult::FormatError;
                state = RptState::MarkerMarker;
                break;
            case RptState::MarkerMarker:
                if (b == kMarker) {
                    state = RptState::MarkerMarkerMarker;
                } else {
                    // Z is not used up by the single 0x12: it becomes the X of the next unit, so
                    // 0x12 0x12 0x41 0x12 0x22 gives one 0x12 and three times 0x41.
                    out.Put(kMarker);
                    pending = b;
                    state = RptState::HaveByte;
                }
                break;
            case RptState::MarkerMarkerMarker:
                out.Put(kMarker, b - kRepeatBias);
                state = RptState::UnitStart;
                break;
            }
        }
    }
    // A unit cut off after its marker is dropped.
    if (state == RptState::HaveByte) out.Put(pending);
    return RptResult::Complete;
}

}  // namespace kvd
