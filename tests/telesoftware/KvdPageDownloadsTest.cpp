// kvd-page --downloads pulls the files out of a CEPT stream and out of a
// recorded protocol, record by record with their kinds, and tells of each.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "pages/ProtocolFile.h"
#include "tests/telesoftware/DownloadFixture.h"
#include "tools/simulator/ServiceDownloads.h"

namespace kvd {
namespace {

// Serves a file of 2000 patterned bytes from "in" and expects the tool's results in "out". SetUp
// makes only "in": the tests that want files create "out" themselves, and the refusal test depends
// on its absence.
struct KvdPageDownloads : DownloadTest {
    std::string content;
    SimOptions options;

    void SetUp() override
    {
        DownloadTest::SetUp();
        for (int i = 0; i < 2000; ++i) content += static_cast<char>((i * 13) ^ (i >> 3));
        std::filesystem::create_directories(Path("in"));
        options.downloadFile = Path("in/PROG.BIN");
        std::ofstream(options.downloadFile, std::ios::binary) << content;
    }
    // The bytes of a download as the line delivers them: transparent pieces as kind 4, text as kind 1.
    void AppendRecords(const std::string& protocol, int page)
    {
        for (const DownloadStep& step : PrepareDownload(page, options).steps)
            for (const ServiceOutput& piece : step)
                for (size_t at = 0; at < piece.bytes.size(); at += 256) {
                    // Pieces are cut to at most 256 bytes a record, and each part keeps the kind
                    // of its piece: 600 bytes become records of 256, 256 and 88.
                    const std::string part = piece.bytes.substr(at, 256);
                    AppendProtocolRecord(protocol, piece.transparent ? 4 : 1,
                                         reinterpret_cast<const uint8_t*>(part.data()),
                                         static_cast<uint16_t>(part.size()));
                }
    }
    // The command goes through a shell, and standard output alone is captured. The status is the
    // raw wait status from pclose, not an exit code, so tests should compare it with zero and
    // nothing else.
    std::string Run(const std::string& arguments, int& status)
    {
        const std::string command = std::string(KVD_PAGE_BINARY) + " --downloads " + dir + "out " + arguments;
        FILE* p = popen(command.c_str(), "r");
        std::string out;
        char buffer[512];
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, p)) > 0;) out.append(buffer, n);
        status = pclose(p);
        return out;
    }
    std::string Out(const std::string& name)
    {
        std::ifstream in(Path("out/" + name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(KvdPageDownloads, FilesComeOutOfAStreamAndOfAProtocol)
{
    std::filesystem::create_directories(Path("out"));
    std::string stream;
    // Joining the pieces drops their kinds, so the tool has to follow this download from the bytes
    // alone, while the protocol below keeps a kind for each record.
    for (const DownloadStep& step : PrepareDownload(61, options).steps)
        for (const ServiceOutput& piece : step) stream += piece.bytes;
    std::ofstream(Path("in/tsw.cept"), std::ios::binary) << stream;
    const std::string protocol = Path("in/sitzung.PRO");
    ASSERT_TRUE(CreateProtocolFile(protocol));
    AppendRecords(protocol, 62);
    AppendRecords(protocol, 66);
    AppendRecords(protocol, 65);

    int status = 0;
    // Four downloads of the same name come in the order given: page 61 from the stream, then 62,
    // 66 and 65 from the protocol. The first two are told as complete, the last two with a
    // matching checksum. Each new file pushes the one before it aside, which leaves PROG.BIN and
    // the numbers 000 to 002.
    const std::string out = Run(Path("in/tsw.cept") + " " + protocol, status);
    EXPECT_EQ(status, 0) << out;
    const std::string size = std::to_string(content.size());
    EXPECT_EQ(out, dir + "out/PROG.BIN: " + size + " Bytes, vollständig\n" + dir + "out/PROG.BIN: " + size +
                       " Bytes, vollständig\n" + dir + "out/PROG.BIN: " + size + " Bytes, Prüfsumme stimmt\n" + dir +
                       "out/PROG.BIN: " + size + " Bytes, Prüfsumme stimmt\n");
    for (const char* name : {"PROG.BIN", "PROG.000", "PROG.001", "PROG.002"}) EXPECT_TRUE(Out(name) == content) << name;
}

// Just the first piece of page 63 is recorded, so the input stops in mid-transfer. The data is
// then still under its working name temp.dat, and the line tells 512 bytes received against 2000
// announced. An unfinished download does not count as a failure of the tool: the status stays 0.
TEST_F(KvdPageDownloads, AnUnfinishedTransferIsToldAsItStands)
{
    std::filesystem::create_directories(Path("out"));
    const std::string protocol = Path("in/halb.pro");
    ASSERT_TRUE(CreateProtocolFile(protocol));
    const PreparedDownload d = PrepareDownload(63, options);
    const std::string& first = d.steps[0][0].bytes;
    AppendProtocolRecord(protocol, 4, reinterpret_cast<const uint8_t*>(first.data()),
                         static_cast<uint16_t>(first.size()));
    int status = 0;
    const std::string out = Run(protocol, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(out, dir + "out/temp.dat: 512 Bytes, unvollständig, angekündigt " + std::to_string(content.size()) +
                       " Bytes\n");
}

// Run names "out", which was not created here, so the tool must fail instead of making the folder.
TEST_F(KvdPageDownloads, AMissingFolderIsRefused)
{
    int status = 0;
    Run(Path("in/PROG.BIN"), status);
    EXPECT_NE(status, 0);
}

}  // namespace
}  // namespace kvd
