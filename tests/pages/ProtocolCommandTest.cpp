// The recorder's operations: which are allowed in which state, their results,
// and the state each leaves behind.
#include "tests/pages/PagesTestSupport.h"

#include "decoder/CeptParser.h"
#include "pages/ProtocolCommand.h"
#include "pages/ProtocolRecorder.h"
#include "pages/ReceivedBlocks.h"
#include "settings/SystemSettings.h"

namespace kvd {
namespace {

using ProtocolCommandTest = PagesTest;

// Most refusals drop the recorder to idle, so an operation out of place also ends a recording.
// PROT_PLAY with a missing file is the exception: it returns PROT_NO_FILE and leaves the state
// alone, even while recording or paused. PROT_CONTINUE outside playback returns PROT_ENDED, not a
// refusal, and goes to idle too.
TEST_F(ProtocolCommandTest, ResultsAndStatesFollowTheTable)
{
    const std::string existing = WriteFile("da.PRO", RecordBytes(16, Str("Seite")));
    const std::string missing = Path("fehlt.PRO");
    // The folder "kein" does not exist, so the file cannot be created and recording does not
    // start.
    const std::string unwritable = Path("kein/ordner.PRO");
    const struct {
        int state;
        int operation;
        std::string file;
        int result;
        int stateAfter;
    } cases[] = {
        {PROT_IDLE, PROT_RECORD, Path("neu.PRO"), PROT_OK, PROT_RECORDING},
        {PROT_IDLE, PROT_RECORD, unwritable, PROT_REFUSED, PROT_IDLE},
        {PROT_RECORDING, PROT_RECORD, Path("neu.PRO"), PROT_REFUSED, PROT_IDLE},
        {PROT_PLAYING, PROT_RECORD, Path("neu.PRO"), PROT_REFUSED, PROT_IDLE},
        {PROT_PAUSED, PROT_RECORD, "", PROT_OK, PROT_RECORDING},
        {PROT_RECORDING, PROT_STOP, "", PROT_OK, PROT_IDLE},
        {PROT_IDLE, PROT_STOP, "", PROT_REFUSED, PROT_IDLE},
        {PROT_PAUSED, PROT_STOP, "", PROT_REFUSED, PROT_IDLE},
        {PROT_PLAYING, PROT_STOP, "", PROT_REFUSED, PROT_IDLE},
        {PROT_RECORDING, PROT_PAUSE, "", PROT_OK, PROT_PAUSED},
        {PROT_PAUSED, PROT_PAUSE, "", PROT_REFUSED, PROT_IDLE},
        {PROT_IDLE, PROT_PLAY, existing, PROT_OK, PROT_PLAYING},
        {PROT_RECORDING, PROT_PLAY, existing, PROT_REFUSED, PROT_IDLE},
        {PROT_PLAYING, PROT_PLAY, existing, PROT_REFUSED, PROT_IDLE},
        {PROT_IDLE, PROT_PLAY, missing, PROT_NO_FILE, PROT_IDLE},
        {PROT_RECORDING, PROT_PLAY, missing, PROT_NO_FILE, PROT_RECORDING},
        {PROT_PAUSED, PROT_PLAY, missing, PROT_NO_FILE, PROT_PAUSED},
        {PROT_IDLE, PROT_CONTINUE, "", PROT_ENDED, PROT_IDLE},
        {PROT_RECORDING, PROT_CONTINUE, "", PROT_ENDED, PROT_IDLE},
        {PROT_PAUSED, PROT_CONTINUE, "", PROT_ENDED, PROT_IDLE},
        {PROT_RECORDING, 0, "", PROT_REFUSED, PROT_IDLE},
        {PROT_PAUSED, 6, "", PROT_REFUSED, PROT_IDLE},
    };
    for (const auto& c : cases) {
        // The state is set by hand, so a row does not depend on what the row before it left
        // behind.
        Recorder().state = c.state;
        EXPECT_EQ(ProtocolCommand(c.operation, c.file), c.result) << "operation " << c.operation << " in " << c.state;
        EXPECT_EQ(Recorder().state, c.stateAfter) << "operation " << c.operation << " in " << c.state;
    }
}

// Of the four blocks, b arrives during the pause and d after the stop, so the file holds just the
// records of a and c.
TEST_F(ProtocolCommandTest, PausedBlocksAreLeftOutAndRecordResumesTheSameFile)
{
    // With the line closed the dispatcher would leave the frames in the queue and nothing would be
    // recorded.
    SetLineOpen(true);
    const auto receive = [](const char* text) {
        QueueFrame(FRAME_OUTSIDE, Str(text));
        DispatchReceivedBlocks();
    };
    const std::string name = Path("sitzung.PRO");
    ASSERT_EQ(ProtocolCommand(PROT_RECORD, name), PROT_OK);
    receive("a");
    ASSERT_EQ(ProtocolCommand(PROT_PAUSE, ""), PROT_OK);
    receive("b");
    // From the pause, PROT_RECORD goes on with the file already in use. The name passed here is
    // ignored, and ProtocolFileName still gives the first one.
    ASSERT_EQ(ProtocolCommand(PROT_RECORD, Path("anders.PRO")), PROT_OK);
    receive("c");
    ASSERT_EQ(ProtocolCommand(PROT_STOP, ""), PROT_OK);
    receive("d");
    EXPECT_EQ(ReadFile(name), Join({RecordBytes(16, Str("a")), RecordBytes(16, Str("c"))}));
    EXPECT_EQ(ProtocolFileName(), name);
    EXPECT_TRUE(ReadFile(Path("anders.PRO")).empty());
}

// The old content goes as soon as recording starts, before a first block has arrived.
TEST_F(ProtocolCommandTest, RecordingReplacesAnExistingFile)
{
    const std::string name = WriteFile("alt.PRO", RecordBytes(16, Str("alt")));
    ASSERT_EQ(ProtocolCommand(PROT_RECORD, name), PROT_OK);
    EXPECT_TRUE(ReadFile(name).empty());
}

// Both recordings use the same name; they differ in prot2Wps alone, so the object can come from
// nothing else.
TEST_F(ProtocolCommandTest, DesktopObjectOnlyWhenTheSettingAsksForIt)
{
    Sys().programDir = "/opt/korvel/";
    const std::string name = Path("Sitzung vom 3.5.PRO");
    ASSERT_EQ(ProtocolCommand(PROT_RECORD, name), PROT_OK);
    EXPECT_TRUE(plat.desktopObjects.empty());
    // Needed because PROT_RECORD is refused while a recording is running.
    ProtocolCommand(PROT_STOP, "");

    Sys().prot2Wps = 1;
    ASSERT_EQ(ProtocolCommand(PROT_RECORD, name), PROT_OK);
    ASSERT_EQ(plat.desktopObjects.size(), 1u);
    const auto& object = plat.desktopObjects[0];
    EXPECT_EQ(object.folderId, "<KORVELPROT>");
    // The title is the file name without its folder and without the last extension; the dot inside
    // "3.5" stays.
    EXPECT_EQ(object.title, "Sitzung vom 3.5");
    // The program name is put straight behind programDir, which therefore has to end in a slash.
    EXPECT_EQ(object.program, "/opt/korvel/kvd");
    EXPECT_EQ(object.parameter, name);
}

}  // namespace
}  // namespace kvd
