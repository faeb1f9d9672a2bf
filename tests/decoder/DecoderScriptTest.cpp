// The script that decoder tests are written in: its steps act on the decoder, and a failing
// expectation names its line and what the page held instead.
#include "tests/decoder/DecoderTestSupport.h"
#include "tests/support/ByteWords.h"
#include "tests/support/DecoderScript.h"

namespace kvd {
namespace {

using DecoderScript = DecoderTest;
using test::RunDecoderScript;

TEST_F(DecoderScript, ExpectationsThatHoldReportNothing)
{
    // The bytes 42 43 address row 1, column 2 (each minus 0x41), hence the two leading blanks. RPT
    // 42 adds two more o's to "Hallo", and the seven letters from column 2 leave the cursor at 9.
    EXPECT_EQ(RunDecoderScript(decoder, R"(
        # A comment, then text written twice over a reset.
        PUSH US 42 43 "Hallo" RPT 42
        ?row 1 = "  Hallooo"
        ?cursor 1,9
        ?cell 1,2 code=48 set=primary fg=7 size=normal underline=0
        RESET
        ?row 1 = ""
        ?cursor 0,0
    )"),
              "");
}

TEST_F(DecoderScript, AFailingExpectationNamesItsLineAndWhatWasFound)
{
    EXPECT_EQ(RunDecoderScript(decoder, R"(
        PUSH "Hallo" DBH
        ?row 0 = "Hello"
        ?cursor 1,1
        ?cell 0,0 code=48 fg=3 size=double-height
    )"),
              "line 3: row 0 is \"Hallo\", expected \"Hello\"\n"
              "line 4: cursor is at 0,5, expected 1,1\n"
              "line 5: cell 0,0: fg is 7, expected 3; size is normal, expected double-height\n");
}

TEST_F(DecoderScript, MistakesInTheScriptAreReportedAsFailures)
{
    // A faulty line does not end the run: each of the six adds its own message, in script order.
    EXPECT_EQ(
        RunDecoderScript(decoder, "PUSH US 4G\n?cell 30,0 fg=1\n?cell 0,0 colour=1\nPOKE 1\n?row 0 Hallo\n?cell 0,0  "),
        "line 1: unknown word 4G\n"
        "line 2: ?cell wants: ?cell ROW,COLUMN key=value ...\n"
        "line 3: cell 0,0: unknown cell property colour=1\n"
        "line 4: unknown step POKE\n"
        "line 5: ?row wants: ?row N = \"text\"\n"
        "line 6: ?cell wants: ?cell ROW,COLUMN key=value ...\n");
}

TEST_F(DecoderScript, TheScriptsDecoderStartsFreshAndKeepsItsSink)
{
    // This text must be gone when the script looks at row 0, or the script ran on the page left by
    // the test.
    Feed(Str("vorher"));
    Log().lineOpen = true;
    EXPECT_EQ(RunDecoderScript(decoder, "?row 0 = \"\"\nPUSH US 20 40"), "");
    EXPECT_FALSE(Log().sent.empty()) << "the facility request was answered through the test's sink";
}

TEST(ByteWords, NamesHexAndTextStandForTheirBytes)
{
    // The expected literal is split after \x41 because the following a would be read as one more
    // hex digit.
    EXPECT_EQ(test::Cept(R"(US 2f 41 "a b" CSI 9c STC)"),
              "\x1f\x2f\x41"
              "a b\x9b\x9c\x9f");
    std::string error;
    EXPECT_EQ(test::WordBytes("\"open", test::CeptNames(), &error), "");
    EXPECT_EQ(error, "text without its closing quote");
    EXPECT_THROW(test::Cept("USS"), std::invalid_argument);
}

}  // namespace
}  // namespace kvd
