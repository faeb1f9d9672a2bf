// Opening a file by its extension, and a protocol given to the program as
// its start file, played page by page.
#include "tests/pages/PagesTestSupport.h"

#include "decoder/DecoderEvents.h"
#include "decoder/PageDump.h"
#include "pages/OpenByExtension.h"
#include "pages/ProtocolCommand.h"
#include "pages/ProtocolRecorder.h"
#include "pages/ShowProtocol.h"

namespace kvd {
namespace {

// Collects the actions OpenByExtension triggers, as text in call order, so one comparison checks
// which ran, with what name and in what order.
struct OpenLog {
    std::vector<std::string> calls;
    bool macroStarts = true;
};
// The logging lambdas capture nothing and write here, so it is replaced before each test.
OpenLog g_open;

OpenActions LoggingActions()
{
    OpenActions a{};
    a.playMacro = [](const std::string& name) {
        g_open.calls.push_back("macro " + name);
        return g_open.macroStarts;
    };
    a.macroPlaybackStarted = [] { g_open.calls.push_back("macro status"); };
    a.protocolMenuIdle = [] { g_open.calls.push_back("protocol menu idle"); };
    a.loadDecoderPicture = [](const std::string& name) { g_open.calls.push_back("picture " + name); };
    a.clearStartFile = [] { g_open.calls.push_back("start file cleared"); };
    a.startRexxProgram = [](const std::string& name) { g_open.calls.push_back("rexx " + name); };
    return a;
}

struct OpenByExtensionTest : PagesTest {
    void SetUp() override
    {
        PagesTest::SetUp();
        g_open = OpenLog{};
        // Must come after PagesTest::SetUp, which resets the open actions and would remove these
        // again. PagesTest::TearDown takes them out after the test.
        SetOpenActions(LoggingActions());
    }
};

TEST_F(OpenByExtensionTest, FirstExtensionInTableOrderDecidesAndTheNameStaysAsGiven)
{
    using Calls = std::vector<std::string>;
    // The order of the table decides, not the place in the name: A.PRO.DEC and A.DEC.pro both
    // count as protocols, and x.PRO.MKO is a macro. Case does not matter, but the dot does, so
    // PROTOKOLL matches nothing and gives 0.
    const struct {
        std::string name;
        int result;
        Calls calls;
        bool picture;   // taken as a decoder picture
        bool protocol;  // asked to be played
    } cases[] = {
        {"/home/u/Makro1.mko", 1, {"macro /home/u/Makro1.mko", "macro status"}, false, false},
        {"Bild.Dec", 1, {"picture Bild.Dec"}, true, false},
        {"A.PRO.DEC", 1, {"protocol menu idle"}, false, true},
        {"A.DEC.pro", 1, {"protocol menu idle"}, false, true},
        {"x.PRO.MKO", 1, {"macro x.PRO.MKO", "macro status"}, false, false},
        {"run.cmd", 1, {"start file cleared", "rexx run.cmd"}, false, false},
        {"Skript.Rex", 1, {"start file cleared", "rexx Skript.Rex"}, false, false},
        {"notes.txt", 0, {}, false, false},
        {"PROTOKOLL", 0, {}, false, false},
        {"", 0, {}, false, false},
    };
    for (const auto& c : cases) {
        // All three logs are emptied for each case, since the counts below would otherwise include
        // earlier cases.
        g_open.calls.clear();
        plat.invalidated.clear();
        plat.queue_.clear();
        EXPECT_EQ(OpenByExtension(c.name), c.result) << c.name;
        EXPECT_EQ(g_open.calls, c.calls) << c.name;
        // Only a picture makes the decoder window redraw at once; a protocol is just posted to the
        // main window.
        EXPECT_EQ(plat.invalidated[TGT_DECODER], c.picture ? 1 : 0) << c.name;
        EXPECT_EQ(PostedTo(TGT_MAIN_CLIENT).size(), c.protocol ? 1u : 0u) << c.name;
    }
}

TEST_F(OpenByExtensionTest, MacroThatDoesNotStartLeavesTheStatusAlone)
{
    g_open.macroStarts = false;
    // The result is still 1, because it tells that the extension was recognised and not that the
    // macro runs. Only the status call is left out.
    EXPECT_EQ(OpenByExtension("m.MKO"), 1);
    EXPECT_EQ(g_open.calls, std::vector<std::string>{"macro m.MKO"});
}

TEST_F(OpenByExtensionTest, ProtocolIsPostedAsAPlayRequest)
{
    // A running recording makes any early start of playback visible, since that would change the
    // state.
    Recorder().state = PROT_RECORDING;
    EXPECT_EQ(OpenByExtension("/daten/Sitzung.pro"), 1);
    EXPECT_EQ(ProtocolFileName(), "/daten/Sitzung.pro");
    EXPECT_EQ(PostedTo(TGT_MAIN_CLIENT), std::vector<uint32_t>{WM_PLAY_PROTOCOL});
    EXPECT_EQ(Recorder().state, PROT_RECORDING);  // nothing is played before the request is handled
}

// The start file "kvd FILE.PRO": the main window plays on its play request,
// the decoder window continues on DEC_MSG_PROTCONTINUE and the space key
// continues after a page end.
TEST_F(OpenByExtensionTest, StartFileShowsTheFirstPageAndTheSpaceKeyTheNext)
{
    const Bytes page1 = Join({{0x0C}, Str("Seite eins"), {0x1A}});
    // Page 1 has 12 bytes, so the first record of 16 also carries the first four of page 2.
    // Playback has to stop inside the record at the 0x1A and keep those four bytes for the next
    // continue.
    const Bytes page2 = Join({{0x0C}, Str("Seite zwei"), {0x1A}});
    // The second page arrives in two blocks, the first of them shared with page 1.
    const Bytes file = Join({RecordBytes(16, Join({page1, Bytes(page2.begin(), page2.begin() + 4)})),
                             RecordBytes(1, Bytes(page2.begin() + 4, page2.end()))});
    const std::string name = WriteFile("START.PRO", file);
    int playRequests = 0;
    // Stands in for the main window and counts its requests, so that a protocol started twice
    // would be noticed.
    plat.RegisterTarget(TGT_MAIN_CLIENT, [&](const Message& m) -> intptr_t {
        if (m.msg == WM_PLAY_PROTOCOL) ++playRequests, PlayRequestedProtocol();
        return 0;
    });
    // Stands in for the decoder window: without this handler the posted continue would have no
    // effect and playback would stop early.
    plat.RegisterTarget(TGT_DECODER, [](const Message& m) -> intptr_t {
        if (m.msg == WM_DECODER_EVENT && m.p1 == DEC_MSG_PROTCONTINUE) ProtocolCommand(PROT_CONTINUE, "");
        return 0;
    });
    // Runs until the queue is empty, including messages that handlers post on the way.
    const auto runLoop = [&] {
        while (plat.DispatchOne()) {}
    };

    ASSERT_EQ(OpenByExtension(name), 1);
    runLoop();
    EXPECT_EQ(playRequests, 1);
    EXPECT_EQ(Recorder().state, PROT_PLAYING);
    EXPECT_EQ(PageTextRow(0).substr(0, 10), "Seite eins");

    EXPECT_EQ(ProtocolCommand(PROT_CONTINUE, ""), PROT_OK);  // the space key
    runLoop();
    EXPECT_EQ(PageTextRow(0).substr(0, 10), "Seite zwei");
    // The file is used up here, but playback still waits at the end of page 2 and has not yet gone
    // idle.
    EXPECT_EQ(Recorder().state, PROT_PLAYING);

    // This continue is still accepted; the end is found while the loop runs, and only the next
    // continue returns PROT_ENDED.
    EXPECT_EQ(ProtocolCommand(PROT_CONTINUE, ""), PROT_OK);
    runLoop();
    EXPECT_EQ(Recorder().state, PROT_IDLE);
    EXPECT_EQ(ProtocolCommand(PROT_CONTINUE, ""), PROT_ENDED);
}

}  // namespace
}  // namespace kvd
