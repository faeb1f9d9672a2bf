// The protocol recorder under test: a headless platform, a fresh page model,
// a folder of its own for protocol files, and download receivers that keep
// every block they are handed.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/platform/HeadlessPlatform.h"

namespace kvd {

using Bytes = std::vector<uint8_t>;

struct Delivered {
    int kind;  // -1 for the FIF receiver, which is not told the kind
    Bytes data;
};

struct ReceiverLog {
    std::vector<Delivered> telesoftware;
    std::vector<Delivered> fif;
    void (*onTelesoftware)() = nullptr;  // runs inside the telesoftware receiver
};

ReceiverLog& Received();

Bytes Str(const std::string& text);
Bytes Join(std::initializer_list<Bytes> parts);
// The program's decoder made anew and initialised as at start-up.
void FreshDecoder();

// One protocol record, written out by hand: kind and length little-endian.
Bytes RecordBytes(uint16_t kind, const Bytes& data);

// The line as the dispatcher sees it: open or closed.
void SetLineOpen(bool open);
// Queues one frame as the link layer would; false when it did not fit.
bool QueueFrame(int kind, const Bytes& data);
size_t QueuedBytes();
// The queue as the dispatcher leaves it: empty, zero-filled, written from its start.
bool QueueDrained();

struct PagesTest : ::testing::Test {
    HeadlessPlatform plat;
    std::string dir;

    void SetUp() override;
    void TearDown() override;

    std::string Path(const std::string& name) const { return dir + "/" + name; }
    std::string WriteFile(const std::string& name, const Bytes& bytes) const;
    Bytes ReadFile(const std::string& name) const;

    // How many DEC_MSG_PROTCONTINUE events wait in the queue.
    int ContinuesPosted() const;
    // Messages waiting for a target, with their message numbers.
    std::vector<uint32_t> PostedTo(int target) const;
};

}  // namespace kvd
