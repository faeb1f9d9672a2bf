// A decoder under test: a decoder of its own, in use while the test runs, a
// headless platform that keeps the posted events, and a sink that records what
// the interpreter asked for.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/platform/HeadlessPlatform.h"
#include "decoder/CeptParser.h"
#include "decoder/Decoder.h"
#include "decoder/DecoderScreen.h"
#include "decoder/DecoderWork.h"

namespace kvd {

struct SinkLog {
    bool lineOpen = false;
    std::vector<uint8_t> sent;
    std::vector<int> relayouts;  // columns asked for
    int screenDraws = 0;
    std::vector<int> backgrounds;
    int colourTables = 0;
    int dcluts = 0;
    std::vector<int> blits;  // +top for up, -top - 1 for down
    int fifPageEnds = 0;
    bool fifDownload = false;
};

SinkLog& Log();

// Makes the decoder in use anew, as after a later initialisation; its sink stays.
void FreshDecoder();

struct DecoderTest : ::testing::Test {
    HeadlessPlatform plat;
    Decoder decoder;
    UsingDecoder inUse{decoder};
    void SetUp() override;
    void TearDown() override;

    // Feeds bytes as one chunk of bytes outside any block.
    void Feed(const std::vector<uint8_t>& bytes, int kind = FRAME_OUTSIDE);
    // The event codes posted so far, with their second parameters.
    std::vector<std::pair<int, intptr_t>> Events() const;
};

// A byte stream written as a list of bytes and strings.
std::vector<uint8_t> Bytes(std::initializer_list<std::vector<uint8_t>> parts);
std::vector<uint8_t> Str(const std::string& text);

// The page model's image (the changed marks, which depend on where the chunks of a stream ended,
// are kept apart from it).
std::vector<uint8_t> ImageCopy();
std::vector<uint8_t> ReadFileBytes(const std::string& path);

}  // namespace kvd
