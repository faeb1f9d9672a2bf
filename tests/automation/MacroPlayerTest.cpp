// The player: where it waits, what resumes it, which access a dial token
// dials, and how playback ends.
#include "automation/MacroFile.h"
#include "automation/MacroPlayer.h"
#include "automation/MacroRecorder.h"
#include "automation/MacroState.h"
#include "line/LineHooks.h"
#include "settings/SystemSettings.h"
#include "settings/Zugaenge.h"
#include "tests/automation/MacroFixture.h"

namespace kvd {
namespace {

using Strings = std::vector<std::string>;

struct MacroPlayerTest : MacroFixture {
    void Accesses(std::initializer_list<const char*> names)
    {
        for (const char* n : names) {
            // The braces zero the whole record, so fields other than the name hold no stray
            // values.
            ZugangRecord z{};
            SetField(z.name, n);
            Zugaenge().push_back(z);
        }
    }
    // Each call overwrites the same file and passes on the player's answer: 1 when playback
    // started, 0 when it was refused.
    int Play(const MacroBuilder& m)
    {
        Write("M.MKO", m.bytes);
        return PlayMacro(Path("M.MKO"));
    }
};

TEST_F(MacroPlayerTest, TheEndTokenAlonePlaysAndStopsAtOnce)
{
    ASSERT_EQ(Play(MacroBuilder{}.Add(MACRO_END)), 1);
    EXPECT_EQ(Macro().state, MACRO_IDLE);
    // All three entries are there when PlayMacro returns, since the steps up to the first wait run
    // inside that call.
    EXPECT_EQ(Log(), (Strings{"status 145", "event 7", "status 150"}));
}

TEST_F(MacroPlayerTest, AMissingOrEmptyFileDoesNotStart)
{
    EXPECT_EQ(PlayMacro(Path("FEHLT.MKO")), 0);
    Write("LEER.MKO", {});
    EXPECT_EQ(PlayMacro(Path("LEER.MKO")), 0);
    EXPECT_TRUE(Log().empty());
    // The recording started here is still running when the valid macro is played, so the refusal
    // comes from the state and not from the file.
    StartMacroRecord(Path("AUF.MKO"));
    EXPECT_EQ(Play(MacroBuilder{}.Add(MACRO_END)), 0) << "not while recording";
}

TEST_F(MacroPlayerTest, TokensTheFormatDoesNotExecuteEndPlayback)
{
    for (uint8_t type : {0, 2, 4, 5, 6, 16, 25, 255}) {
        Log().clear();
        // The leading wait lets playback start whatever follows, and the page end then brings the
        // player to the type under test. With 300 bytes even the longest token would fit, so it is
        // the type that ends playback and not a short file. Type 2 has a size of 256 but is not
        // executed either.
        std::vector<uint8_t> bytes(300, 0);
        bytes[0] = MACRO_WAIT;
        bytes[1] = type;
        Write("M.MKO", bytes);
        ASSERT_EQ(PlayMacro(Path("M.MKO")), 1);
        EXPECT_EQ(Macro().waitForPage, 1);
        MacroPageEnd();
        EXPECT_EQ(Macro().state, MACRO_IDLE) << int(type);
        EXPECT_EQ(Log().back(), "status 150");
    }
}

TEST_F(MacroPlayerTest, AFileCutInsideATokenEndsThere)
{
    std::vector<uint8_t> bytes = MacroBuilder{}.Add(MACRO_SAVE_TEXT, Path("x.txt")).bytes;
    // The token needs 256 bytes and 100 are left. The player must drop it whole rather than save
    // under what it could read of the name.
    bytes.resize(100);
    Write("M.MKO", bytes);
    ASSERT_EQ(PlayMacro(Path("M.MKO")), 1);
    EXPECT_EQ(Macro().state, MACRO_IDLE);
    EXPECT_FALSE(std::filesystem::exists(Path("x.txt")));
}

TEST_F(MacroPlayerTest, PlaybackWaitsForEachPageEndAndOnlyThen)
{
    Play(MacroBuilder{}.Add(MACRO_WAIT).Add(MACRO_WAIT).Add(MACRO_END));
    // The position counts bytes and already stands behind the wait being served: 1 after the first
    // one-byte token, 2 after the second.
    EXPECT_EQ(TheMacroPlayer().readPosition, 1u);
    MacroConnectionEnded();
    EXPECT_EQ(TheMacroPlayer().readPosition, 2u) << "the end of a connection steps too";
    MacroPageEnd();
    EXPECT_EQ(Macro().state, MACRO_IDLE);
}

TEST_F(MacroPlayerTest, TheDialTokenDialsTheNamedAccessTheDefaultOrTheFirst)
{
    Accesses({"Erster", "Gast", "Standard"});
    // The command is 1300 plus the access's index, so "Gast" at index 1 gives 1301 and "Standard"
    // at index 2 gives 1302. When the default steps in, the dial name keeps the name from the
    // macro; it changes to "Erster" when the choice falls back to the first access.
    const struct {
        const char* name;
        const char* defaultAccess;
        int command;
        const char* dialName;
    } cases[] = {
        {"Gast", "Standard", 1301, "Gast"},
        {"Weg", "Standard", 1302, "Weg"},
        {"Weg", "", 1300, "Erster"},
        {"Weg", "AuchWeg", 1300, "Erster"},
    };
    for (const auto& c : cases) {
        // Posted commands stay in the queue because nothing pumps it here, so each case must start
        // with an empty one.
        plat.queue_.clear();
        Sys().defaultZugang = c.defaultAccess;
        Play(MacroBuilder{}.Add(MACRO_ACCESS, c.name).Add(MACRO_DIAL).Add(MACRO_END));
        EXPECT_EQ(PostedCommands(), std::vector<int>{c.command}) << c.name << " " << c.defaultAccess;
        EXPECT_EQ(TheMacroPlayer().dialName, c.dialName);
        EXPECT_EQ(Macro().state, MACRO_PLAYING) << "waits for the login";
        MacroLoginEnded();
        EXPECT_EQ(Macro().state, MACRO_IDLE);
    }
}

TEST_F(MacroPlayerTest, ADialWhileConnectedGoesStraightOn)
{
    Accesses({"Gast"});
    // Dialing counts as connected here: no command is posted, and the player does not wait for a
    // login but runs on to the end token.
    for (int state : {LC_CONNECTED, LC_DIALING}) {
        ConnectionState() = state;
        Play(MacroBuilder{}.Add(MACRO_ACCESS, "Gast").Add(MACRO_DIAL).Add(MACRO_END));
        EXPECT_TRUE(PostedCommands().empty());
        EXPECT_EQ(Macro().state, MACRO_IDLE);
    }
}

TEST_F(MacroPlayerTest, ADialWithoutAccessesEndsPlayback)
{
    // The wait behind the dial tells ending from skipping: a player that merely passed over the
    // dial would still be playing there.
    Play(MacroBuilder{}.Add(MACRO_DIAL).Add(MACRO_WAIT).Add(MACRO_END));
    EXPECT_EQ(Macro().state, MACRO_IDLE);
    EXPECT_TRUE(PostedCommands().empty());
}

TEST_F(MacroPlayerTest, HangingUpPostsTheCommandAndWaitsForTheLineToGoDown)
{
    ConnectionState() = LC_CONNECTED;
    // The player stops behind the hang-up until the line reports its end. When the line is down
    // from the start, as in the second half, it has to go on by itself or it would wait forever.
    Play(MacroBuilder{}.Add(MACRO_HANGUP).Add(MACRO_END));
    EXPECT_EQ(PostedCommands(), std::vector<int>{1015});
    EXPECT_EQ(Macro().state, MACRO_PLAYING);
    MacroConnectionEnded();
    EXPECT_EQ(Macro().state, MACRO_IDLE);

    ConnectionState() = LC_DISCONNECTED;
    Play(MacroBuilder{}.Add(MACRO_HANGUP).Add(MACRO_END));
    EXPECT_EQ(Macro().state, MACRO_IDLE) << "offline already: no end of a connection will come";
}

TEST_F(MacroPlayerTest, ALoginEndClearsTheDialFlagOfARecordingToo)
{
    StartMacroRecord(Path("R.MKO"));
    // The flag is set by the recorder but cleared through the player's login handler, so that
    // handler has to work while nothing is playing.
    MacroRecordDial("Gast");
    EXPECT_EQ(Macro().dialInProgress, 1);
    MacroLoginEnded();
    EXPECT_EQ(Macro().dialInProgress, 0);
}

TEST_F(MacroPlayerTest, TheFollowUpIsSentOnlyWhenSet)
{
    SetMacroFollowUp("");
    EXPECT_FALSE(TheMacroPlayer().followUpSet);
    SetMacroFollowUp("20");
    EXPECT_TRUE(TheMacroPlayer().followUpSet);
    const LineHooks before = Hooks();
    LineHooks line = before;
    line.recordCode = [](int code) { Log().push_back("code " + std::to_string(code)); };
    SetLineHooks(line);
    Play(MacroBuilder{}.Add(MACRO_END));
    // The codes are the characters of "20": '2' is 50 and '0' is 48. They go out one by one after
    // the last token and before the messages that report the end.
    EXPECT_EQ(Log(), (Strings{"status 145", "code 50", "code 48", "event 7", "status 150"}));
    EXPECT_FALSE(TheMacroPlayer().followUpSet) << "cleared as it is sent";
    Log().clear();
    Play(MacroBuilder{}.Add(MACRO_END));
    EXPECT_EQ(Log().size(), 3u) << "sent once";
    // TearDown replaces the connection state alone, so this code hook would stay in force for
    // later tests if it were not put back here.
    SetLineHooks(before);
}

TEST_F(MacroPlayerTest, FileAndPrintTokensCallTheirOperations)
{
    Play(MacroBuilder{}
             .Add(MACRO_LOAD_PICTURE, "/d/alt.dec")
             .Add(MACRO_PRINT_GRAPHIC, {}, 3)
             .Add(MACRO_PRINT_TEXT, {}, 1)
             .Add(MACRO_SAVE_TEXT, Path("seite.txt"))
             .Add(MACRO_END));
    // Printing the text leaves no entry in this log, and saving it shows as a file. The load and
    // the graphic print must appear in the macro's order.
    EXPECT_EQ(Log(), (Strings{"status 145", "load /d/alt.dec", "print graphic 3", "event 7", "status 150"}));
    EXPECT_TRUE(std::filesystem::exists(Path("seite.txt")));
}

TEST_F(MacroPlayerTest, StoppingEndsPlaybackAtOnce)
{
    Play(MacroBuilder{}.Add(MACRO_WAIT).Add(MACRO_END));
    StopMacro();
    EXPECT_EQ(Macro().state, MACRO_IDLE);
    EXPECT_EQ(Macro().waitForPage, 0);
    // A step asked for after the stop answers 0 and must not pick up the end token that is still
    // unread.
    EXPECT_EQ(MacroStep(), 0);
}

}  // namespace
}  // namespace kvd
