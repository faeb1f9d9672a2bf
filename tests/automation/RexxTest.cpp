// The REXX functions: every result word where it is the right answer, the
// argument checks, the abort flag, and programs run by the interpreter itself.
#include <sys/stat.h>
#include <sys/syscall.h>

#include <filesystem>
#include <fstream>

#include "automation/DebugWindow.h"
#include "automation/RexxInterpreter.h"
#include "automation/RexxLibrary.h"
#include "decoder/CeptParser.h"
#include "decoder/Decoder.h"
#include "decoder/DecoderScreen.h"
#include "line/LineHooks.h"
#include "pages/ClipRegion.h"
#include "pages/ProtocolRecorder.h"
#include "settings/SystemSettings.h"
#include "settings/Zugaenge.h"
#include "tests/automation/MacroFixture.h"

namespace kvd {
namespace {

// The tests share program-wide objects (decoder, recorder, clip region, REXX state), so SetUp
// gives each test fresh ones. The hooks are lambdas without captures and find the running fixture
// through current, which makes pageEnds the page-end counter that the REXX functions read and set.
struct RexxTest : MacroFixture {
    uint32_t pageEnds = 0;
    static RexxTest* current;

    void SetUp() override
    {
        // The base fixture goes first, since the lines after it work on the platform and the log
        // it provides.
        MacroFixture::SetUp();
        current = this;
        TheDecoder() = Decoder{};
        InitDecoder();
        Recorder() = ProtocolRecorder{};
        TheClipRegion() = ClipRegion{};
        Rexx() = RexxState{};
        RexxHooks hooks;
        hooks.pageEndCounter = []() -> uint32_t& { return current->pageEnds; };
        hooks.statusEvent = [](int e) { Log().push_back("event " + std::to_string(e)); };
        SetRexxHooks(hooks);
        RegisterDebugWindow();
    }
    void TearDown() override
    {
        // The counter hook reaches into this fixture through current, and the fixture is destroyed
        // after the test, so the hooks are emptied first.
        SetRexxHooks({});
        MacroFixture::TearDown();
    }
    // Appends in the order given, and the position decides the command: with "Erster" and
    // "Zweiter" the first is dialled by 1300, the second by 1301.
    void Accesses(std::initializer_list<const char*> names)
    {
        for (const char* n : names) {
            ZugangRecord z{};
            SetField(z.name, n);
            Zugaenge().push_back(z);
        }
    }
    // The length comes from the string, but a plain literal turned into a std::string ends at its
    // first zero byte; a page that holds one must be built with an explicit length.
    void Page(const std::string& cept)
    {
        DecoderFeed(TheDecoder(), reinterpret_cast<const uint8_t*>(cept.data()), cept.size(), 16);
    }
    // Folds the validity flag into the text, so one comparison covers both. A refused call gives
    // "invalid SYNTAX_ERROR", which no test can mistake for a valid answer such as "WRONG_PARAMS".
    static std::string Call(const char* name, RexxArguments args = {})
    {
        const RexxAnswer a = CallRexxFunction(name, args);
        return a.valid ? a.text : "invalid " + a.text;
    }
    std::string Program(const std::string& name, const std::string& body)
    {
        std::ofstream(Path(name)) << "/* test */\n" << body;
        return Path(name);
    }
};
RexxTest* RexxTest::current = nullptr;

TEST_F(RexxTest, OnlineDialsTheNamedTheDefaultOrTheFirstAccess)
{
    EXPECT_EQ(Call("KVD_Online", {"Gast"}), "NO_ENTRIES");
    Accesses({"Erster", "Zweiter"});
    // The search goes from the name asked for to the default access and then to the first in the
    // list. "Keiner" with the default "Zweiter" misses the first step and hits the second, giving
    // USING_DEFAULT and 1301; if the default is unknown too, 1300 is left.
    const struct {
        const char* name;
        const char* defaultAccess;
        const char* answer;
        int command;
    } cases[] = {
        {"Zweiter", "", "OK", 1301},
        {"Keiner", "Erster", "USING_DEFAULT", 1300},
        {"Keiner", "Zweiter", "USING_DEFAULT", 1301},
        {"Keiner", "", "USING_FIRST", 1300},
        {"Keiner", "AuchKeiner", "USING_FIRST", 1300},
    };
    for (const auto& c : cases) {
        // Commands of the previous row would otherwise still stand in the queue and be compared
        // with this row's single command.
        plat.queue_.clear();
        Sys().defaultZugang = c.defaultAccess;
        EXPECT_EQ(Call("KVD_Online", {c.name}), c.answer) << c.name << "/" << c.defaultAccess;
        EXPECT_EQ(PostedCommands(), std::vector<int>{c.command});
    }
    plat.queue_.clear();
    // The two functions draw the line differently: a dialling line already keeps KVD_Online from
    // posting a command, while KVD_IsOnline says YES only once the connection stands.
    ConnectionState() = LC_DIALING;
    EXPECT_EQ(Call("KVD_Online", {"Erster"}), "IS_ONLINE");
    EXPECT_EQ(Call("KVD_IsOnline"), "NO") << "dialing is not online";
    EXPECT_TRUE(PostedCommands().empty());
    ConnectionState() = LC_CONNECTED;
    EXPECT_EQ(Call("KVD_IsOnline"), "YES");
}

TEST_F(RexxTest, SendingNeedsAConnection)
{
    EXPECT_EQ(Call("KVD_SendCept", {"*20#"}), "IS_OFFLINE");
    EXPECT_EQ(Call("KVD_SendCode", {"x"}), "IS_OFFLINE");
    ConnectionState() = LC_CONNECTED;
    EXPECT_EQ(Call("KVD_SendCept", {"*20#"}), "OK");
    EXPECT_EQ(Call("KVD_SendCode", {""}), "OK");
}

TEST_F(RexxTest, PageTextAndItsComparison)
{
    Page(
        "\x0c"
        "Hallo Welt");
    // The arguments are first column, first row, last column, last row and mode, counted from 0
    // with the last ones included. Mode 3 pads the row to its 40 columns and adds the line end.
    EXPECT_EQ(Call("KVD_GetText", {"0", "0", "39", "0", "3"}), "Hallo Welt" + std::string(30, ' ') + "\r\n");
    // A leading blank in a number is accepted. "Welt" fills columns 6 to 9, and mode 0 adds no
    // line end here.
    EXPECT_EQ(Call("KVD_GetText", {" 6", "0", "9", "0", "0"}), "Welt");
    EXPECT_EQ(Call("KVD_GetText", {"0", "0", "40", "0", "0"}), "WRONG_PARAMS");
    EXPECT_EQ(Call("KVD_GetText", {"0", "24", "39", "0", "0"}), "WRONG_PARAMS");
    EXPECT_EQ(Call("KVD_GetText", {"0", "0", "1", "0", "4"}), "WRONG_PARAMS");
    const std::string whole = Call("KVD_GetText", {"0", "0", "39", "23", "3"});
    // 24 rows of 40 characters, each with CR and LF, make 24 * 42 = 1008 bytes.
    EXPECT_EQ(whole.size(), 24u * 42u) << "longer than the interpreter's 256 bytes, returned whole";

    // Mode 1 compares exactly, mode 2 ignores case, and mode 3 is refused. The text must fit in
    // its row: five blanks from column 35 end at column 39, from column 36 they would need column
    // 40. An empty text is refused as well.
    const struct {
        const char *column, *row, *text, *mode, *answer;
    } cases[] = {
        {"0", "0", "Hallo", "1", "IS_IDENTICAL"},  {"0", "0", "HALLO", "1", "NOT_IDENTICAL"},
        {"0", "0", "hALLO", "2", "IS_IDENTICAL"},  {"6", "0", "Welt", "3", "WRONG_PARAMS"},
        {"35", "0", "     ", "1", "IS_IDENTICAL"}, {"36", "0", "     ", "1", "WRONG_PARAMS"},
        {"0", "0", "", "1", "WRONG_PARAMS"},       {"0", "24", "H", "1", "WRONG_PARAMS"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Call("KVD_TestText", {c.column, c.row, c.text, c.mode}), c.answer) << c.column << " " << c.text;
}

TEST_F(RexxTest, CursorDisplaySizeAndLocalDecode)
{
    Page("\x0c\x1f\x43\x45");  // cursor to row 3, column 5 (both from 1)
    // The answers count from 0, the cursor command from 1, hence 4 and 2 for column 5 and row 3.
    EXPECT_EQ(Call("KVD_GetCursorColumn"), "4");
    EXPECT_EQ(Call("KVD_LocalDecode", {"x", "16"}), "") << "empty before the first cursor-row answer";
    EXPECT_EQ(Call("KVD_GetCursorRow"), "2");
    EXPECT_EQ(Call("KVD_GetDisplaySize"), "1");
    // KVD_LocalDecode answers with the last result of KVD_GetCursorRow, not with the present row:
    // the bytes move the cursor to the top row, yet the answer is still the "2" fetched above.
    EXPECT_EQ(Call("KVD_LocalDecode", {"\x1f\x41\x41"
                                       "Neu",
                                       "16"}),
              "2");
    EXPECT_EQ(Call("KVD_GetText", {"0", "0", "2", "0", "0"}), "Neu");
    Screen().lastColumn = 79;
    EXPECT_EQ(Call("KVD_GetDisplaySize"), "2");
}

TEST_F(RexxTest, PrintingNeedsAMarkedRegionForArea2)
{
    // Area 2 is the marked region, and SetUp left none marked. The refusal has to come before
    // anything is posted, which the empty queue shows.
    EXPECT_EQ(Call("KVD_PrintGraphic", {"2", "1"}), "NO_CLIP_REGION");
    EXPECT_EQ(Call("KVD_PrintText", {"2"}), "NO_CLIP_REGION");
    EXPECT_TRUE(plat.queue_.empty()) << "nothing printed";
    EXPECT_EQ(Call("KVD_PrintGraphic", {"3", "1"}), "WRONG_PARAMS");
    EXPECT_EQ(Call("KVD_PrintGraphic", {"1", "0"}), "WRONG_PARAMS");
    EXPECT_EQ(Call("KVD_PrintText", {"0"}), "WRONG_PARAMS");
    EXPECT_EQ(Call("KVD_PrintGraphic", {"1", "1"}), "OK");
    EXPECT_EQ(Call("KVD_PrintText", {"1"}), "OK");
    // The print functions only post their messages; dispatched fills when the queue is pumped.
    // Exactly two entries also show that the calls with wrong parameters posted nothing.
    plat.PumpMessages();
    ASSERT_EQ(plat.dispatched.size(), 2u);
    EXPECT_EQ(plat.dispatched[0].msg, 6096u);
    EXPECT_EQ(plat.dispatched[0].p1, 3) << "whole page, aspect kept";
    EXPECT_EQ(plat.dispatched[1].msg, 6097u);
    EXPECT_EQ(plat.dispatched[1].p1, 1);
}

TEST_F(RexxTest, FilesAndProtocols)
{
    // The folder "fehlt" is never created, so a path inside it makes the writing fail. The picture
    // saved here as seite.dec is the one KVD_ShowDecPic reads below, so the save must stay in
    // front of it.
    EXPECT_EQ(Call("KVD_SaveText", {Path("seite.txt")}), "OK");
    EXPECT_EQ(Call("KVD_SaveText", {Path("fehlt/seite.txt")}), "FILE_ERROR");
    EXPECT_EQ(Call("KVD_SaveDecPic", {Path("seite.dec")}), "OK");
    EXPECT_EQ(Call("KVD_SaveDecPic", {Path("fehlt/seite.dec")}), "FILE_ERROR");
    EXPECT_EQ(Call("KVD_ShowDecPic", {Path("seite.dec")}), "OK");
    EXPECT_EQ(Call("KVD_LoadDecPic", {Path("fehlt.dec")}), "FILE_ERROR");
    EXPECT_EQ(Call("KVD_SaveClipboardBitmap", {Path("a.bmp"), "3"}), "WRONG_PARAMS");
    EXPECT_EQ(Call("KVD_SaveClipboardGraphic", {Path("fehlt/a.bmp"), "1"}), "FILE_ERROR");
    EXPECT_EQ(Call("KVD_ShowProtocol", {Path("fehlt.pro")}), "FILE_ERROR");
    EXPECT_EQ(Call("KVD_LoadProtocol", {Path("fehlt.pro")}), "FILE_ERROR");
    EXPECT_EQ(Call("KVD_BrowseProtocol"), "END");
    // The four calls depend on their order: recording, paused, recording again, idle. The
    // recorder's state is read after each one, because an OK alone would not show that it changed.
    EXPECT_EQ(Call("KVD_StartProtocol", {Path("s.pro")}), "OK");
    EXPECT_EQ(Recorder().state, PROT_RECORDING);
    EXPECT_EQ(Call("KVD_HaltProtocol"), "OK");
    EXPECT_EQ(Recorder().state, PROT_PAUSED);
    EXPECT_EQ(Call("KVD_ResumeProtocol"), "OK");
    EXPECT_EQ(Recorder().state, PROT_RECORDING);
    EXPECT_EQ(Call("KVD_EndProtocol"), "OK");
    EXPECT_EQ(Recorder().state, PROT_IDLE);
}

TEST_F(RexxTest, CountersWaitsAndSleeps)
{
    pageEnds = 7;
    EXPECT_EQ(Call("KVD_GetDCTCounter"), "7");
    EXPECT_EQ(Call("KVD_SetDCTCounter", {"-0x"}), "OK");
    EXPECT_EQ(pageEnds, 0u) << "no digits read as 0";
    plat.RegisterTarget(TGT_MAIN_CLIENT, [this](const Message& m) {
        if (m.msg == WM_USER) ++pageEnds;
        return intptr_t{0};
    });
    // The page end arrives as a timer message after 1000 ms on the platform's clock. KVD_WaitDCT
    // therefore has to pump messages while it waits, or the counter would stay at 0 and the wait
    // would not end.
    plat.StartTimer(TGT_MAIN_CLIENT, 5, 1000);
    plat.RegisterTarget(TGT_MAIN_CLIENT, [this](const Message& m) {
        if (m.msg == WM_TIMER) ++pageEnds;
        return intptr_t{0};
    });
    const int64_t start = plat.MonotonicMs();
    EXPECT_EQ(Call("KVD_WaitDCT"), "OK");
    EXPECT_EQ(pageEnds, 1u);
    EXPECT_GE(plat.MonotonicMs() - start, 1000);
    plat.StopTimer(TGT_MAIN_CLIENT, 5);
    // Sleeping goes in whole steps of 100 ms: 250 sleeps 200, and 99 adds nothing, so the
    // difference from the same starting time is still 200.
    const int64_t before = plat.MonotonicMs();
    EXPECT_EQ(Call("KVD_Sleep", {"250"}), "OK");
    EXPECT_EQ(plat.MonotonicMs() - before, 200);
    EXPECT_EQ(Call("KVD_Sleep", {"99"}), "OK");
    EXPECT_EQ(plat.MonotonicMs() - before, 200);
}

TEST_F(RexxTest, WrongArgumentCountsAndTheAbortFlagAreInvalidCalls)
{
    // A wrong number of arguments makes the call itself invalid, which the interpreter treats as
    // an error. A wrong value in the right number of arguments is a valid call answered with
    // WRONG_PARAMS.
    EXPECT_EQ(Call("KVD_IsOnline", {"x"}), "invalid SYNTAX_ERROR");
    EXPECT_EQ(Call("KVD_DebugOut"), "invalid SYNTAX_ERROR");
    EXPECT_EQ(Call("KVD_GetText", {"0", "0", "1", "1"}), "invalid SYNTAX_ERROR");
    EXPECT_EQ(Call("KVD_Unbekannt"), "invalid SYNTAX_ERROR");
    EXPECT_EQ(Call("kvd_isonline"), "NO") << "REXX names know no case";
    // Stands in for the main frame: a close request becomes a quit, which the pumping inside the
    // next function call then meets.
    plat.RegisterTarget(TGT_MAIN_FRAME, [this](const Message& m) {
        if (m.msg == WM_CLOSE) plat.PostQuit();
        return intptr_t{0};
    });
    EXPECT_EQ(Call("KVD_Terminate"), "OK");
    EXPECT_FALSE(Rexx().abort) << "the close waits for the next pump";
    // This call pumps the waiting close and still gives its normal answer; the flag it leaves
    // behind refuses the call after it.
    EXPECT_EQ(Call("KVD_IsOnline"), "NO");
    EXPECT_TRUE(Rexx().abort) << "a close and quit seen while pumping";
    EXPECT_EQ(Call("KVD_IsOnline"), "invalid SYNTAX_ERROR");
}

TEST_F(RexxTest, TheDebugWindowListsTheLinesAndClosingItAborts)
{
    EXPECT_EQ(Call("KVD_DebugOut", {"vorher"}), "FAILED");
    EXPECT_EQ(Call("KVD_SetDebugWindow", {"10", "20", "300", "200"}), "OK");
    EXPECT_EQ(plat.windows[TGT_DEBUG_FRAME].windowClass, "KVD-Debugfenster");
    EXPECT_EQ(plat.windows[TGT_DEBUG_FRAME].menuId, 1001);
    // The arguments are joined into one line with nothing between them.
    EXPECT_EQ(Call("KVD_DebugOut", {"a", "b", "c"}), "OK");
    EXPECT_EQ(DebugLines(), std::vector<std::string>{"abc"});
    plat.Send(TGT_DEBUG_FRAME, WM_COMMAND, 21, 0);
    EXPECT_TRUE(DebugLines().empty()) << "Inhalt löschen";
    EXPECT_FALSE(Rexx().abort);
    // Closing only raises the abort flag. The lines stay readable, and the next function call is
    // refused.
    plat.Send(TGT_DEBUG_FRAME, WM_CLOSE, 0, 0);
    EXPECT_TRUE(plat.WindowExists(TGT_DEBUG_FRAME)) << "the window stays";
    EXPECT_EQ(Call("KVD_DebugOut", {"x"}), "invalid SYNTAX_ERROR");
    // Lowered by hand, so that the check below proves that command 11 raises the flag by itself.
    Rexx().abort = false;
    plat.Send(TGT_DEBUG_FRAME, WM_COMMAND, 11, 0);
    EXPECT_TRUE(Rexx().abort) << "Beenden";
}

TEST_F(RexxTest, AProgramRunsWithTheFunctionsUnderEveryName)
{
    // The second line passes three arguments, giving "NO-1". The fourth passes one: REXX joins the
    // two results with the blank between them, giving "FILE_ERROR FILE_ERROR".
    const std::string program =
        Program("ok.cmd",
                "call KVD_SetDebugWindow 0, 0, 200, 100\n"
                "call KVD_DebugOut KVD_IsOnline(), '-', kvd_getdisplaysize()\n"
                "call KVD_DebugOut length(KVD_GetText(0, 0, 39, 23, 3))\n"
                "call KVD_DebugOut KVD_LoadDecPic('/fehlt.dec') KVD_LoadProtocol('/fehlt.pro')\n"
                "call KVD_DebugOut KVD_SaveClipboardGraphic('/fehlt/x.bmp', 2)\n");
    EXPECT_EQ(RunRexxProgram(program), 1);
    EXPECT_EQ(DebugLines(), (std::vector<std::string>{"NO-1", "1008", "FILE_ERROR FILE_ERROR", "FILE_ERROR"}));
    EXPECT_TRUE(plat.messageBoxes.empty());
    EXPECT_EQ(Log(), (std::vector<std::string>{"event 8", "event 9"}));
}

TEST_F(RexxTest, AFailingProgramIsToldInTheStatusLineWithoutWaitingAndTheNextOneRuns)
{
    // Static, so that the hook can write to it without a capture.
    static std::string status;
    // Starts from the hooks already set and replaces only the status text, which keeps the
    // page-end counter and the event log working.
    RexxHooks hooks = RexxShell();
    hooks.statusText = [](const std::string& text) { status = text; };
    SetRexxHooks(hooks);
    // Error 36 is REXX's unmatched parenthesis, found before anything runs. Error 40 is an
    // incorrect call: KVD_IsOnline takes no argument, so its invalid answer becomes an error of
    // the program.
    const struct {
        std::string body;
        const char* text;
    } cases[] = {
        {"x = (1\n", "Fehler 36 während"},
        {"call KVD_SetDebugWindow 0, 0, 200, 100\nsay KVD_IsOnline(1)\n", "Fehler 40 während"},
    };
    for (const auto& c : cases) {
        status.clear();
        const int alarms = plat.alarms;
        EXPECT_EQ(RunRexxProgram(Program("f.cmd", c.body)), 0);
        EXPECT_EQ(status.find(c.text), 0u) << "German, in UTF-8: " << status;
        EXPECT_EQ(plat.alarms, alarms + 1);
    }
    EXPECT_EQ(DebugLines().size(), 2u) << "the program's line and the error, in the window it opened";
    EXPECT_EQ(DebugLines().back(), status);
    status.clear();
    // A program that cannot be found also returns 0 and reports in the status line, without a
    // message box.
    EXPECT_EQ(RunRexxProgram(Path("fehlt.cmd")), 0);
    EXPECT_NE(status.find("wurde nicht gefunden"), std::string::npos);
    EXPECT_TRUE(plat.messageBoxes.empty()) << "nothing waits for an answer";
    EXPECT_EQ(RunRexxProgram(Program("ok.cmd", "exit 0\n")), 1);
}

TEST_F(RexxTest, TheAbortCommandEndsAProgramAtItsNextCall)
{
    // The abort arrives while the program sleeps, as the menu command would.
    plat.RegisterTarget(TGT_MAIN_CLIENT, [](const Message& m) {
        if (m.msg == WM_TIMER) AbortRexxProgram();
        return intptr_t{0};
    });
    // The sleeps end at 100 and 200 ms, each followed by its line. The timer fires at 250 ms,
    // inside the third sleep, so the third KVD_DebugOut is never carried out and the list ends at
    // 2.
    plat.StartTimer(TGT_MAIN_CLIENT, 7, 250);
    const std::string program = Program("lang.cmd",
                                        "call KVD_SetDebugWindow 0, 0, 200, 100\n"
                                        "do i = 1 to 100\n"
                                        "  call KVD_Sleep 100\n"
                                        "  call KVD_DebugOut i\n"
                                        "end\n");
    const int alarms = plat.alarms;
    EXPECT_EQ(RunRexxProgram(program), 0);
    EXPECT_EQ(DebugLines(), (std::vector<std::string>{"1", "2"})) << "the call after the abort ends it";
    EXPECT_EQ(plat.alarms, alarms) << "an ended program is no failure";
    // Stopped first, so that a further tick cannot abort the program that follows.
    plat.StopTimer(TGT_MAIN_CLIENT, 7);
    EXPECT_EQ(RunRexxProgram(Program("ok.cmd", "call KVD_IsOnline\n")), 1) << "the next program starts afresh";
}

TEST_F(RexxTest, AProgramThatNeverCallsAFunctionKeepsTheWindowsAliveAndIsHalted)
{
    // Each dispatch posts the next; the third one is the abort command.
    static int dispatched = 0;
    // The initialiser of a static runs once per process, so a repeated run of this test would
    // otherwise start at 3.
    dispatched = 0;
    plat.RegisterTarget(TGT_MAIN_CLIENT, [](const Message& m) {
        if (m.msg != WM_USER) return intptr_t{0};
        if (++dispatched < 3)
            Plat().Post(TGT_MAIN_CLIENT, WM_USER, 0, 0);
        else
            AbortRexxProgram();
        return intptr_t{0};
    });
    // Sets the chain going: dispatches 1 and 2 post the next message, dispatch 3 aborts. The
    // program calls no KVD function, so a flag checked only at such calls could not end it; it has
    // to be halted from outside.
    plat.Post(TGT_MAIN_CLIENT, WM_USER, 0, 0);
    const int alarms = plat.alarms;
    EXPECT_EQ(RunRexxProgram(Program("ewig.cmd", "do forever\n  nop\nend\n")), 0);
    EXPECT_EQ(dispatched, 3);
    EXPECT_EQ(plat.alarms, alarms) << "a halted program is no failure";
    EXPECT_EQ(RunRexxProgram(Program("ok.cmd", "exit 0\n")), 1) << "the next program starts afresh";
}

TEST_F(RexxTest, AProgramThatGoesOnAfterItsHaltIsLeftBehindAfterAGrace)
{
    static std::string status, trapped;
    trapped = Path("gefangen");
    RexxHooks hooks = RexxShell();
    hooks.statusText = [](const std::string& text) { status = text; };
    SetRexxHooks(hooks);
    plat.RegisterTarget(TGT_MAIN_CLIENT, [](const Message& m) {
        if (m.msg != WM_USER) return intptr_t{0};
        // The file appears only after the program has set its halt trap, so an abort sent once it
        // exists is sure to meet the trap. Until then the message posts itself again.
        if (std::filesystem::exists(trapped))
            AbortRexxProgram();
        else
            Plat().Post(TGT_MAIN_CLIENT, WM_USER, 0, 0);
        return intptr_t{0};
    });
    plat.Post(TGT_MAIN_CLIENT, WM_USER, 0, 0);
    // The trap computes on, as long as its file is there.
    const std::string program = "signal on halt name Gehalten\ncall lineout '" + trapped + "', 'ja'\ncall lineout '" +
                                trapped + "'\ndo forever\n  nop\nend\nGehalten:\ndo while stream('" + trapped +
                                "', 'c', 'query exists') \\== ''\n  nop\nend\n";
    EXPECT_EQ(RunRexxProgram(Program("trotzig.cmd", program)), 0);
    EXPECT_TRUE(RexxProgramLeftBehind());
    EXPECT_NE(status.find("endet nach dem Abbruch nicht; KVD wartet nicht länger darauf."), std::string::npos)
        << status;
    // The program left behind is still computing in its trap, but it no longer counts as running,
    // and so it does not block the next one.
    EXPECT_FALSE(RexxProgramRunning());
    EXPECT_EQ(RunRexxProgram(Program("ok.cmd", "call KVD_IsOnline\n")), 1) << "the next program is served";
    // Ends the trap's loop, which runs for as long as the file exists; without this the
    // left-behind program would go on computing.
    std::filesystem::remove(trapped);
}

// Whether a thread of this process other than the main thread waits in the system call.
bool AThreadWaitsIn(long call)
{
    // Linux lists each thread as a folder named by its id, and the main thread's id equals the
    // process id, so that one is passed over.
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        if (task.path().filename() == std::to_string(getpid())) continue;
        long number = -1;
        // The file begins with the call's number while the thread is blocked. For a thread on the
        // processor it says "running", which reads as 0, and a thread that has just ended leaves
        // -1; so this cannot be used to ask for call 0.
        std::ifstream(task.path() / "syscall") >> number;
        if (number == call) return true;
    }
    return false;
}

TEST_F(RexxTest, AProgramWaitingInASystemCallIsHalted)
{
    // Opening a FIFO nobody writes to waits; once the program waits there, the abort command comes.
    if (!std::ifstream("/proc/self/syscall")) GTEST_SKIP() << "the system calls of threads cannot be seen here";
    const std::string fifo = Path("leer.fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    plat.RegisterTarget(TGT_MAIN_CLIENT, [](const Message& m) {
        if (m.msg != WM_USER) return intptr_t{0};
        // The interpreter's thread needs time to reach the open, so the message keeps posting
        // itself until the thread is seen there. An earlier abort would halt the program before it
        // waits, which is not the case under test.
        if (AThreadWaitsIn(SYS_openat))
            AbortRexxProgram();
        else
            Plat().Post(TGT_MAIN_CLIENT, WM_USER, 0, 0);
        return intptr_t{0};
    });
    plat.Post(TGT_MAIN_CLIENT, WM_USER, 0, 0);
    // The endless loop after the read keeps the program from finishing by itself once the open is
    // broken off, so 0 can only come from the halt.
    EXPECT_EQ(RunRexxProgram(Program("wartet.cmd", "x = linein('" + fifo + "')\ndo forever\n  nop\nend\n")), 0);
}

}  // namespace
}  // namespace kvd
