// The recorder: what each recorded action appends, how the file is written
// beside an older one, and what a recording that outgrows its buffer does.
#include <sys/stat.h>

#include "automation/MacroFile.h"
#include "automation/MacroPlayer.h"
#include "automation/MacroRecorder.h"
#include "automation/MacroState.h"
#include "tests/automation/MacroFixture.h"

namespace kvd {
namespace {

using MacroRecorderTest = MacroFixture;
using Strings = std::vector<std::string>;

// The dial opens a span that lasts until MacroLoginEnded, and what happens inside it is left out
// of the file. The '0' and the first page end fall into that span, so two codes and one wait
// remain, and stopping adds the end token.
TEST_F(MacroRecorderTest, ADialTwoCodesAPageEndAndAHangUpMakeThe265ByteFile)
{
    ASSERT_EQ(StartMacroRecord(Path("GAST.MKO")), 1);
    EXPECT_EQ(MacroRecordDial("Gast"), 1);
    // The login's own codes and pages are not recorded.
    MacroRecordCode('0');
    MacroPageEnd();
    MacroLoginEnded();
    MacroRecordCode(0x13);
    MacroRecordCode(0x1C);
    MacroPageEnd();
    MacroRecordHangup();
    ASSERT_EQ(StopMacroRecord(), 1);

    // The expected bytes come from the same append function the recorder may share, so the size of
    // 265 is checked separately.
    const std::vector<uint8_t> expected = MacroBuilder{}
                                              .Add(MACRO_ACCESS, "Gast")
                                              .Add(MACRO_DIAL)
                                              .Add(MACRO_CODE, {}, 0x13)
                                              .Add(MACRO_CODE, {}, 0x1C)
                                              .Add(MACRO_WAIT)
                                              .Add(MACRO_HANGUP)
                                              .Add(MACRO_END)
                                              .bytes;
    EXPECT_EQ(expected.size(), 265u);
    EXPECT_EQ(Bytes("GAST.MKO"), expected);
    // Starting gives status 130 and event 5, a saved recording status 135 and event 7. The idle
    // state at the end allows the next recording.
    EXPECT_EQ(Log(), (Strings{"status 130", "event 5", "status 135", "event 7"}));
    EXPECT_EQ(Macro().state, MACRO_IDLE);
}

TEST_F(MacroRecorderTest, EveryRecordedActionAppendsItsToken)
{
    StartMacroRecord(Path("ALLES.MKO"));
    // The calls use the constants while the expected tokens below use plain numbers, so a constant
    // that changed its value would show here as a different file.
    MacroRecordFile(MACRO_SAVE_TEXT, "/t/seite.txt");
    MacroRecordFile(MACRO_SAVE_OS2_BITMAP, "/b/os2.bmp");
    MacroRecordFile(MACRO_SAVE_WIN_BITMAP, "/b/win.bmp");
    MacroRecordFile(MACRO_SAVE_PICTURE, "/d/seite.dec");
    MacroRecordFile(MACRO_LOAD_PICTURE, "/d/alt.dec");
    MacroRecordFile(MACRO_SHOW_PROTOCOL, "/p/s.pro");
    MacroRecordPrint(MACRO_PRINT_GRAPHIC, 3);
    MacroRecordPrint(MACRO_PRINT_TEXT, 1);
    MacroRecordClip(MACRO_CLIP_START, 2, 3);
    MacroRecordClip(MACRO_CLIP_DRAG, 30, 10);
    // The end of a clip has no position in the file: its two arguments are dropped and token 19
    // takes one byte.
    MacroRecordClip(MACRO_CLIP_END, 0, 0);
    MacroRecordCopy();
    MacroRecordProtocolAdvance();
    StopMacroRecord();
    EXPECT_EQ(Bytes("ALLES.MKO"), MacroBuilder{}
                                      .Add(9, "/t/seite.txt")
                                      .Add(10, "/b/os2.bmp")
                                      .Add(11, "/b/win.bmp")
                                      .Add(17, "/d/seite.dec")
                                      .Add(21, "/d/alt.dec")
                                      .Add(22, "/p/s.pro")
                                      .Add(7, {}, 3)
                                      .Add(8, {}, 1)
                                      .Add(18, {}, 2, 3)
                                      .Add(20, {}, 30, 10)
                                      .Add(19)
                                      .Add(23)
                                      .Add(24)
                                      .Add(1)
                                      .bytes);
}

TEST_F(MacroRecorderTest, NothingIsRecordedWhileIdleAndAnEmptyRecordingWritesNoFile)
{
    EXPECT_EQ(MacroRecordCode(0x13), 0);
    EXPECT_EQ(MacroRecordDial("Gast"), 0);
    // A dial that is refused must not set the flag either; left set, it would suppress the codes
    // of the next recording until a login ended.
    EXPECT_EQ(Macro().dialInProgress, 0);
    EXPECT_EQ(StopMacroRecord(), 0);
    ASSERT_EQ(StartMacroRecord(Path("LEER.MKO")), 1);
    EXPECT_EQ(StartMacroRecord(Path("ZWEI.MKO")), 0) << "one recording at a time";
    // Stopping succeeds although nothing was recorded. The empty recording gets status 140 in
    // place of 135, and no file holding a lone end token is left behind.
    EXPECT_EQ(StopMacroRecord(), 1);
    EXPECT_FALSE(std::filesystem::exists(Path("LEER.MKO")));
    EXPECT_EQ(Log(), (Strings{"status 130", "event 5", "status 140", "event 7"}));
}

TEST_F(MacroRecorderTest, AnOlderFileIsKeptAsBak)
{
    std::filesystem::create_directories(dir / "a.b");
    // The three names cover an ordinary extension, a dot in both folder and name, and a dot in the
    // folder alone. For "a.b/OHNE" the backup's ending must be added to the name; cutting at the
    // last dot of the whole path would give "a.BAK".
    for (const char* name : {"MEINMAK.MKO", "a.b/MEINMAK.MKO", "a.b/OHNE"}) {
        Write(name, {1, 2, 3});
        StartMacroRecord(Path(name));
        MacroRecordCopy();
        ASSERT_EQ(StopMacroRecord(), 1) << name;
        // Token 23 is the copy and 1 the end, so nothing of the older 1, 2, 3 may remain in the
        // new file.
        EXPECT_EQ(Bytes(name), (std::vector<uint8_t>{23, 1})) << name;
    }
    EXPECT_EQ(Bytes("MEINMAK.BAK"), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(Bytes("a.b/MEINMAK.BAK"), (std::vector<uint8_t>{1, 2, 3})) << "the name's own dot counts";
    EXPECT_EQ(Bytes("a.b/OHNE.BAK"), (std::vector<uint8_t>{1, 2, 3}));
}

// A folder holds the backup's name, so the older macro stays where it is; the new one replaces it whole.
TEST_F(MacroRecorderTest, AnOlderFileThatCannotBecomeTheBackupIsReplacedWhole)
{
    // The folder is not empty, so moving a file onto its name fails and it cannot be cleared away
    // by a plain remove.
    std::filesystem::create_directories(dir / "ALT.BAK" / "belegt");
    // The older file is far longer than the two new bytes, so writing over it without shortening
    // it would leave a tail of sevens.
    Write("ALT.MKO", std::vector<uint8_t>(300, 7));
    StartMacroRecord(Path("ALT.MKO"));
    MacroRecordCopy();
    ASSERT_EQ(StopMacroRecord(), 1);
    EXPECT_EQ(Bytes("ALT.MKO"), (std::vector<uint8_t>{23, 1}));
}

// The keys of a recording may include a password: a user who keeps files to himself keeps macros too.
TEST_F(MacroRecorderTest, ANewMacroHasThePermissionsTheUmaskAllows)
{
    // The mask belongs to the whole process. It is put back before the first assertion, because a
    // failing ASSERT leaves the function at once and later tests would inherit the mask.
    const mode_t before = umask(077);
    StartMacroRecord(Path("GEHEIM.MKO"));
    MacroRecordCode('x');
    const int stopped = StopMacroRecord();
    umask(before);
    ASSERT_EQ(stopped, 1);
    struct stat st {};
    ASSERT_EQ(stat(Path("GEHEIM.MKO").c_str(), &st), 0);
    // A file created with 0666 under the mask 077 ends up with 0600.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(MacroRecorderTest, AFileThatCannotBeCreatedEndsTheRecordingWithItsMessage)
{
    // The folder "fehlt" does not exist, so the failure comes when the file is created at the stop
    // and not at the start.
    StartMacroRecord(Path("fehlt/NEU.MKO"));
    MacroRecordCopy();
    EXPECT_EQ(StopMacroRecord(), 0);
    // Failing to write must still end the recording and send its messages; otherwise the recorder
    // would refuse every later start.
    EXPECT_EQ(Macro().state, MACRO_IDLE);
    EXPECT_EQ(Log().back(), "event 7");
    EXPECT_EQ(Log()[Log().size() - 2], "status 135");
}

TEST_F(MacroRecorderTest, AFullBufferStopsTheRecordingAndSavesIt)
{
    StartMacroRecord(Path("VOLL.MKO"));
    // The limit of 40000 lies above the 32767 codes that fit, so a recorder that accepted codes
    // without end would fail the checks below instead of looping forever.
    int recorded = 0;
    while (Macro().state == MACRO_RECORDING && recorded < 40000) recorded += MacroRecordCode('a') == 1;
    EXPECT_EQ(Macro().state, MACRO_IDLE);
    // The box comes last, after the stop has saved the file and sent its own messages.
    EXPECT_EQ(Log().back(), "box 155");
    const std::vector<uint8_t> file = Bytes("VOLL.MKO");
    // Each code takes 2 bytes: 32767 times 2 is 65534, and the end token makes 65535. The recorder
    // therefore has to keep one byte free for the end token.
    ASSERT_EQ(file.size(), 65535u) << "32767 codes and the end token";
    EXPECT_EQ(file.back(), MACRO_END);
    // The file closes with code type, 'a' and end, so the third byte from the end is a code type
    // if the last code was written whole.
    EXPECT_EQ(file[file.size() - 3], MACRO_CODE);
    EXPECT_EQ(MacroRecordCode('a'), 0) << "the recording has ended";
}

TEST_F(MacroRecorderTest, ARunningRecordingIsSavedWhenTheProgramEnds)
{
    StartMacroRecord(Path("ENDE.MKO"));
    MacroRecordHangup();
    // No stop was called before, so the exit path must add the end token itself: 15 is the hang-up
    // and 1 the end.
    StopMacroRecordAtExit();
    EXPECT_EQ(Bytes("ENDE.MKO"), (std::vector<uint8_t>{15, 1}));
}

}  // namespace
}  // namespace kvd
