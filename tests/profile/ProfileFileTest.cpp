/*
 * Runs the profile functions on real files in the fixture's folder and compares their result codes
 * and the exact bytes left on disk. The first access to a path loads the file into a cached text;
 * later reads and writes work on that text, and ProfileFlushAll brings changes to the disk. A
 * successful flush also forgets the file, so the tests use it as the end of a run: what follows
 * loads the file anew. Spit therefore has to prepare a file before its first access or after a
 * flush, and Slurp sees written values only after one.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <vector>

#include <sys/stat.h>

#include "common/profile/ProfileFile.h"
#include "tests/profile/ProfileTestFiles.h"

namespace kvd {
namespace {

using ProfileFileTest = ProfileFolder;

// One call of ProfileWriteString. A null value deletes the key, a null key deletes the whole
// section, and an empty value is stored as "key=".
struct Op {
    const char* section;
    const char* key;
    const char* value;
};

// The ops of a case run on one cached text, followed by a single flush.
struct WriteCase {
    const char* name;
    const char* before;  // nullptr: the file does not exist yet
    std::vector<Op> ops;
    const char* after;
};

TEST_F(ProfileFileTest, WritesLeaveTheseBytesAfterFlush)
{
    // The blank at the start comes from creating the file; a file that began with "[S]" gets none.
    // Rewriting a key removes its line and inserts the new one below the header: A=1, then B=2
    // gives B, A, and A=3 then gives A, B. An empty value for an existing key is the exception and
    // changes the line where it stands. A header counts at the start of a line, so brackets inside
    // a value neither open nor end a section.
    const WriteCase cases[] = {
        {"a new file starts with a blank",
         nullptr,
         {{"System", "ProtMask", "C:\\K\\*.PRO"}},
         " [System]\r\nProtMask=C:\\K\\*.PRO\r\n"},
        {"a new key comes first", nullptr, {{"S", "A", "1"}, {"S", "B", "2"}}, " [S]\r\nB=2\r\nA=1\r\n"},
        {"a rewritten key moves first",
         nullptr,
         {{"S", "A", "1"}, {"S", "B", "2"}, {"S", "A", "3"}},
         " [S]\r\nA=3\r\nB=2\r\n"},
        {"an empty value keeps its place",
         nullptr,
         {{"S", "A", "1"}, {"S", "B", "2"}, {"S", "A", ""}},
         " [S]\r\nB=2\r\nA=\r\n"},
        {"an empty new key is inserted first", " [S]\r\nA=1\r\n", {{"S", "B", ""}}, " [S]\r\nB=\r\nA=1\r\n"},
        {"sections follow each other", nullptr, {{"S", "A", "1"}, {"T", "X", "9"}}, " [S]\r\nA=1\r\n[T]\r\nX=9\r\n"},
        {"a deleted key takes its blank lines along",
         " [S]\r\nA=1\r\n\r\nB=2\r\n[T]\r\nC=3\r\n",
         {{"S", "A", nullptr}},
         " [S]\r\nB=2\r\n[T]\r\nC=3\r\n"},
        {"a deleted section ends at the next header",
         " [S]\r\nA=1\r\nB=[x]\r\n[T]\r\nC=3\r\n",
         {{"S", nullptr, nullptr}},
         " [T]\r\nC=3\r\n"},
        {"deleting what is missing changes nothing",
         " [S]\r\nA=1\r\n",
         {{"S", "Z", nullptr}, {"U", "A", nullptr}, {"U", nullptr, nullptr}},
         " [S]\r\nA=1\r\n"},
        {"a file without a final line end", "[S]\r\nA=1", {{"T", "X", "9"}}, "[S]\r\nA=1\r\n[T]\r\nX=9\r\n"},
        {"a header without a line end", "[S]", {{"S", "A", "1"}}, "[S]\r\nA=1\r\n"},
        {"a key ending in the key's name is another key",
         " [S]\r\nComPort=COM2\r\n",
         {{"S", "Port", "COM1"}},
         " [S]\r\nPort=COM1\r\nComPort=COM2\r\n"},
        {"a [ in a value does not end the section",
         " [S]\r\nP=[x]\r\nQ=2\r\n",
         {{"S", "Q", "5"}},
         " [S]\r\nQ=5\r\nP=[x]\r\n"},
        {"a header inside a value is no section",
         " [A]\r\nV=[S]\r\n",
         {{"S", "K", "1"}},
         " [A]\r\nV=[S]\r\n[S]\r\nK=1\r\n"},
    };
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = Path("case.ini");
        // The cases share one path, so the last case's file has to go before one that expects
        // none.
        std::filesystem::remove(path);
        if (c.before) Spit(path, c.before);
        // Deleting a key or section that does not exist succeeds too.
        for (const Op& op : c.ops) EXPECT_EQ(ProfileWriteString(op.section, op.key, op.value, path.c_str()), 1);
        EXPECT_EQ(ProfileFlushAll(), 1);
        EXPECT_EQ(Slurp(path), c.after);
    }
}

// A result of 0 or more is the length of the value. -4 stands for a section not found or an empty
// name, -5 for a key not found in its section, -7 for neither section nor key given.
struct ReadCase {
    const char* name;
    const char* text;
    const char* section;
    const char* key;
    // Counts characters without the terminator, so the destination needs one byte more.
    int maximum;
    int result;
    std::string value;  // "untouched" when the destination must stay as it was
};

TEST_F(ProfileFileTest, ReadsGiveTheseResults)
{
    const std::string longValue(300, 'x');
    // Has to outlive the cases, since a case keeps just the pointer to its text.
    const std::string longFile = " [S]\r\nK=" + longValue + "\r\n";
    const ReadCase cases[] = {
        {"a value", " [S]\r\nK=v w\r\n", "S", "K", 253, 3, "v w"},
        {"an empty value", " [S]\r\nK=\r\n", "S", "K", 253, 0, ""},
        {"a missing key gives the default", " [S]\r\nA=1\r\n", "S", "K", 253, -5, "def"},
        {"a missing section gives the default", " [S]\r\nK=1\r\n", "T", "K", 253, -4, "def"},
        {"the default is cut to maximum", " [S]\r\n", "S", "K", 2, -5, "de"},
        {"an empty key", " [S]\r\nK=1\r\n", "S", "", 253, -4, "untouched"},
        {"an empty section name", " [S]\r\nK=1\r\n", "", "K", 253, -4, "untouched"},
        {"neither section nor key", " [S]\r\nK=1\r\n", nullptr, nullptr, 253, -7, "untouched"},
        {"a long value is cut to maximum", longFile.c_str(), "S", "K", 253, 253, longValue.substr(0, 253)},
        {"Port is not found inside ComPort", " [S]\r\nComPort=COM2\r\n", "S", "Port", 253, -5, "def"},
        {"a [ in a value hides no key", " [S]\r\nP=a[b\r\nQ=2\r\n", "S", "Q", 253, 1, "2"},
        {"a header in a value is no section", " [A]\r\nV=[S]\r\nK=1\r\n", "S", "K", 253, -4, "def"},
        {"the next section ends the search", " [S]\r\nA=1\r\n[T]\r\nK=2\r\n", "S", "K", 253, -5, "def"},
        {"the first section of a name counts", " [S]\r\nK=1\r\n[S]\r\nK=2\r\n", "S", "K", 253, 1, "1"},
        {"blanks before a key", " [S]\r\n  K=v\r\n", "S", "K", 253, 1, "v"},
        {"blank lines before the first key", " [S]\r\n\r\n\r\nK=v\r\n", "S", "K", 253, 1, "v"},
        {"bytes above 0x7F are text", " [S]\r\nK=Gr\x81\xe1\r\n", "S", "K", 253, 4, "Gr\x81\xe1"},
        {"a tab ends a value", " [S]\r\nK=a\tb\r\n", "S", "K", 253, 1, "a"},
        {"the value runs to the first =", " [S]\r\nK=a=b\r\n", "S", "K", 253, 3, "a=b"},
        {"names differ in case", " [S]\r\nk=1\r\n", "S", "K", 253, -5, "def"},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = Path("case.ini");
        Spit(path, c.text);
        char destination[512];
        // Tells a call that wrote nothing from one that wrote an empty string or the default.
        std::strcpy(destination, "untouched");
        EXPECT_EQ(ProfileReadString(c.section, c.key, "def", destination, c.maximum, path.c_str()), c.result);
        EXPECT_EQ(std::string(destination), c.value);
        // Makes the next case load its own text; without it the read would still see this one's.
        ProfileFlushAll();
    }
}

TEST_F(ProfileFileTest, ListsTheKeysOfASectionThatFitWhole)
{
    std::string path = Path("list.ini");
    Spit(path, " [S]\r\nA=1\r\n\r\n  Bee=\r\nnoequals\r\n[T]\r\nC=3\r\n[E]\r\n");
    char list[64];
    // A null key lists the key names, each with its terminator: 2 for A, 4 for Bee and 9 for
    // noequals make 15. A further zero ends the list and is not counted.
    EXPECT_EQ(ProfileReadString("S", nullptr, "", list, 63, path.c_str()), 15);
    // The lengths are given because the list contains zeros, at which a plain string would stop.
    EXPECT_EQ(std::string(list, 16), std::string("A\0Bee\0noequals\0\0", 16));
    // Bee with its terminator would bring the list to 6 bytes, more than 5, so it is left out
    // whole instead of being cut.
    EXPECT_EQ(ProfileReadString("S", nullptr, "", list, 5, path.c_str()), 2);
    EXPECT_EQ(std::string(list, 3), std::string("A\0\0", 3));
    // A section without keys gives an empty list and 0; a missing one gives the default and -4.
    EXPECT_EQ(ProfileReadString("E", nullptr, "", list, 63, path.c_str()), 0);
    EXPECT_EQ(list[0], '\0');
    EXPECT_EQ(ProfileReadString("X", nullptr, "def", list, 63, path.c_str()), -4);
    EXPECT_STREQ(list, "def");
}

TEST_F(ProfileFileTest, ReadsIntegers)
{
    std::string path = Path("int.ini");
    // Blanks and a sign may come before the digits, and the first other character ends the number,
    // so " -7x" is -7. Values out of range stop at INT_MAX or INT_MIN. A key that exists without
    // digits gives 0; the default is for missing ones.
    Spit(path, " [S]\r\nA=42\r\nB= -7x\r\nC=\r\nD=+5\r\nE=abc\r\nF=99999999999\r\nG=-99999999999\r\n");
    const struct {
        const char* section;
        const char* key;
        int expected;
    } cases[] = {
        {"S", "A", 42},      {"S", "B", -7},      {"S", "C", 0},  {"S", "D", 5},  {"S", "E", 0},
        {"S", "F", INT_MAX}, {"S", "G", INT_MIN}, {"S", "Z", 77}, {"T", "A", 77},
    };
    for (const auto& c : cases) EXPECT_EQ(ProfileReadInt(c.section, c.key, 77, path.c_str()), c.expected) << c.key;
}

TEST_F(ProfileFileTest, AMissingFileIsCreatedAndNotRewrittenUnlessWritten)
{
    std::string path = Path("new.ini");
    char value[16] = "";
    EXPECT_EQ(ProfileReadString("S", "K", "def", value, 15, path.c_str()), -4);
    EXPECT_STREQ(value, "def");
    // The read alone created the file, with the single blank a new file starts with.
    EXPECT_EQ(Slurp(path), " ");
    // Only the cached text counts during a run; an unmodified file is left alone at the end.
    Spit(path, " [S]\r\nK=other\r\n");
    // The key is on the disk by now, but the empty text from the first read is still the one
    // searched.
    EXPECT_EQ(ProfileReadString("S", "K", "def", value, 15, path.c_str()), -4);
    EXPECT_EQ(ProfileFlushAll(), 1);
    EXPECT_EQ(Slurp(path), " [S]\r\nK=other\r\n");
}

TEST_F(ProfileFileTest, AFileLongerThanTheTextLimitIsNotOpened)
{
    std::string path = Path("huge.ini");
    // The section and key lines take 11 bytes, so the file has exactly 70000.
    std::string huge = " [S]\r\nK=1\r\n" + std::string(70000 - 11, 'x');
    Spit(path, huge);
    char value[16] = "untouched";
    // A file that cannot be opened gives 0 and leaves the destination alone, without even the
    // default. ProfileReadInt still returns its default, and a write gives 0.
    EXPECT_EQ(ProfileReadString("S", "K", "def", value, 15, path.c_str()), 0);
    EXPECT_STREQ(value, "untouched");
    EXPECT_EQ(ProfileReadInt("S", "K", 5, path.c_str()), 5);
    EXPECT_EQ(ProfileWriteString("S", "K", "2", path.c_str()), 0);
    EXPECT_EQ(ProfileFlushAll(), 1);
    EXPECT_EQ(Slurp(path), huge);

    // 65533 bytes still open.
    Spit(path, huge.substr(0, 65533));
    // The 1 is the length of the value "1", not a status.
    EXPECT_EQ(ProfileReadString("S", "K", "def", value, 15, path.c_str()), 1);
}

// One pass over a section gives every key what a read of that key gives: the first of repeated
// keys, nothing for a line without "=", blanks before a key, values cut at the maximum.
TEST_F(ProfileFileTest, ASectionReadWholeGivesEachKeyItsOwnValue)
{
    std::string path = Path("list.ini");
    Spit(path,
         "[A]\r\nK=1\r\n[LIST]\r\nModem=M.INI\r\n  Blank=b\r\nNone\r\nModem=second\r\nNone=late\r\n"
         "Long=123456789\r\nKK=x\r\n  [NEXT]=n\r\n[LIST]\r\nOther=o\r\n");
    // Entries come in the order of the lines: Modem, Blank, None, Modem, None, Long, KK. Index 3
    // is thus the second Modem line, yet it carries the first one's value, and index 2 is the None
    // without "=", which carries "late".
    const std::vector<std::pair<std::string, std::string>> entries = ProfileReadSection("LIST", 5, path);
    ASSERT_GE(entries.size(), 7u);
    // Ties the one-pass reader to the single read, including the cut at 5 characters that turns
    // 123456789 into 12345.
    for (const auto& [key, value] : entries) EXPECT_EQ(value, ProfileReadText("LIST", key.c_str(), "", 5, path)) << key;
    EXPECT_EQ(entries[0], (std::pair<std::string, std::string>{"Modem", "M.INI"}));
    EXPECT_EQ(entries[3].second, "M.INI") << "a repeated key has its first value";
    EXPECT_EQ(entries[2].second, "late") << "a line without = takes the key's first line with one";
    EXPECT_EQ(entries[5].second, "12345");
    EXPECT_TRUE(ProfileReadSection("NONE", 5, path).empty());
}

TEST_F(ProfileFileTest, TheTableHolds255Files)
{
    char value[8];
    // Every file is new, so each read gives -4 and still takes a slot.
    for (int n = 0; n < 255; ++n)
        ASSERT_EQ(ProfileReadString("S", "K", "d", value, 7, Path("f" + std::to_string(n)).c_str()), -4);
    // A file already in the table is found there even when the table is full; a new one gets no
    // slot and gives 0, as a file that cannot be opened does.
    EXPECT_EQ(ProfileReadString("S", "K", "d", value, 7, Path("f0").c_str()), -4);
    EXPECT_EQ(ProfileReadString("S", "K", "d", value, 7, Path("g").c_str()), 0);
    EXPECT_EQ(ProfileReadInt("S", "K", 3, Path("g").c_str()), 3);
    // The flush empties the table, so g now finds a slot and gives the ordinary -4.
    ProfileFlushAll();
    EXPECT_EQ(ProfileReadString("S", "K", "d", value, 7, Path("g").c_str()), -4);
}

TEST_F(ProfileFileTest, WritesTheFormatCannotHoldAreRefused)
{
    std::string path = Path("limits.ini");
    Spit(path, " [S]\r\nA=1\r\n");
    const std::string section254(254, 's');
    const std::string value507(507, 'v');  // "K=" + 507 + CR LF is 511
    // -8 is for text the format could not give back: a line end in a value, for instance, would
    // read as a second key B in the next run. An empty key is -4 as in reads. The longest line
    // allowed comes last and is the one write that succeeds.
    const struct {
        const char* name;
        std::string section, key, value;
        int result;
    } cases[] = {
        {"a line end in a value", "S", "A", "x\r\nB=injected", -8},
        {"a line end in a key", "S", "A\nB", "x", -8},
        {"a control character in a section name", "S\t", "A", "x", -8},
        {"a section name of 254 characters", section254, "A", "x", -8},
        {"a line of 512 characters", "S", "K", value507 + "v", -8},
        {"an empty key", "S", "", "x", -4},
        {"a line of 511 characters", "S", "K", value507, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProfileWriteString(c.section.c_str(), c.key.c_str(), c.value.c_str(), path.c_str()), c.result)
            << c.name;
    // Nulls for both names give -7, a null section with a key gives -4.
    EXPECT_EQ(ProfileWriteString(nullptr, nullptr, "x", path.c_str()), -7);
    EXPECT_EQ(ProfileWriteString(nullptr, "A", "x", path.c_str()), -4);
    ProfileFlushAll();
    // The refused writes left no trace: A keeps its 1, and just the accepted line stands before
    // it.
    EXPECT_EQ(Slurp(path), " [S]\r\nK=" + value507 + "\r\nA=1\r\n");
}

TEST_F(ProfileFileTest, TheTextNeverGrowsBeyondWhatTheNextRunCanRead)
{
    std::string path = Path("full.ini");
    std::string filler(400, 'f');
    // Ends at the first refused write. A line takes 405 to 407 bytes, from "K0=" to "K100=" plus
    // 400 characters and the line end, so the text fills up after roughly 160 keys.
    int n = 0;
    while (ProfileWriteString("S", ("K" + std::to_string(n)).c_str(), filler.c_str(), path.c_str()) == 1) ++n;
    // Z needs 404 bytes, more than the rest that was too small for the refused line can hold.
    EXPECT_EQ(ProfileWriteString("S", "Z", filler.c_str(), path.c_str()), -8);
    // What does not grow the text still works at the limit.
    EXPECT_EQ(ProfileWriteString("S", "K0", nullptr, path.c_str()), 1);
    ProfileFlushAll();
    std::string text = Slurp(path);
    EXPECT_LE(text.size(), 65533u);
    // The slack is two lines: one for the space the refused key did not fit into, one for K0,
    // which was deleted.
    EXPECT_GT(text.size(), 65533u - 2 * 410);
    char value[8];
    // The next run can load the file: K1 is found and cut to 3 characters.
    EXPECT_EQ(ProfileReadString("S", "K1", "", value, 3, path.c_str()), 3);
}

TEST_F(ProfileFileTest, ASettingsFileWrittenIsReadBackIdenticallyByTheNextRun)
{
    std::string path = Path("KORVEL.INI");
    // The sections alternate, so later keys have to go into a section that is no longer the last,
    // and the path value holds the format's own characters.
    const struct {
        const char *section, *key, *value;
    } settings[] = {
        {"System", "ProtMask", "/opt/k/*.PRO"},
        {"System", "NumZugaenge", "3"},
        {"Zugang", "DefaultZugang", "Gast"},
        {"System", "Leer", ""},
        {"Anzeige", "XPos", "100"},
        {"System", "Pfad", "/a b/[c]/d=e/"},
    };
    for (const auto& s : settings) ASSERT_EQ(ProfileWriteString(s.section, s.key, s.value, path.c_str()), 1);
    ASSERT_EQ(ProfileFlushAll(), 1);
    std::string written = Slurp(path);
    for (const auto& s : settings) EXPECT_EQ(ProfileReadText(s.section, s.key, "missing", 253, path), s.value) << s.key;
    // Reading changed nothing, so this flush has to leave the bytes as they were.
    ASSERT_EQ(ProfileFlushAll(), 1);
    EXPECT_EQ(Slurp(path), written);
}

TEST_F(ProfileFileTest, TwoSpellingsOfOnePathAreTwoFilesAndTheLaterSlotWinsAtFlush)
{
    std::string path = Path("x.ini");
    // Names the same file through an extra "." in the path. Files are told apart by the spelling,
    // so this one gets a slot and a cached text of its own.
    std::string other = (folder / "." / "x.ini").string();
    ASSERT_EQ(ProfileWriteString("S", "A", "first", path.c_str()), 1);
    ASSERT_EQ(ProfileWriteString("S", "A", "second", other.c_str()), 1);
    // The second write went to the other text, so this spelling still reads its own value.
    EXPECT_EQ(ProfileReadText("S", "A", "", 20, path), "first");
    ASSERT_EQ(ProfileFlushAll(), 1);
    // Both texts are written whole, one after the other; they are not merged.
    EXPECT_EQ(Slurp(path), " [S]\r\nA=second\r\n");
}

TEST_F(ProfileFileTest, FlushKeepsAFilesModeAndLink)
{
    std::string target = Path("real.ini");
    std::string link = Path("link.ini");
    Spit(target, " [S]\r\nA=1\r\n");
    // A mode set by hand shows whether the flush keeps it or leaves a file with default
    // permissions.
    chmod(target.c_str(), 0640);
    std::filesystem::create_symlink(target, link);
    ASSERT_EQ(ProfileWriteString("S", "A", "2", link.c_str()), 1);
    ASSERT_EQ(ProfileFlushAll(), 1);
    // Replacing the path by a new file would have turned the link into a plain file and left the
    // target with its old text.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(Slurp(target), " [S]\r\nA=2\r\n");
    struct stat st {};
    ASSERT_EQ(stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    // Just the target and the link are there, so the flush left no helper file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 2);
}

TEST_F(ProfileFileTest, AFileRemovedDuringTheRunIsNotRecreatedAndKeepsItsChanges)
{
    std::string path = Path("gone.ini");
    ASSERT_EQ(ProfileWriteString("S", "A", "1", path.c_str()), 1);
    std::filesystem::remove(path);
    // The 0 reports the file that could not be written; its text stays in the cache for a later
    // flush.
    EXPECT_EQ(ProfileFlushAll(), 0);
    EXPECT_FALSE(std::filesystem::exists(path));
    // An empty file is enough for the kept text to be written; the cached text counts, not what
    // the new file holds.
    Spit(path, "");
    EXPECT_EQ(ProfileFlushAll(), 1);
    EXPECT_EQ(Slurp(path), " [S]\r\nA=1\r\n");
}

}  // namespace
}  // namespace kvd
