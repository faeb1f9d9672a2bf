/*
 * Starts and shuts down the whole program on a headless platform, in a temporary program directory
 * that each test may damage or reconfigure. Tests write the settings first, call Start, send
 * messages or commands, and call RunShutdown before starting again, since the program's state is
 * global. Results are read from the platform's records, from the global state, and from the files
 * left on disk. The later tests go through the running shell to record and play macros and to mark
 * clip regions.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/core/AppMain.h"
#include "app/core/DispatchCommand.h"
#include "app/core/MainWindow.h"
#include "app/core/StatusLine.h"
#include "app/core/WelcomeDialog.h"
#include "automation/MacroFile.h"
#include "automation/MacroPlayer.h"
#include "automation/MacroState.h"
#include "automation/RexxLibrary.h"
#include "common/platform/HeadlessPlatform.h"
#include "common/platform/ProcessClock.h"
#include "common/profile/ProfileFile.h"
#include "decoder/DecoderEvents.h"
#include "decoder/DecoderScreen.h"
#include "decoder/render/PageRenderer.h"
#include "line/LineHooks.h"
#include "line/SendCode.h"
#include "pages/ClipRegion.h"
#include "resources/CommandIds.h"

namespace kvd {
namespace {

// Gives each test its own home folder, profile and program directory. Settings are found in two
// stages: the profile names the directory and the settings file, and that file holds the rest.
struct StartupFixture : ::testing::Test {
    HeadlessPlatform plat;
    std::filesystem::path home;

    void SetUp() override
    {
        // Process id and test name together keep runs side by side from sharing a folder.
        home =
            std::filesystem::temp_directory_path() / ("kvd-start-" + std::to_string(getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(home);
        plat.profilePath = (home / "profile.ini").string();
        SetPlatform(&plat);
        // The trailing slash matters, because file names are simply appended to this string.
        progDir = (home / "KORVEL").string() + "/";
        std::filesystem::create_directories(progDir + "FONTS");
        // The built program directory's libraries and fonts, copied so that a
        // test may take one away or break it.
        const std::filesystem::path built = KVD_BUILT_PROGRAM_DIR;
        std::filesystem::copy_file(built / "RASTEL.DLL", progDir + "RASTEL.DLL");
        for (const auto& font : std::filesystem::directory_iterator(built / "FONTS"))
            std::filesystem::copy_file(font.path(), progDir + "FONTS/" + font.path().filename().string());
        std::ofstream(progDir + "KORVEL.INI") << "[System]\r\n";
        plat.ProfileWrite("KORVEL", "KORVELDIR", progDir);
        plat.ProfileWrite("KORVEL", "KORVELINI", progDir + "KORVEL.INI");
    }
    std::string progDir;
    std::string Ini()
    {
        std::ifstream in(progDir + "KORVEL.INI", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void TearDown() override
    {
        // A failed start leaves settings cached; they go before their folder does.
        ProfileFlushAll();
        SetPlatform(nullptr);
        std::filesystem::remove_all(home);
    }
    // Builds argv with the program name in front. The pointers lead into args, which is not
    // changed after they are taken, so they hold for the whole call.
    int Start(std::vector<std::string> args)
    {
        args.insert(args.begin(), "kvd");
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        return RunStartup(static_cast<int>(argv.size()), argv.data());
    }
};

TEST_F(StartupFixture, StartFileIsTakenOnlyFromExactlyOneArgument)
{
    // No argument and two arguments both leave the start file empty, and a name of 400 characters
    // is cut to kStartFileMax.
    ASSERT_EQ(Start({}), START_OK);
    EXPECT_EQ(App().startFile, "");
    RunShutdown();
    ASSERT_EQ(Start({"a.PRO", "b.PRO"}), START_OK);
    EXPECT_EQ(App().startFile, "");
    RunShutdown();
    ASSERT_EQ(Start({"/home/u/Sitzung.pro"}), START_OK);
    EXPECT_EQ(App().startFile, "/home/u/Sitzung.pro");
    RunShutdown();
    ASSERT_EQ(Start({std::string(400, 'x')}), START_OK);
    EXPECT_EQ(App().startFile.size(), kStartFileMax);
    RunShutdown();
}

TEST_F(StartupFixture, TheStartFileIsOpenedByTheFirstMessageNotTheFirstTick)
{
    // Counts the queued timer messages for status field 7; each comparison adds 0 or 1.
    auto statusTicks = [this] {
        int ticks = 0;
        for (const Message& m : plat.queue_)
            ticks += m.target == StatusFieldTarget(7) && m.msg == WM_TIMER && m.p1 == kStatusFieldTimer;
        return ticks;
    };
    ASSERT_EQ(Start({}), START_OK);
    EXPECT_EQ(statusTicks(), 0);
    RunShutdown();
    // Messages left from the first run would be counted as well, so the queue is emptied before
    // the second.
    plat.queue_.clear();
    ASSERT_EQ(Start({"/home/u/Seite.DEC"}), START_OK);
    EXPECT_EQ(statusTicks(), 1) << "the tick that opens it waits in the queue already";
    EXPECT_TRUE(plat.TimerRunning(StatusFieldTarget(7), kStatusFieldTimer)) << "the timer goes on";
    RunShutdown();
    EXPECT_GE(MillisecondsSinceExec(), 0);
}

// The fonts of the device cells are loaded when a display of 1.5 or 2 device pels to the pel first
// lays the page out; a display between the ratios the fonts have, or a program directory without
// them, gets the page at the window's pels.
TEST_F(StartupFixture, TheLayoutTakesTheDisplaysDevicePelsWhereTheFontsHaveThem)
{
    struct Case {
        double display;
        bool fontsThere;
        double drawn;
    } cases[] = {{1, true, 1}, {1.25, true, 1}, {2, true, 2}, {1.5, true, 1.5}, {2, false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.display);
        // The font file is not put back, so the case without it has to stay last in the table.
        if (!c.fontsThere) std::filesystem::remove(progDir + "FONTS/FONT_100.FON");
        plat.devicePixelRatio = c.display;
        ASSERT_EQ(Start({}), START_OK);
        plat.Send(TGT_MAIN_CLIENT, WM_SIZE, 0, 700 | (600 << 16));
        const LayoutRect page = MainWindowLayout().decoder;
        EXPECT_EQ(RenderPelRatio(), c.drawn);
        // A page 480 wide shows the sums: at 1.5 the surface is 720 wide, and a cell grows from
        // 480 / 40 = 12 to 18. At 1.25 nothing is scaled, and the fonts for device cells stay
        // unloaded.
        EXPECT_EQ(WindowSurface().width, int(page.w * c.drawn));
        EXPECT_EQ(RenderCellWidth(), int(page.w / 40 * c.drawn));
        EXPECT_EQ(App().fonts.faces.size(), size_t(c.drawn > 1 ? kFontFileCount : kStepFontFileCount));
        RunShutdown();
    }
}

TEST_F(StartupFixture, WelcomeDialogFitsTheScreenAndIsCentredThenClosed)
{
    // The limit is inclusive: 1000 still gets the normal dialog and 1001 the other one.
    EXPECT_EQ(WelcomeDialogFor(1000), kDlgIdWelcome);
    EXPECT_EQ(WelcomeDialogFor(1001), kDlgIdWelcomeNarrow);
    plat.screenWidth = 1280;
    plat.screenHeight = 1024;
    int handle = OpenWelcomeDialog();
    ASSERT_EQ(plat.modelessOpened.back(), kDlgIdWelcomeNarrow);
    const HeadlessDialog& d = *plat.modeless.at(handle);
    EXPECT_EQ(d.x, (1280 - d.width) / 2);
    EXPECT_EQ(d.y, (1024 - d.height) / 2);
    plat.CloseModelessDialog(handle);

    ASSERT_EQ(Start({}), START_OK);
    EXPECT_TRUE(plat.modeless.empty()) << "the welcome dialog is gone once the program is up";
    RunShutdown();
}

TEST_F(StartupFixture, ProgramComesUpWithFrameDecoderWindowAndPollTimer)
{
    ASSERT_EQ(Start({}), START_OK);
    EXPECT_TRUE(plat.WindowExists(TGT_MAIN_FRAME));
    EXPECT_TRUE(plat.WindowExists(TGT_DECODER));
    EXPECT_EQ(plat.windows[TGT_MAIN_FRAME].windowClass, "KVD-Hauptfenster");
    EXPECT_EQ(plat.windows[TGT_DECODER].windowClass, "KVD-Dekoderfenster");
    // The children in their creation order.
    const std::vector<int> children(plat.windowsCreated.begin() + 2, plat.windowsCreated.begin() + 21);
    EXPECT_EQ(children, (std::vector<int>{TGT_SPEEDBAR, TGT_COMBOBOX, TGT_DECODER, TGT_STATUS, 10, 11, 12, 13, 14, 30,
                                          31, 32, 33, 34, 35, 36, 37, TGT_KEYPAD, TGT_KEYPAD_CLIENT}));
    EXPECT_TRUE(plat.TimerRunning(StatusFieldTarget(7), 1)) << "the status fields' 1200 ms timer";
    EXPECT_TRUE(plat.menu[CMD_DIAL].enabled) << "disconnected: dialing offered";
    EXPECT_FALSE(plat.menu[CMD_HANG_UP].enabled) << "disconnected: nothing to hang up";
    EXPECT_TRUE(plat.TimerRunning(TGT_DECODER, kDecoderPollTimer));
    EXPECT_TRUE(plat.frame.shown);
    EXPECT_TRUE(plat.frame.maximised) << "nothing saved: maximised";
    EXPECT_EQ(plat.pointer, PTR_ARROW);
    ASSERT_NE(App().cellBuffer, nullptr);
    ASSERT_NE(App().bitmapBuffer, nullptr);

    // Shutdown has to undo the start completely: timers stopped, windows destroyed and buffers
    // released to null.
    RunShutdown();
    EXPECT_FALSE(plat.TimerRunning(TGT_DECODER, kDecoderPollTimer));
    EXPECT_FALSE(plat.TimerRunning(StatusFieldTarget(7), 1));
    EXPECT_FALSE(plat.WindowExists(TGT_MAIN_FRAME));
    EXPECT_FALSE(plat.WindowExists(TGT_DECODER));
    EXPECT_EQ(App().cellBuffer, nullptr);
    EXPECT_EQ(plat.pointer, PTR_ARROW);
}

TEST_F(StartupFixture, TheLinesHangUpRequestReachesTheMainFrameAsTheHangUpCommand)
{
    ASSERT_EQ(Start({}), START_OK);
    // Startup may have queued messages of its own, so the queue is emptied to leave only the
    // request. The hook merely posts the command; nothing is hung up inside the call.
    plat.queue_.clear();
    Hooks().requestHangUp();
    ASSERT_EQ(plat.queue_.size(), 1u);
    const Message& m = plat.queue_.front();
    EXPECT_EQ(m.target, TGT_MAIN_FRAME);
    EXPECT_EQ(m.msg, WM_COMMAND);
    EXPECT_EQ(m.p1, CMD_HANG_UP) << "run later, as the user's F4 would be";
    RunShutdown();
}

TEST_F(StartupFixture, FailedWindowStagesEndWithTheirCodeAndCleanUp)
{
    // Each row makes one window fail to be created and names the code the start must return. The
    // status fields count down together, from -6 for field 4 to -10 for field 8.
    struct Case {
        int failing;
        int code;
    } cases[] = {
        {TGT_MAIN_FRAME, START_FRAME},
        {TGT_MAIN_CLIENT, START_FRAME},
        {TGT_SPEEDBAR, START_SPEEDBAR},
        {TGT_COMBOBOX, START_COMBOBOX},
        {TGT_DECODER, START_DECODER_WINDOW},
        {TGT_STATUS, START_STATUS_WINDOW},
        {StatusFieldTarget(4), -6},
        {StatusFieldTarget(5), -7},
        {StatusFieldTarget(6), -8},
        {StatusFieldTarget(7), -9},
        {StatusFieldTarget(8), -10},
        {TGT_SPEEDBAR_BUTTON_FIRST, START_SPEEDBAR_BUTTON},
        {TGT_SPEEDBAR_BUTTON_FIRST + 7, START_SPEEDBAR_BUTTON},
    };
    for (const Case& c : cases) {
        // All cases run in one process, so every failed start must clean up well enough for the
        // next to get as far as its own failing window.
        plat.failWindow = c.failing;
        EXPECT_EQ(Start({}), c.code) << c.failing;
        EXPECT_FALSE(plat.WindowExists(TGT_MAIN_FRAME)) << "the frame is destroyed after a failure";
        EXPECT_TRUE(plat.modeless.empty());
        EXPECT_EQ(plat.pointer, PTR_ARROW);
        EXPECT_FALSE(plat.TimerRunning(TGT_DECODER, kDecoderPollTimer));
    }
}

TEST_F(StartupFixture, NoProgramDirectoryAndTheQuestionCancelledEndsWithSettingsCode)
{
    // The profile holds the path of the program directory, so removing it makes the start ask for
    // one. No answer is prepared, and the question counts as cancelled.
    std::filesystem::remove(plat.profilePath);
    EXPECT_EQ(Start({}), START_SETTINGS);
    EXPECT_EQ(plat.dialogsRun.size(), 1u) << "the program-directory question was asked";
    EXPECT_FALSE(plat.WindowExists(TGT_MAIN_FRAME));
    EXPECT_TRUE(plat.modeless.empty());
}

TEST_F(StartupFixture, MissingOrBrokenLibraryAndFontFilesEndWithTheirCodes)
{
    namespace fs = std::filesystem;
    // Keep and restore work as a pair over a single spare file. The copy throws if the spare
    // already exists, and the rename in restore clears it away for the next keep.
    auto keep = [&](const std::string& name) { fs::copy_file(progDir + name, home / "kept"); };
    auto restore = [&](const std::string& name) {
        fs::remove(progDir + name);
        fs::rename(home / "kept", progDir + name);
    };
    struct Case {
        const char* file;
        bool remove;  // else its contents are replaced by garbage
        int code;
    } cases[] = {
        {"RASTEL.DLL", true, START_RASTEL},        {"RASTEL.DLL", false, START_RASTEL},
        {"FONTS/FONT_37.FON", true, START_FONTS},  {"FONTS/FONT_01.FON", false, START_FONTS},
        {"FONTS/FONT_60.FON", false, START_FONTS},
    };
    for (const Case& c : cases) {
        keep(c.file);
        if (c.remove)
            fs::remove(progDir + c.file);
        else
            std::ofstream(progDir + c.file, std::ios::trunc) << "kaputt";
        // A missing file and a damaged one end with the same code, and the stages before it are
        // undone.
        EXPECT_EQ(Start({}), c.code) << c.file;
        EXPECT_TRUE(App().fonts.faces.empty()) << "fonts loaded before the failure are unloaded again";
        EXPECT_EQ(App().rastel.module, nullptr);
        EXPECT_FALSE(plat.WindowExists(TGT_MAIN_FRAME));
        restore(c.file);
    }
    // A library that lacks one of the seven entries.
    keep("RASTEL.DLL");
    // The old library goes first, because copy_file without an overwrite option refuses an
    // existing target.
    fs::remove(progDir + "RASTEL.DLL");
    fs::copy_file(fs::path(KVD_LACKING_RASTEL_DIR) / "RASTEL.DLL", progDir + "RASTEL.DLL");
    EXPECT_EQ(Start({}), START_RASTEL_ENTRIES);
    EXPECT_EQ(App().rastel.module, nullptr) << "the failure clean-up frees the library";
    restore("RASTEL.DLL");

    // With every file back in place the start succeeds, which also shows that the failures above
    // left nothing in the way.
    ASSERT_EQ(Start({}), START_OK);
    EXPECT_EQ(App().fonts.faces.size(), size_t(kStepFontFileCount)) << "the device cells' fonts wait until needed";
    // The font table is filled beyond the fonts loaded so far: the first entry after them already
    // has its id, equal to its index.
    EXPECT_EQ(App().fontTable->entries[kStepFontFileCount].localId, kStepFontFileCount);
    RunShutdown();
    EXPECT_TRUE(App().fonts.faces.empty());
    EXPECT_EQ(App().rastel.module, nullptr);
}

TEST_F(StartupFixture, SettingsThatCannotBeSavedAreToldBeforeTheProgramEnds)
{
    for (bool writable : {true, false}) {
        SCOPED_TRACE(writable ? "writable" : "access file in a missing folder");
        plat.messageBoxes.clear();
        // The second path lies in a folder that is never created, so writing the access file at
        // shutdown fails.
        const std::string accessFile = writable ? progDir + "ALLZG.BIN" : (home / "fehlt" / "ALLZG.BIN").string();
        std::ofstream(progDir + "KORVEL.INI") << "[System]\r\nZugangFileName=" << accessFile << "\r\n";
        ASSERT_EQ(Start({}), START_OK);
        RunShutdown();
        // The count is taken after RunShutdown, since the message appears while the program ends.
        ASSERT_EQ(plat.messageBoxes.size(), writable ? 0u : 1u);
        if (!writable) {
            EXPECT_NE(plat.messageBoxes[0].text.find("nicht gespeichert"), std::string::npos);
        }
    }
}

TEST_F(StartupFixture, FramePositionComesFromTheSettingsAndGoesBackAtExit)
{
    // 100 + 700 and 50 + 500 fit the screen, so the saved place is used and the frame is not
    // maximised.
    std::ofstream(progDir + "KORVEL.INI") << "[Anzeige]\r\nXPos=100\r\nYPos=50\r\nBreite=700\r\nHoehe=500\r\n";
    ASSERT_EQ(Start({}), START_OK);
    EXPECT_TRUE(plat.frame.shown);
    EXPECT_FALSE(plat.frame.maximised);
    EXPECT_EQ(plat.frame.x, 100);
    EXPECT_EQ(plat.frame.w, 700);
    plat.SetWindowPos(TGT_MAIN_FRAME, 20, 30, 800, 600);
    // The command must reach the loop's end by itself: the loop below returns only once quitting
    // has been asked for.
    plat.Send(TGT_MAIN_FRAME, WM_COMMAND, CMD_SAVE_AND_EXIT, 0);  // Speichern & Beenden
    plat.RunMessageLoop(App().loopMode, PollLine);
    RunShutdown();
    // The file is read after shutdown, by which time the new place must be on disk.
    const std::string ini = Ini();
    EXPECT_NE(ini.find("XPos=20"), std::string::npos) << ini;
    EXPECT_NE(ini.find("Hoehe=600"), std::string::npos) << ini;
}

TEST_F(StartupFixture, LoopModeComesFromQueueFlag)
{
    // Replaces the settings file written by SetUp, so this is the only entry the start finds.
    std::ofstream(progDir + "KORVEL.INI") << "[System]\r\nQueueFlag=2\r\n";
    ASSERT_EQ(Start({}), START_OK);
    EXPECT_EQ(App().loopMode, 2);
    RunShutdown();
}

TEST_F(StartupFixture, QuitEndsEveryLoopModeAtOnce)
{
    for (int mode : {0, 1, 2, 5}) {
        ASSERT_EQ(Start({}), START_OK);
        // Set after Start, because starting takes the mode from the settings. The quit is posted
        // before the loop begins, so each mode must notice one that is already waiting.
        App().loopMode = mode;
        plat.PostQuit();
        plat.RunMessageLoop(App().loopMode, PollLine);
        RunShutdown();
        EXPECT_FALSE(plat.WindowExists(TGT_MAIN_FRAME)) << mode;
    }
}

TEST_F(StartupFixture, KvdMainRunsTheLoopUntilQuitAndReturnsZero)
{
    // The message is posted before the program starts and answered only when the loop delivers it.
    // The quit therefore comes from inside the running loop, which shows that KvdMain got that
    // far.
    plat.RegisterTarget(TGT_DIALOG, [this](const Message& m) {
        if (m.msg == WM_USER) plat.PostQuit();
        return intptr_t{0};
    });
    plat.Post(TGT_DIALOG, WM_USER, 0, 0);
    char name[] = "kvd";
    char* argv[] = {name};
    EXPECT_EQ(KvdMain(1, argv), 0);
    EXPECT_FALSE(plat.WindowExists(TGT_MAIN_FRAME));
}

// The shell's own steps reach the recorder where they are taken, and a
// recording still running when the program ends is saved.
TEST_F(StartupFixture, TheShellRecordsItsStepsIntoAMacroAndSavesItAtTheEnd)
{
    ASSERT_EQ(Start({}), START_OK);
    plat.Send(TGT_MAIN_CLIENT, WM_SIZE, 0, 1100 | (600 << 16));  // the page gets its cells
    const std::string macro = (home / "M.MKO").string(), text = (home / "seite.txt").string();
    // Answers are used up in order: the first file dialog names the macro, the second the text
    // file.
    plat.fileDialogAnswers = {macro, text};
    DispatchCommand(CMD_RECORD_MACRO);
    ASSERT_EQ(Macro().state, MACRO_RECORDING);
    EXPECT_TRUE(plat.menu[CMD_END_MACRO_RECORDING].enabled);
    EXPECT_FALSE(plat.menu[CMD_PLAY_MACRO].enabled);
    EXPECT_FALSE(plat.menu[CMD_START_REXX].enabled);
    // From here each step should leave one token, in this order: the code sent, the text saved,
    // the copy, the decoder's event as a wait, and the mouse press and release as start and end of
    // a clip.
    SendCode(0x13);
    DispatchCommand(CMD_SAVE_TEXT);
    DispatchCommand(CMD_COPY);
    plat.Send(TGT_DECODER, WM_DECODER_EVENT, DEC_MSG_DCT, 0);
    plat.Send(TGT_DECODER, WM_BUTTON1DOWN, MousePos(0, 0), 0);
    plat.Send(TGT_DECODER, WM_BUTTON1UP, MousePos(0, 0), 0);
    // Recording is never stopped by command, so the closing MACRO_END can only come from the
    // shutdown.
    RunShutdown();

    std::ifstream in(macro, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    std::vector<int> types;
    MacroToken t;
    // Each token says how long it is, and the loop steps by that size until no further token can
    // be read.
    for (size_t pos = 0; ReadMacroToken(bytes.data(), bytes.size(), pos, t); pos += t.size) types.push_back(t.type);
    EXPECT_EQ(types, (std::vector<int>{MACRO_CODE, MACRO_SAVE_TEXT, MACRO_COPY, MACRO_WAIT, MACRO_CLIP_START,
                                       MACRO_CLIP_END, MACRO_END}));
    EXPECT_EQ(Macro().state, MACRO_IDLE);
}

TEST_F(StartupFixture, PlayedClipTokensMarkTheRegionOfTheirCells)
{
    ASSERT_EQ(Start({}), START_OK);
    plat.Send(TGT_MAIN_CLIENT, WM_SIZE, 0, 1100 | (600 << 16));
    // The buffer has the full size a macro file may reach; length grows with each token, and only
    // that much is written to the file.
    std::vector<uint8_t> bytes(kMacroFileMax);
    size_t length = 0;
    AppendMacroToken(bytes.data(), length, MACRO_CLIP_START, {}, 2, 3);
    AppendMacroToken(bytes.data(), length, MACRO_CLIP_DRAG, {}, 30, 10);
    AppendMacroToken(bytes.data(), length, MACRO_CLIP_END);
    AppendMacroToken(bytes.data(), length, MACRO_END);
    const std::string macro = (home / "CLIP.MKO").string();
    std::ofstream(macro, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), long(length));
    // The macro plays to its end within this call, so the region can be checked without running
    // the message loop.
    ASSERT_EQ(PlayMacro(macro), 1);
    const ClipRegion& c = TheClipRegion();
    const int w = RenderCellWidth(), h = RenderCellHeight();
    ASSERT_GT(w, 0);
    EXPECT_TRUE(c.exists);
    EXPECT_EQ(c.startX, 2 * w);
    // Tokens count rows from the opposite edge to the window's pels, so row 3 lies at (LastRow() -
    // 3) * h. Columns need no turning: column 30 begins at 30 * w.
    EXPECT_EQ(c.startY, (LastRow() - 3) * h);
    EXPECT_EQ(c.endX, 30 * w);
    EXPECT_EQ(c.endY, (LastRow() - 10) * h);
    EXPECT_EQ(Macro().state, MACRO_IDLE);
    RunShutdown();
}

TEST_F(StartupFixture, KvdClipMarksTheCellsAsTheMouseWouldAndCopiesThem)
{
    ASSERT_EQ(Start({}), START_OK);
    plat.Send(TGT_MAIN_CLIENT, WM_SIZE, 0, 1100 | (600 << 16));
    // Column 40 is refused, while the same call with column 30 goes through.
    EXPECT_EQ(CallRexxFunction("KVD_Clip", {"2", "3", "40", "10"}).text, "WRONG_PARAMS");
    const RexxAnswer answer = CallRexxFunction("KVD_Clip", {"2", "3", "30", "10"});
    EXPECT_TRUE(answer.valid);
    EXPECT_EQ(answer.text, "OK");
    const ClipRegion& c = TheClipRegion();
    const int w = RenderCellWidth(), h = RenderCellHeight();
    EXPECT_EQ(c.startX, 2 * w);
    EXPECT_EQ(c.endX, 30 * w);
    // Copying orders the corners: start is the lower left one.
    EXPECT_EQ(c.startY, (LastRow() - 10) * h);
    EXPECT_EQ(c.endY, (LastRow() - 3) * h);
    // Both corners belong to the region: rows 3 to 10 are 8 and columns 2 to 30 are 29, which
    // makes 8 * 31 = 248 characters.
    EXPECT_EQ(plat.clipboardText.size(), 8u * (29 + 2)) << "eight rows of 29 cells, each with CR LF";
    EXPECT_GT(plat.clipboardPicture.width, 0);
    RunShutdown();
}

}  // namespace
}  // namespace kvd
