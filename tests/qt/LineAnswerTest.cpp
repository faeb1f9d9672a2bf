// kvd under Qt on a pseudo terminal whose far end is a link-layer sender of
// this test: text blocks with their CRC, one of them corrupted on the way,
// and a return channel as slow as 75 baud. The terminal answers each block as
// soon as its CRC is in, not at the next poll.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "decoder/CeptParser.h"
#include "decoder/Decoder.h"
#include "decoder/DecoderScreen.h"
#include "decoder/PageText.h"
#include "line/LineOpen.h"
#include "line/LinePort.h"
#include "line/PortAccess.h"
#include "tests/qt/OnlineFixture.h"

#include <QEventLoop>
#include <QTimer>

namespace kvd {
namespace {

using Clock = std::chrono::steady_clock;
constexpr uint8_t STX_ = 0x02, ETX_ = 0x03, EOT_ = 0x04, DLE_ = 0x10, NAK_ = 0x15, ETB_ = 0x17;
// One answer byte at 75 baud, ten bits with start and stop bit.
constexpr auto kReturnByteTime = std::chrono::microseconds(10'000'000 / 75);

// CRC-16 as the link protocol defines it: reflected 0xA001, starting at 0.
uint16_t Crc(const std::string& bytes)
{
    uint16_t crc = 0;
    for (unsigned char b : bytes)
        for (int bit = 0; bit < 8; ++bit, b >>= 1) crc = ((b ^ crc) & 1) ? (crc >> 1) ^ 0xA001 : crc >> 1;
    return crc;
}

struct LoggedByte {
    Clock::time_point at;
    bool toTerminal;
    uint8_t byte;
};

// Sends a page in text blocks, waiting for each block's answer before the
// next: NAK is followed by EOT and the block again, whose positive answer
// then starts the alternation anew.
class BlockSender {
public:
    explicit BlockSender(int fd) : fd_(fd) {}

    void Send(const std::string& page, size_t blockSize, size_t corruptedBlock)
    {
        char expected = '1';
        bool corrupting = true;
        for (size_t start = 0, index = 0; start < page.size(); ++index) {
            const bool last = start + blockSize >= page.size();
            const std::string body = page.substr(start, blockSize) + char(last ? ETX_ : ETB_);
            uint16_t crc = Crc(body);
            if (index == corruptedBlock && corrupting) crc ^= 0x0101;
            Write(std::string(1, char(STX_)) + body + char(crc & 0xFF) + char(crc >> 8));
            blockEnds.push_back(log.size());
            const std::string answer = ReadAnswer();
            answers.push_back(answer);
            if (answer == std::string(1, char(NAK_)) && corrupting) {
                corrupting = false;
                --index;
                Write(std::string(1, char(EOT_)));
                expected = '1';
                continue;
            }
            if (answer != std::string{char(DLE_), expected}) return;
            expected = expected == '1' ? '0' : '1';
            start += blockSize;
        }
        complete = true;
    }

    std::vector<LoggedByte> log;
    std::vector<size_t> blockEnds;  // log index just past each block's CRC
    std::vector<std::string> answers;
    std::atomic<bool> complete{false};

private:
    void Write(const std::string& bytes)
    {
        for (unsigned char b : bytes) {
            while (write(fd_, &b, 1) != 1) std::this_thread::yield();
            log.push_back({Clock::now(), true, b});
        }
    }
    // One answer: a single byte, or DLE and its acknowledgement character.
    // Each byte reaches the sender a 75-baud byte time after it was written.
    std::string ReadAnswer()
    {
        std::string answer;
        while (answer.empty() || (answer.size() == 1 && answer[0] == char(DLE_))) {
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, 10000) != 1) return answer;
            uint8_t b = 0;
            if (read(fd_, &b, 1) != 1) return answer;
            log.push_back({Clock::now(), false, b});
            answer += char(b);
        }
        std::this_thread::sleep_for(kReturnByteTime * static_cast<int>(answer.size()));
        return answer;
    }
    int fd_;
};

struct LineAnswer : OnlineFixture {
    // Runs the event loop as the program's own loop does, sleeping only in
    // it, until done holds; false after the time-out.
    static bool RunLoopUntil(const std::function<bool()>& done, int timeoutMs)
    {
        QEventLoop loop;
        QTimer check;
        QObject::connect(&check, &QTimer::timeout, [&] {
            if (done()) loop.quit();
        });
        check.start(10);
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        loop.exec();
        return done();
    }
};

TEST_F(LineAnswer, EveryBlockIsAnsweredBeforeTheNextOneAndTheWholePageArrives)
{
    std::ifstream in(KVD_PAGES_DIR "/amiga-1989/20000a", std::ios::binary);
    const std::string page{std::istreambuf_iterator<char>(in), {}};
    ASSERT_GT(page.size(), 1000u);
    ASSERT_EQ(page.find_first_of(std::string("\0\1\2\3\4\5\6\7\x15\x16", 10)), std::string::npos)
        << "a text block carries none of the link's control characters";

    int master = -1, slave = -1;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    UseAccess(ttyname(slave));
    ASSERT_GE(LinePortLoad("Simulator"), 0);
    ASSERT_EQ(ComInit(), 0);
    const int port = static_cast<int>(Line().access.portHandle);
    ASSERT_TRUE(RunUntil([&] { return plat->Watching(port); })) << "the poll watches the open port";

    BlockSender sender(master);
    std::atomic<bool> done{false};
    std::thread far([&] {
        sender.Send(page, 200, 2);
        done = true;
    });
    const bool finished = RunLoopUntil([&] { return done.load(); }, 60000);
    far.join();
    ASSERT_TRUE(finished);
    ASSERT_TRUE(sender.complete) << "answers: " << sender.answers.size();
    EXPECT_EQ(std::count(sender.answers.begin(), sender.answers.end(), std::string(1, char(NAK_))), 1);
    Decoder direct;
    std::string expectedText, shownText;
    {
        UsingDecoder d(direct);
        InitDecoder();
        DecoderFeed(direct, reinterpret_cast<const uint8_t*>(page.data()), page.size(), 1);
        expectedText = WholePageText();
    }
    RunUntil(
        [&] {
            UsingDecoder d(TheDecoder());
            shownText = WholePageText();
            return shownText == expectedText;
        },
        5000);
    EXPECT_EQ(shownText, expectedText) << "the page as the terminal shows it";

    // The first answer byte of each block comes after the block's CRC and
    // before anything else the sender writes; its delay is reported.
    std::vector<double> latencies;
    for (size_t end : sender.blockEnds) {
        ASSERT_LT(end, sender.log.size());
        ASSERT_FALSE(sender.log[end].toTerminal) << "the answer precedes the next block";
        latencies.push_back(
            std::chrono::duration<double, std::milli>(sender.log[end].at - sender.log[end - 1].at).count());
    }
    for (double l : latencies) std::printf("%.2f ", l);
    std::sort(latencies.begin(), latencies.end());
    const std::string figure = "median " + std::to_string(latencies[latencies.size() / 2]) + " ms, max " +
                               std::to_string(latencies.back()) + " ms over " + std::to_string(latencies.size()) +
                               " blocks";
    RecordProperty("answer_latency", figure);
    std::printf("answer latency after the CRC: %s\n", figure.c_str());

    PortClose();
    Line().access.portHandle = 0;
    EXPECT_FALSE(plat->Watching(port)) << "the watch ends before the port closes";
    close(slave);
    close(master);
}

}  // namespace
}  // namespace kvd
