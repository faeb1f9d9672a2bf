// A recording survives the process being killed: the file holds every frame
// recorded before the kill, each record whole, and plays.
#include "tests/pages/PagesTestSupport.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "decoder/CeptParser.h"
#include "pages/ProtocolCommand.h"
#include "pages/ProtocolFile.h"
#include "pages/ProtocolRecorder.h"
#include "pages/ReceivedBlocks.h"

namespace kvd {
namespace {

using CrashRecording = PagesTest;

// Records of 64 bytes: a frame's data carries its number and letters derived
// from it, so that order, completeness and content can all be checked. (A
// record this size never straddles a page of the page cache, the only place
// where the kernel may cut a write short when the process is killed.)
constexpr size_t kFrameData = 60;
constexpr int kKinds[] = {FRAME_OUTSIDE, FRAME_TEXT, FRAME_TRANSPARENT};

Bytes FrameData(uint32_t n)
{
    char number[16];
    std::snprintf(number, sizeof number, "%010u", n);
    Bytes data = Str(number);
    while (data.size() < kFrameData) data.push_back(uint8_t('A' + (n + data.size()) % 26));
    return data;
}

// The child: records frames through the dispatcher until it is killed,
// telling the parent after each dispatch how many frames are on disk.
[[noreturn]] void RecordUntilKilled(const std::string& name, int reportFd)
{
    SetLineOpen(true);
    if (ProtocolCommand(PROT_RECORD, name) != PROT_OK) _exit(2);
    HeadlessPlatform& plat = static_cast<HeadlessPlatform&>(Plat());
    for (uint32_t n = 0;;) {
        for (int i = 0; i < 3; ++i, ++n) {
            if (!QueueFrame(kKinds[n % 3], FrameData(n))) _exit(4);
        }
        DispatchReceivedBlocks();
        if (write(reportFd, &n, sizeof n) != ssize_t(sizeof n)) _exit(3);
        plat.queue_.clear();
        plat.dispatched.clear();
    }
}

TEST_F(CrashRecording, KilledWhileRecordingLeavesOnlyWholeRecordsThatPlay)
{
    const std::string name = Path("absturz.PRO");
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(report[0]);
        RecordUntilKilled(name, report[1]);
    }
    close(report[1]);
    uint32_t recorded = 0;
    while (recorded < 3000 && read(report[0], &recorded, sizeof recorded) == ssize_t(sizeof recorded)) {}
    ASSERT_GE(recorded, 3000u) << "the recording child ended by itself";
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    for (uint32_t n; read(report[0], &n, sizeof n) == ssize_t(sizeof n);) recorded = n;
    close(report[0]);

    const Bytes file = ReadFile(name);
    ASSERT_EQ(file.size() % (kRecordHeaderSize + kFrameData), 0u) << "a record was cut";
    const uint32_t records = uint32_t(file.size() / (kRecordHeaderSize + kFrameData));
    EXPECT_GE(records, recorded);
    for (uint32_t n = 0; n < records; ++n) {
        const uint8_t* record = file.data() + n * (kRecordHeaderSize + kFrameData);
        ASSERT_EQ(Bytes(record, record + kRecordHeaderSize + kFrameData), RecordBytes(kKinds[n % 3], FrameData(n)))
            << "record " << n;
    }

    Received() = ReceiverLog{};
    int result = ProtocolCommand(PROT_PLAY, name);
    while (result == PROT_OK) result = ProtocolCommand(PROT_CONTINUE, "");
    EXPECT_EQ(result, PROT_ENDED);
    ASSERT_EQ(Received().telesoftware.size(), records);
    EXPECT_EQ(Received().telesoftware.back().data, FrameData(records - 1));
}

}  // namespace
}  // namespace kvd
