// ANSI streams give the same page whether they come whole, byte by byte, or
// cut in two at any position.
#include "tests/ansi/AnsiTestSupport.h"

#include <algorithm>

#include "decoder/AnsiMode.h"

namespace kvd {
namespace {

struct Outcome {
    std::vector<uint8_t> image;
    bool ansiMode;
    std::vector<std::pair<int, intptr_t>> events;
};

struct AnsiChunking : DecoderTest {
    // Decodes the stream from a fresh page, a chunk ending before each cut.
    Outcome Decode(const std::vector<uint8_t>& stream, const std::vector<size_t>& cuts)
    {
        FreshDecoder();
        plat.queue_.clear();
        size_t start = 0;
        for (size_t cut : cuts) {
            DecoderFeed(ActiveDecoder(), stream.data() + start, cut - start, FRAME_OUTSIDE);
            start = cut;
        }
        DecoderFeed(ActiveDecoder(), stream.data() + start, stream.size() - start, FRAME_OUTSIDE);
        return {ImageCopy(), InAnsiMode(), Events()};
    }

    // "" when the outcome matches the whole stream's, else what differed.
    static std::string Differs(const Outcome& whole, const Outcome& split)
    {
        if (whole.ansiMode != split.ansiMode) return "ANSI mode";
        if (whole.events != split.events) return "events";
        const auto diff = std::mismatch(whole.image.begin(), whole.image.end(), split.image.begin());
        if (diff.first != whole.image.end()) return "image offset " + std::to_string(diff.first - whole.image.begin());
        return "";
    }
};

std::vector<std::vector<uint8_t>> Streams()
{
    return {
        // Entering from a CEPT page, movements, private modes, renditions, text.
        Bytes({{0x1F, 0x2F, 0x41},  Str("CEPT"),   Csi("3;5H"),   Str("x"),  Csi("2J"),   Str("Hallo"), Csi("5;10H"),
               Csi("31;44;4m"),     Str("[\\]~@"), Csi("?25h"),   Csi("C"),  Csi("?25l"), {0x9B},       Str("[3A"),
               Csi("65566;1;;37m"), Str("y"),      Csi("?12;5H"), Csi("7m"), Str("z"),    Csi("20B"),   Csi("99C")}),
        // Erasing, lines and scrolling.
        Bytes({Csi("2J"),       Csi("1;1H"),     Str("ABCDEFGH"),
               Csi("2;1H"),     Str("ABCDEFGH"), Csi("3;1H"),
               Str("ABCDEFGH"), Csi("2;4H"),     Csi("44m"),
               Csi("1J"),       Csi("L"),        Csi("M"),
               Csi("3;3H"),     Csi("1K"),       Csi("0K"),
               Csi("2K"),       Csi("24;70H"),   Str("line drawing \xC9\xCD\xBB and a wrap"),
               Csi("J"),        Csi("0;0H"),     Csi("5e"),
               Csi("2E"),       Csi("F"),        Csi("7a"),
               Csi("3D"),       Csi("4d"),       Csi("00000000012;000005f")}),
    };
}

TEST_F(AnsiChunking, EveryCutGivesTheSamePage)
{
    for (const std::vector<uint8_t>& stream : Streams()) {
        const Outcome whole = Decode(stream, {});
        std::vector<size_t> everyByte;
        for (size_t at = 1; at < stream.size(); ++at) everyByte.push_back(at);
        EXPECT_EQ(Differs(whole, Decode(stream, everyByte)), "") << "byte by byte";
        for (size_t at = 1; at < stream.size(); ++at)
            EXPECT_EQ(Differs(whole, Decode(stream, {at})), "") << "cut at " << at;
    }
}

}  // namespace
}  // namespace kvd
