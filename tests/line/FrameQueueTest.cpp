/*
 * Appends frames to a queue, walks them with an offset and compares the raw bytes, which fixes the
 * memory layout as well as the calls. The walk starts at offset 0 and ends at a header with length
 * zero.
 */
#include <gtest/gtest.h>

#include <vector>

#include "line/FrameQueue.h"

namespace kvd {
namespace {

TEST(FrameQueue, FramesAreLaidOutBackToBackAndEndAtLengthZero)
{
    FrameQueue q;
    const uint8_t a[] = {'A', 'B', 'C'};
    const uint8_t b[] = {0x1A, 0x00};
    ASSERT_TRUE(FrameQueueAppend(q, FRAME_OUTSIDE, a, 3));
    ASSERT_TRUE(FrameQueueAppend(q, FRAME_TRANSPARENT, b, 2));
    // A frame is an 8-byte header, the kind first and the length at offset 6, low byte first,
    // followed by the data. Here 8 + 3 and 8 + 2 give the fill of 21. The 8 zero bytes behind are
    // the end mark, which fill does not count.
    const std::vector<uint8_t> expected = {0x10, 0, 0, 0, 0,    0,    3, 0, 'A', 'B', 'C', 0x04, 0, 0, 0,
                                           0,    0, 2, 0, 0x1A, 0x00, 0, 0, 0,   0,   0,   0,    0, 0};
    EXPECT_EQ(std::vector<uint8_t>(q.area, q.area + expected.size()), expected);
    EXPECT_EQ(q.fill, 21);

    size_t offset = 0;
    Frame f{};
    ASSERT_TRUE(FrameQueueNext(q, offset, f));
    EXPECT_EQ(f.kind, FRAME_OUTSIDE);
    EXPECT_EQ(f.length, 3);
    ASSERT_TRUE(FrameQueueNext(q, offset, f));
    EXPECT_EQ(f.kind, FRAME_TRANSPARENT);
    EXPECT_EQ(f.data[0], 0x1A);
    EXPECT_FALSE(FrameQueueNext(q, offset, f));

    FrameQueueClear(q);
    offset = 0;
    EXPECT_FALSE(FrameQueueNext(q, offset, f));
    EXPECT_EQ(q.writePos, 0u);
}

TEST(FrameQueue, AFullQueueRefusesAndKeepsItsEndMark)
{
    FrameQueue q;
    std::vector<uint8_t> block(510, 'x');
    int frames = 0;
    while (FrameQueueAppend(q, FRAME_TEXT, block.data(), static_cast<uint16_t>(block.size()))) ++frames;
    // One header's room is set aside for the end mark, the rest is divided by the size of a whole
    // frame.
    EXPECT_EQ(frames, static_cast<int>((kFrameQueueSize - kFrameHeaderSize) / (kFrameHeaderSize + 510)));
    EXPECT_FALSE(FrameQueueAppend(q, FRAME_TEXT, block.data(), 0)) << "an empty frame would end the list";
    size_t offset = 0;
    Frame f{};
    int seen = 0;
    while (FrameQueueNext(q, offset, f)) ++seen;
    EXPECT_EQ(seen, frames);
}

}  // namespace
}  // namespace kvd
