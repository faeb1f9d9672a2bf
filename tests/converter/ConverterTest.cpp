// The macro converter: macros built token by token, converted to REXX text,
// and the files it leaves (or does not leave) behind.
#include <sys/stat.h>

#include <filesystem>
#include <vector>

#include <gtest/gtest.h>

#include "automation/MacroFile.h"
#include "converter/ConvertFile.h"
#include "converter/MacroConversion.h"
#include "converter/SkriptorRun.h"
#include "tests/profile/ProfileTestFiles.h"

namespace kvd {
namespace {

namespace fs = std::filesystem;

// A macro written token by token, as the recorder writes it.
class Macro {
public:
    // Appends one token at length_, which AppendMacroToken moves on, and returns the macro for
    // chaining. The check is EXPECT because ASSERT cannot be used in a function that returns a
    // value.
    Macro& Add(uint8_t type, std::string_view text = {}, uint8_t first = 0, uint8_t second = 0)
    {
        EXPECT_TRUE(AppendMacroToken(buffer_.data(), length_, type, text, first, second));
        return *this;
    }
    Macro& Codes(std::string_view codes)
    {
        // One MACRO_CODE token for each character, with the code as its first operand byte.
        for (char c : codes) Add(MACRO_CODE, {}, uint8_t(c));
        return *this;
    }
    // Copies only the length_ bytes written so far, not the unused rest of the buffer.
    std::string Bytes() const { return std::string(reinterpret_cast<const char*>(buffer_.data()), length_); }

private:
    std::vector<uint8_t> buffer_ = std::vector<uint8_t>(kMacroFileMax);
    size_t length_ = 0;
};

// The body of the converted program: the lines after the nine header lines.
int Convert(const std::string& bytes, std::vector<std::string>& body)
{
    std::string text;
    int lines = 0;
    // The input points into bytes, which must stay alive until ConvertMacro returns.
    const ConversionInput in{reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), "test.cmd",
                             "01.02.1994 um 03:04:05."};
    const int result = ConvertMacro(in, text, lines);
    body.clear();
    for (size_t at = 0, n = 0; at < text.size(); ++n) {
        const size_t end = text.find("\r\n", at);
        if (n >= 9) body.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return result;
}

TEST(MacroConversion, DialCodesWaitAndHangUpBecomeTheirBlocks)
{
    std::vector<std::string> body;
    ASSERT_EQ(Convert(Macro()
                          .Add(MACRO_ACCESS, "Gast")
                          .Add(MACRO_DIAL)
                          .Codes("\x13\x1C")
                          .Add(MACRO_WAIT)
                          .Add(MACRO_HANGUP)
                          .Add(MACRO_END)
                          .Bytes(),
                      body),
              CONVERT_OK);
    // The name from the access token becomes the argument of KVD_Online, and the whole dial block
    // is skipped when the program is already online. Its three closing ends belong to select, the
    // endless loop and the if. Codes 0x13 and 0x1C come out as * and #. Hanging up polls
    // KVD_IsOnline until it answers NO.
    const std::vector<std::string> expected = {
        "bOnline=KVD_IsOnline()",
        "  if bOnline=\"NO\" then do",
        "    KVD_Online(\"Gast\")",
        "    do forever",
        "      sText_1=KVD_GetText(38,23,39,23,0)",
        "      sText_2=KVD_GetText(4,1,10,1,0)",
        "      select",
        "      when sText_1<>\" \" then leave",
        "      when sText_2=\"Telekom\" then leave",
        "      otherwise test=\" \"",
        "    end",
        "  end",
        "end",
        "KVD_SendCept(\"*#\")",
        "KVD_WaitDCT()",
        "bOffline=KVD_Offline()",
        "do until bOffline=\"NO\"",
        "  bOffline=KVD_IsOnline()",
        "end",
        "/* Programmende */",
        "",
    };
    EXPECT_EQ(body, expected);
}

TEST(MacroConversion, HeaderNamesTheProgramAndItsCreation)
{
    std::string text;
    int lines = 0;
    // Held in a named variable because the input below carries only a pointer to the bytes.
    const std::string bytes = Macro().Add(MACRO_END).Bytes();
    ASSERT_EQ(ConvertMacro({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), "Post.cmd",
                            CreationStamp(1, 2, 1994, 3, 4, 5)},
                           text, lines),
              CONVERT_OK);
    // Compares the header up to the Autor line only. The program name is put in capitals, the
    // stamp is padded to two digits, and creation and last change share the same stamp.
    EXPECT_EQ(text.substr(0, text.find("   Autor:")),
              "/*\r\n   Programm:        POST.CMD\r\n   Version:         1.0\r\n"
              "   Erstellt:        01.02.1994 um 03:04:05.\r\n   Letzte Änderung: 01.02.1994 um 03:04:05.\r\n");
    // Nine header lines, the closing comment and the blank line after it.
    EXPECT_EQ(lines, 11);
}

TEST(MacroConversion, TokensAndTheirLines)
{
    struct Case {
        const char* what;
        Macro macro;
        std::vector<std::string> lines;
    };
    const std::string seventyFive(75, 'a');
    // Codes are cut into calls of 60, so 75 give 60 and 15. A literal * # or / is doubled, since
    // the single signs stand for other codes, and a quote is doubled as REXX requires. Tokens 24
    // and 12 in repeated pairs fold into a counted loop, but a single pair stays plain. Between
    // tokens 18 and 19 the last token 20 gives the end corner, and without one it is 0,0. Notes
    // and copies produce no lines.
    Case cases[] = {
        {"75 codes",
         Macro().Codes(seventyFive),
         {"KVD_SendCept(\"" + std::string(60, 'a') + "\")", "KVD_SendCept(\"" + std::string(15, 'a') + "\")"}},
        {"escapes", Macro().Codes("*#/\x0D\x1A\""), {"KVD_SendCept(\"**##//\\0D/\"\"\")"}},
        {"three browse pairs",
         Macro().Add(24).Add(12).Add(24).Add(12).Add(24).Add(12),
         {"do var=1 to 3", "  KVD_BrowseProtocol()", "  KVD_WaitDCT()", "end"}},
        {"one browse pair", Macro().Add(24).Add(12), {"KVD_BrowseProtocol()", "KVD_WaitDCT()"}},
        {"browse alone",
         Macro().Add(24).Add(MACRO_SAVE_TEXT, "a.txt"),
         {"KVD_BrowseProtocol()", "KVD_SaveText(\"a.txt\")"}},
        {"clip", Macro().Add(18, {}, 2, 3).Add(20, {}, 4, 5).Add(20, {}, 9, 7).Add(19), {"KVD_Clip(2,3,9,7)"}},
        {"clip without a drag", Macro().Add(18, {}, 2, 3).Add(19), {"KVD_Clip(2,3,0,0)"}},
        {"prints",
         Macro().Add(7, {}, 0).Add(7, {}, 3).Add(8, {}, 0).Add(8, {}, 1),
         {"KVD_PrintGraphic(2,2)", "KVD_PrintGraphic(1,1)", "KVD_PrintText(2)", "KVD_PrintText(1)"}},
        {"files",
         Macro().Add(10, "a.bmp").Add(11, "b.bmp").Add(17, "c.dec").Add(21, "d.dec").Add(22, "e.pro"),
         {"KVD_SaveClipboardGraphic(\"a.bmp\",2)", "KVD_SaveClipboardGraphic(\"b.bmp\",1)", "KVD_SaveDecPic(\"c.dec\")",
          "KVD_LoadDecPic(\"d.dec\")", "KVD_LoadProtocol(\"e.pro\")"}},
        {"a quote cannot end the literal",
         Macro().Add(MACRO_SAVE_TEXT, "a\"),KVD_Terminate(\"x"),
         {"KVD_SaveText(\"a\"\"),KVD_Terminate(\"\"x\")"}},
        {"notes and copies", Macro().Add(MACRO_TEXT, "Notiz").Add(MACRO_COPY), {}},
    };
    // Taken by reference and not const, because adding the end token changes the macro and the
    // closing lines are added to the expected ones.
    for (Case& c : cases) {
        std::vector<std::string> body;
        ASSERT_EQ(Convert(c.macro.Add(MACRO_END).Bytes(), body), CONVERT_OK) << c.what;
        // Every converted program ends this way, so the table lists only the lines of its own
        // tokens.
        c.lines.insert(c.lines.end(), {"/* Programmende */", ""});
        EXPECT_EQ(body, c.lines) << c.what;
    }
}

TEST(MacroConversion, RefusedMacros)
{
    // A valid token without an end token, used as a good start before the broken ones.
    const std::string code = Macro().Codes("a").Bytes();
    struct Case {
        const char* what;
        std::string bytes;
        int message;
    };
    // Malformed bytes give CONVERT_BAD_MACRO, while readable tokens with a wrong operand or order
    // have their own codes. Graphic option 4 and text option 2 are refused, though 3 and 1 convert
    // in the table above. A line break in a name is refused because the rest would become a
    // program line of its own.
    const Case cases[] = {
        {"empty", "", CONVERT_BAD_MACRO},
        {"not a macro", "Dies ist kein Makro", CONVERT_BAD_MACRO},
        {"truncated token", code + std::string(1, char(MACRO_SAVE_TEXT)) + "abc", CONVERT_BAD_MACRO},
        {"unknown token", code + "\x63" + Macro().Add(MACRO_END).Bytes(), CONVERT_BAD_MACRO},
        {"line break in a name", Macro().Add(MACRO_SAVE_TEXT, "a\r\nKVD_Terminate()").Bytes(), CONVERT_BAD_MACRO},
        {"graphic option 4", Macro().Add(7, {}, 4).Add(MACRO_END).Bytes(), CONVERT_BAD_PRINT_GRAPHIC},
        {"text option 2", Macro().Add(8, {}, 2).Add(MACRO_END).Bytes(), CONVERT_BAD_PRINT_TEXT},
        {"clip not ended", Macro().Add(18, {}, 1, 1).Add(MACRO_WAIT).Add(MACRO_END).Bytes(), CONVERT_BAD_CLIP},
    };
    for (const Case& c : cases) {
        std::vector<std::string> body;
        EXPECT_EQ(Convert(c.bytes, body), c.message) << c.what;
    }
}

// Adds nothing to ProfileFolder; it only gives these tests their own suite name.
class ConvertFileTest : public ProfileFolder {};

TEST_F(ConvertFileTest, WritesTheProgramAndLeavesNothingOnFailure)
{
    Spit(Path("gut.mko"), Macro().Codes("1").Add(MACRO_END).Bytes());
    Spit(Path("schlecht.mko"), Macro().Add(7, {}, 4).Add(MACRO_END).Bytes());
    int lines = 0;
    ASSERT_EQ(ConvertMacroFile(Path("gut.mko"), Path("gut.cmd"), 0, &lines), 0);
    // One line more than for an empty macro: nine header lines, the send call, the closing comment
    // and the blank line.
    EXPECT_EQ(lines, 12);
    EXPECT_NE(Slurp(Path("gut.cmd")).find("KVD_SendCept(\"1\")\r\n/* Programmende */\r\n\r\n"), std::string::npos);

    // The macro is read but its print option is refused: the result is 7 and no target file
    // appears.
    EXPECT_EQ(ConvertMacroFile(Path("schlecht.mko"), Path("neu.cmd"), 0), 7);
    EXPECT_FALSE(fs::exists(Path("neu.cmd")));
    // The same failure with an existing target must leave its contents untouched.
    Spit(Path("alt.cmd"), "/* von Hand bearbeitet */");
    EXPECT_EQ(ConvertMacroFile(Path("schlecht.mko"), Path("alt.cmd"), 0), 7);
    EXPECT_EQ(Slurp(Path("alt.cmd")), "/* von Hand bearbeitet */");
    // A missing macro gives 1, a target in a folder that does not exist gives 2.
    EXPECT_EQ(ConvertMacroFile(Path("fehlt.mko"), Path("x.cmd"), 0), 1);
    EXPECT_EQ(ConvertMacroFile(Path("gut.mko"), Path("kein/Ordner/x.cmd"), 0), 2);
    // Two macros, gut.cmd and alt.cmd. A temporary file left behind by a failed run would raise
    // the count.
    EXPECT_EQ(std::vector<fs::path>(fs::directory_iterator(folder), {}).size(), 4u);
}

TEST_F(ConvertFileTest, ANewProgramHasThePermissionsTheUmaskAllowsAnOlderOneKeepsItsOwn)
{
    Spit(Path("gut.mko"), Macro().Codes("1").Add(MACRO_END).Bytes());
    Spit(Path("alt.cmd"), "/* alt */");
    // Mode 0640, whose group bit the umask below would take away from a newly made file.
    fs::permissions(Path("alt.cmd"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const mode_t before = umask(077);
    const int made = ConvertMacroFile(Path("gut.mko"), Path("neu.cmd"), 0);
    const int replaced = ConvertMacroFile(Path("gut.mko"), Path("alt.cmd"), 0);
    // The umask belongs to the whole process, so it is restored before the first ASSERT can leave
    // the test early.
    umask(before);
    ASSERT_EQ(made, 0);
    ASSERT_EQ(replaced, 0);
    struct stat st {};
    ASSERT_EQ(stat(Path("neu.cmd").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(stat(Path("alt.cmd").c_str(), &st), 0);
    // The replaced program keeps its group read bit, although the new one beside it was cut to
    // 0600.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST(SkriptorArguments, NamesFromTheCommandLine)
{
    // With no arguments both names fall back to NONAME in the MAKRO folder, and the user is to be
    // asked first. The folder is put in front as it is, with its closing slash.
    const SkriptorOptions none = SkriptorArguments({}, "/k/");
    EXPECT_EQ(none.macroPath, "/k/MAKRO/NONAME.MKO");
    EXPECT_EQ(none.rexxPath, "/k/MAKRO/NONAME.CMD");
    EXPECT_TRUE(none.askFirst);
    // One argument is enough: the program name is the macro name with its extension changed to
    // CMD, and nothing is asked.
    const SkriptorOptions one = SkriptorArguments({"/k/MAKRO/TEST.MKO"}, "/k/");
    EXPECT_EQ(one.rexxPath, "/k/MAKRO/TEST.CMD");
    EXPECT_FALSE(one.askFirst || one.desktopObject);
    // The third argument switches the desktop object on with 1 and off with 0.
    EXPECT_TRUE(SkriptorArguments({"a.mko", "b.cmd", "1"}, "").desktopObject);
    EXPECT_FALSE(SkriptorArguments({"a.mko", "b.cmd", "0"}, "").desktopObject);
    EXPECT_TRUE(SkriptorArguments({"--batch", "a.mko"}, "").batch);
}

}  // namespace
}  // namespace kvd
