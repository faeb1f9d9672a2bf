// kvd under Qt fetches every kind of download from the service simulator:
// the transfer dialog shows the progress, the files land in the download
// directory, "Abbruch" ends a transfer with the line still usable, and a
// recorded download comes out of the protocol again when it is played.
#include <QDialog>
#include <QPushButton>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/core/StatusLine.h"
#include "pages/OpenByExtension.h"
#include "pages/ProtocolCommand.h"
#include "pages/ProtocolRecorder.h"
#include "pages/TransferMode.h"
#include "telesoftware/FifReceiver.h"
#include "telesoftware/TransferWindow.h"
#include "telesoftware/TswReceiver.h"
#include "tests/qt/OnlineFixture.h"
#include "tests/simulator/SimHarness.h"

namespace kvd {
namespace {

namespace fs = std::filesystem;

// Runs the simulator with a known file, logs in, requests download pages and compares what lands
// in the download directory with the original bytes. LogIn comes first; Fetch then takes one page
// and removes the file again, because the downloads arrive under the same name. FetchEveryKind and
// ProgressAndAbbruch are shared by the modem and the TCP test, so both kinds of line go through
// the same sequence. The last test splits telesoftware into parts, records it and plays the
// recording back after hanging up.
constexpr const char* kName = "DATEI.BIN";
// Handed to the simulator as --fif-block and used again for the expected counts, so both sides
// agree on the size.
constexpr int kFifBlock = 1024;

struct Downloads : OnlineFixture {
    std::string content;
    std::string source;  // the file the simulator sends
    // Ends in a slash, since file names are simply appended.
    std::string downloads;

    void SetUp() override
    {
        OnlineFixture::SetUp();
        // 7 is odd, so 256 steps run through every byte value, and i / 256 shifts the next round
        // by one: byte 0 is 0, byte 256 is 1. A lost or swapped block therefore shows. With the
        // two runs and "Ende." the file has 3000 + 300 + 400 + 5 = 3705 bytes.
        for (int i = 0; i < 3000; ++i) content += static_cast<char>((i * 7 + i / 256) & 0xFF);
        content += std::string(300, '\x12') + std::string(400, 'A') + "Ende.";
        source = (home / kName).string();
        std::ofstream(source, std::ios::binary) << content;
        downloads = (home / "dl").string() + "/";
        fs::create_directories(downloads);
        Sys().tswPath = downloads;
    }
    // A missing file reads as an empty string.
    std::string Received(const std::string& name = kName)
    {
        std::ifstream in(downloads + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The size tells a whole file from one still being written, the mode that the receiver is
    // done. exists() stands before file_size(), which throws for a missing file.
    bool Arrived()
    {
        return g_transferMode == TRANSFER_NONE && fs::exists(downloads + kName) &&
               fs::file_size(downloads + kName) == content.size();
    }
    void LogIn(test::SimProcess& sim, const std::string& port)
    {
        UseAccess(port);
        frame->activateWindow();
        QTest::keyClick(frame, Qt::Key_F3);
        ASSERT_TRUE(RunUntil([&] { return sim.Log().find("page 1: ") != std::string::npos; })) << sim.Log();
    }
    void Fetch(test::SimProcess& sim, const char* page)
    {
        RequestPage(page);
        ASSERT_TRUE(RunUntil([&] { return Arrived(); })) << "download " << page << "\n" << sim.Log();
        EXPECT_TRUE(Received() == content) << "download " << page;
        // A leftover of the same name and size could satisfy Arrived() for the next page before
        // anything has come.
        fs::remove(downloads + kName);
    }
    // Gives nullptr while there is no dialog or no such button, so wait conditions can call it
    // before the window is up.
    static QPushButton* Button(TransferWindow& window, const QString& text)
    {
        auto* dialog = dynamic_cast<QDialog*>(window.context);
        if (!dialog) return nullptr;
        for (QPushButton* b : dialog->findChildren<QPushButton*>())
            if (b->text() == text) return b;
        return nullptr;
    }
    void FetchEveryKind(test::SimProcess& sim)
    {
        for (const char* page : {"61", "62", "63", "64", "65", "66", "67"}) Fetch(sim, page);
        // Fetch has already found the file whole, so the repeated part took the place of the bad
        // one.
        EXPECT_NE(sim.Log().find("download 67: part 1 again"), std::string::npos) << "the wrong check is answered";

        RequestPage("68");
        ASSERT_TRUE(RunUntil([&] {
            return sim.Log().find("download 68 given up by the terminal") != std::string::npos;
        })) << sim.Log();
        EXPECT_FALSE(fs::exists(downloads + kName));
        EXPECT_FALSE(fs::exists(downloads + "temp.dat"));
        EXPECT_EQ(g_transferMode, TRANSFER_NONE);
    }
    // Page 69 waits for "Weiter >> #" after every block.
    void ProgressAndAbbruch(test::SimProcess& sim)
    {
        RequestPage("69");
        // The sender now stands still after the first block, so the figures below can be read
        // without the transfer running on.
        ASSERT_TRUE(RunUntil([] { return Fif().received >= kFifBlock && TransferWindowShowing(Fif().window); }))
            << sim.Log();
        DialogContext& dialog = *Fif().window.context;
        EXPECT_EQ(dialog.ControlText(TC_CURRENT), std::to_string(kFifBlock));
        EXPECT_EQ(dialog.ControlText(TC_LENGTH), std::to_string(content.size()));
        EXPECT_EQ(dialog.ControlText(TC_CODING), "FIF: Keine Kompression");
        const int first = dialog.ControlValue(TC_PROGRESS);
        // 1024 of 3705 bytes is a little over 27 percent of the scale. The product comes first,
        // since 1024 / 3705 alone is 0 in integers.
        EXPECT_EQ(first, static_cast<int>(kFifBlock * kProgressScale / content.size()));
        QPushButton* next = Button(Fif().window, "Weiter >> #");
        ASSERT_NE(next, nullptr);
        QTest::mouseClick(next, Qt::LeftButton);
        ASSERT_TRUE(RunUntil([] { return Fif().received >= 2 * kFifBlock; })) << sim.Log();
        EXPECT_GT(Fif().window.context->ControlValue(TC_PROGRESS), first);

        QPushButton* cancel = Button(Fif().window, "Abbruch");
        ASSERT_NE(cancel, nullptr);
        QTest::mouseClick(cancel, Qt::LeftButton);
        ASSERT_TRUE(RunUntil([&] { return sim.Log().find("download 69 left for page 0") != std::string::npos; }))
            << sim.Log();
        EXPECT_EQ(g_transferMode, TRANSFER_NONE);
        EXPECT_FALSE(TransferWindowShowing(Fif().window));
        EXPECT_FALSE(fs::exists(downloads + kName)) << "an unfinished FIF file is no file";
        RequestPage("2");
        EXPECT_TRUE(RunUntil([&] { return sim.Log().find("page 2: ") != std::string::npos; })) << sim.Log();
    }
    void HangUp()
    {
        frame->activateWindow();
        QApplication::processEvents();
        QTest::keyClick(frame, Qt::Key_F4);
        EXPECT_TRUE(RunUntil(Disconnected));
    }
};

TEST_F(Downloads, EveryKindOverAModemOnAPseudoTerminal)
{
    test::SimProcess sim(
        test::PtyOptions({"--blocks", "--download", source, "--fif-block", std::to_string(kFifBlock)}));
    ASSERT_TRUE(sim.Ready());
    LogIn(sim, sim.LinkFile());
    FetchEveryKind(sim);
    ProgressAndAbbruch(sim);
    HangUp();
}

TEST_F(Downloads, EveryKindOverTcp)
{
    test::SimProcess sim(test::TcpOptions({"--download", source, "--fif-block", std::to_string(kFifBlock)}));
    ASSERT_TRUE(sim.Ready());
    LogIn(sim, "tcp:" + sim.Address());
    FetchEveryKind(sim);
    ProgressAndAbbruch(sim);
    HangUp();
}

TEST_F(Downloads, TelesoftwareInPartsAndAgainFromTheRecordedProtocol)
{
    test::SimProcess sim(test::TcpOptions({"--download", source, "--tsw-part", "1200"}));
    ASSERT_TRUE(sim.Ready());
    LogIn(sim, "tcp:" + sim.Address());
    const std::string protocol = (home / "laden.pro").string();
    // Recording starts after the login, so the playback begins with the downloads.
    ASSERT_EQ(ProtocolCommand(PROT_RECORD, protocol), PROT_OK);
    // In four parts, each after "Weiter >> #"; the first time the user types "#" where the keyboard is.
    RequestPage("61");
    // 3705 bytes in parts of 1200 make 1200, 1200, 1200 and 105. That gives three prompts, at
    // 1200, 2400 and 3600 bytes, and the last part ends the transfer without one.
    for (unsigned part = 1; part < 4; ++part) {
        ASSERT_TRUE(RunUntil([&] { return Tsw().received >= 1200u * part && Button(Tsw().window, "Weiter >> #"); }))
            << sim.Log();
        if (part > 1) {
            QTest::mouseClick(Button(Tsw().window, "Weiter >> #"), Qt::LeftButton);
            continue;
        }
        EXPECT_EQ(QApplication::activeWindow(), frame) << "the transfer window leaves the keyboard with the page";
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), '#');
    }
    ASSERT_TRUE(RunUntil([&] { return Arrived(); })) << sim.Log();
    EXPECT_TRUE(Received() == content);
    fs::remove(downloads + kName);
    Fetch(sim, "66");
    // The report stays in the status line when a menu has been looked into.
    const std::string report = downloads + "DATEI.BIN: " + std::to_string(content.size()) + " Bytes, Prüfsumme stimmt";
    // Position 0 means that the field begins with the report; more text may follow it.
    EXPECT_EQ(StatusFieldText(6).find(report), 0u) << StatusFieldText(6);
    OpenAndCloseMenu();
    EXPECT_EQ(StatusFieldText(6).find(report), 0u) << StatusFieldText(6);
    // Stopped before the cancelled transfer, so that the recording holds just the two complete
    // files.
    ProtocolCommand(PROT_STOP, protocol);

    // A telesoftware transfer cancelled after its first part keeps what came.
    RequestPage("62");
    ASSERT_TRUE(RunUntil([&] { return Tsw().received >= 1200 && Button(Tsw().window, "Abbruch"); })) << sim.Log();
    QTest::mouseClick(Button(Tsw().window, "Abbruch"), Qt::LeftButton);
    ASSERT_TRUE(RunUntil([&] { return sim.Log().find("download 62 left for page 0") != std::string::npos; }));
    EXPECT_EQ(g_transferMode, TRANSFER_NONE);
    EXPECT_TRUE(Received() == content.substr(0, 1200));
    // Cleared away so that the DATEI.000 expected below comes from the playback and not from this
    // leftover.
    fs::remove(downloads + kName);
    RequestPage("3");
    EXPECT_TRUE(RunUntil([&] { return sim.Log().find("page 3: ") != std::string::npos; })) << sim.Log();
    HangUp();

    // Played back offline, the recording brings both files once more: the
    // second moves the first aside.
    ASSERT_EQ(OpenByExtension(protocol), 1);
    // The condition also drives the player: when it waits, it is told to go on. DATEI.000 is the
    // first file moved aside, so Arrived() then looks at the second one.
    EXPECT_TRUE(RunUntil([&] {
        if (Recorder().state == PROT_PLAYING && Recorder().waiting) ProtocolCommand(PROT_CONTINUE, ProtocolFileName());
        return fs::exists(downloads + "DATEI.000") && Arrived();
    }));
    EXPECT_TRUE(Received("DATEI.000") == content);
    EXPECT_TRUE(Received() == content);
}

}  // namespace
}  // namespace kvd
