// The line object on one end of a socket pair, the headless platform, and the
// application status kept by the test: what the line sends is read from the
// other end, what the service sends is written into it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/platform/HeadlessPlatform.h"
#include "line/LinePort.h"

namespace kvd::test {

// The status the hooks keep, and every status event in order.
struct FakeStatus {
    int state = 2;
    std::vector<int> events;
    std::vector<std::string> startFiles;
    int dispatches = 0;
    int hangUpRequests = 0;
    std::vector<int> statusMessages;
};
FakeStatus& Status();
void InstallFakeHooks();

// Frames left in the queue as (kind, data).
struct SeenFrame {
    int kind;
    std::string data;
    bool operator==(const SeenFrame&) const = default;
};
std::vector<SeenFrame> TakeFrames();

class LineFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The service sends bytes; the terminal runs one receive step.
    int Receive(const std::string& bytes);
    // What the terminal has written since the last call.
    std::string Sent();
    // The codes of the decoder events posted, in order; clears the queue.
    std::vector<int> TakeDecoderEvents();
    // How often the line asked the shell to hang up since the last call.
    int TakeHangUpRequests();
    // Loads the access again, as every dial does, keeping the open socket.
    void Reload();
    // An access in the table, loaded into the line object, with the port open.
    ZugangRecord& Access() { return Line().access; }

    HeadlessPlatform platform;
    int peer = -1;
};

}  // namespace kvd::test
