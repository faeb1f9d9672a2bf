// The command-line tools as a user runs them: exit codes and messages for what
// they refuse or cannot do, and secrets kept off the command line and the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "settings/ProgramLock.h"
#include "tests/support/WriteFaults.h"
#include "tests/tools/ToolRun.h"

namespace kvd::test {
namespace {

// Gives each test a home folder with a profile, a program directory and a KORVEL.INI that names
// the access file. The tools run as child processes that get this profile as their configuration,
// so a test prepares files, runs a tool and then judges its exit code, its output and the files
// left behind. home ends in '/', and paths are built by appending to it.
class ToolsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test's name keep tests apart that run at the same time in
        // different processes.
        home = (std::filesystem::temp_directory_path() / ("kvd-tools-" + std::to_string(getpid()) + "-" + info->name()))
                   .string() +
               "/";
        // A run that was killed never reached TearDown, and process ids come round again, so an
        // old folder of this name may still exist.
        std::filesystem::remove_all(home);
        std::filesystem::create_directories(home + "config/korvel");
        std::filesystem::create_directories(home + "KORVEL");
        // The stream is a temporary, closed at the end of the statement, so the profile is on disk
        // before a tool starts.
        std::ofstream(home + "config/korvel/profile.ini")
            << "[KORVEL]\nKORVELDIR=" << home << "KORVEL/\nKORVELINI=" << home << "KORVEL/KORVEL.INI\n";
        AccessFileAt(home + "KORVEL/ALLZG.BIN");
    }
    void TearDown() override { std::filesystem::remove_all(home); }

    // Replaces the whole KORVEL.INI, so a test can call it again to point the next Run at another
    // access file. The access file itself is not created here.
    void AccessFileAt(const std::string& path)
    {
        std::ofstream(home + "KORVEL/KORVEL.INI") << "[System]\r\nZugangFileName=" << path << "\r\n";
    }
    ToolResult Run(const std::vector<std::string>& args, const std::string& input = "")
    {
        return RunTool(args, input, home + "config");
    }
    // Binary mode keeps bytes such as CR and 0x1A unchanged. A file that cannot be opened reads as
    // an empty string.
    std::string Read(const std::string& path) const
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::string home;
};

TEST_F(ToolsTest, RefusalsAndFailuresEndWithAMessageAndAnExitCode)
{
    const std::string emptySource = home + "leer.txt";
    // The braces make this a temporary that creates an empty file; with parentheses the line would
    // declare a variable named emptySource.
    std::ofstream{emptySource};
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::string setUp;  // "missing": the access file's folder does not exist
        int exitCode;
        const char* message;
    } cases[] = {
        {"access file in a missing folder",
         {"kvd-access", "set", "Btx", "port", "COM2"},
         "missing",
         1,
         "nicht gespeichert"},
        {"a name too long for its field",
         {"kvd-access", "set", std::string(300, 'N'), "port", "COM2"},
         "",
         1,
         "länger als 254"},
        {"a profile value with a line end",
         {"kvd-profile", "set", "KORVEL", "KORVELDIR", "a\nb"},
         "",
         2,
         "nicht erlaubt"},
        {"an empty table source", {"kvd-tables", "send", emptySource, home + "out.TAB"}, "", 1, "keinen Eintrag"},
        {"a folder as table source", {"kvd-tables", "send", home, home + "out.TAB"}, "", 1, "nicht gelesen"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set for every case, so that the missing folder of one case does not carry over to the
        // next.
        AccessFileAt(c.setUp == "missing" ? home + "fehlt/ALLZG.BIN" : home + "KORVEL/ALLZG.BIN");
        const ToolResult r = Run(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find("konnte nicht geschrieben"), std::string::npos) << r.output;
    }
    // Both table cases name out.TAB as their target, and a refused source must not leave one
    // behind.
    EXPECT_FALSE(std::filesystem::exists(home + "out.TAB"));
    // The refused name has 300 letters. Looking for 254 of them finds it in the list whether it
    // was stored whole or cut to the limit.
    EXPECT_EQ(Run({"kvd-access", "list"}).output.find(std::string(254, 'N')), std::string::npos);
}

// A table that cannot be written whole, as on a full disk, leaves the older table as it was.
TEST_F(ToolsTest, KvdTablesLeavesTheOlderTableWholeWhenTheWriteFails)
{
    const std::string source = home + "send.txt";
    std::ofstream(source) << "; a row\n41 42 43\n";
    const std::string table = home + "IBMTOKVD.TAB";
    std::ofstream(table) << "the older table";
    ToolResult r;
    {
        // The limit and the ignored SIGXFSZ pass on to child processes, so the tool sees its write
        // fail instead of being killed by the signal. Pipes are not subject to the limit, so its
        // message still arrives. The block ends the limit before the second run.
        FileSizeLimit full(40);
        r = Run({"kvd-tables", "send", source, table});
    }
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("kann nicht geschrieben werden"), std::string::npos) << r.output;
    EXPECT_EQ(Read(table), "the older table");
    EXPECT_EQ(Run({"kvd-tables", "send", source, table}).exitCode, 0);
    // The finished table is larger than the 40 bytes allowed before, which ties the first failure
    // to the limit and not to the source.
    EXPECT_GT(Read(table).size(), 40u);
}

// With the value left off the command line the tool reads it from standard input. The list may say
// that the field is set but not show its content, and the access file must not hold it in readable
// form.
TEST_F(ToolsTest, ASecretIsReadFromStandardInputAndNeverPrinted)
{
    const ToolResult set = Run({"kvd-access", "set", "Btx", "kennwort"}, "geheim\n");
    ASSERT_EQ(set.exitCode, 0) << set.output;
    const ToolResult list = Run({"kvd-access", "list"});
    EXPECT_NE(list.output.find("kennwort     (gesetzt)"), std::string::npos) << list.output;
    EXPECT_EQ(list.output.find("geheim"), std::string::npos);
    EXPECT_EQ(Read(home + "KORVEL/ALLZG.BIN").find("geheim"), std::string::npos);
    EXPECT_EQ(Run({"kvd-access", "set", "Btx", "port"}).exitCode, 2) << "only secret fields are asked for";
}

TEST_F(ToolsTest, ASecretTypedAtATerminalIsNotEchoed)
{
    // Input waits for the prompt, because a terminal echoes by itself whatever arrives while echo
    // is still on. The '\r' is what the Enter key sends.
    const ToolResult r =
        RunToolOnTerminal({"kvd-access", "set", "Btx", "kennwort"}, "kennwort: ", "geheim\r", home + "config");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("kennwort: "), std::string::npos) << r.output;
    // The tool's output is the pseudo terminal too, so an echo by the terminal would show up here
    // just like a print by the tool.
    EXPECT_EQ(r.output.find("geheim"), std::string::npos) << r.output;
    // Shows that the typed value was really taken, which the silent screen alone would not prove.
    EXPECT_NE(Run({"kvd-access", "list"}).output.find("kennwort     (gesetzt)"), std::string::npos);
}

// Opening a FIFO for reading normally waits for a writer, and none comes here. A tool that hung
// would be reported with exit code -1, so the expected 1 also shows that it came back by itself.
TEST_F(ToolsTest, AnAccessFileThatIsAFifoNeitherBlocksNorIsReplaced)
{
    for (bool throughLink : {false, true}) {
        SCOPED_TRACE(throughLink ? "through a link" : "the FIFO itself");
        const std::string fifo = home + "fifo";
        // The second round finds the FIFO of the first, and mkfifo fails on an existing path.
        std::filesystem::remove(fifo);
        ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
        std::string named = fifo;
        if (throughLink) {
            named = home + "KORVEL/ALLZG.BIN";
            // Clears the path for the link, since create_symlink fails on an existing name; remove
            // accepts that nothing is there.
            std::filesystem::remove(named);
            std::filesystem::create_symlink(fifo, named);
        }
        AccessFileAt(named);
        const ToolResult r = Run({"kvd-access", "set", "Btx", "port", "COM2"});
        EXPECT_EQ(r.exitCode, 1) << r.output;
        EXPECT_NE(r.output.find("nicht gespeichert"), std::string::npos) << r.output;
        EXPECT_EQ(std::filesystem::status(fifo).type(), std::filesystem::file_type::fifo);
    }
}

// This process stands for a kvd running in the program directory.
TEST_F(ToolsTest, KvdAccessLeavesTheAccessesAloneWhileKvdRuns)
{
    // Creates the access file first, so that the comparison further down has real content to hold
    // against.
    ASSERT_EQ(Run({"kvd-access", "set", "Btx", "port", "COM1"}).exitCode, 0);
    const std::string before = Read(home + "KORVEL/ALLZG.BIN");
    // The lock is taken by the test process while the tool runs in another, so the tool meets it
    // as it would meet a running program.
    ASSERT_EQ(LockProgramDirectory(home + "KORVEL/"), LOCK_HELD);
    const ToolResult refused = Run({"kvd-access", "set", "Btx", "port", "COM2"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.output.find("Beenden Sie KVD zuerst"), std::string::npos) << refused.output;
    EXPECT_EQ(Read(home + "KORVEL/ALLZG.BIN"), before);
    EXPECT_EQ(Run({"kvd-access", "list"}).exitCode, 0) << "looking is allowed";
    EXPECT_EQ(LockProgramDirectory(home + "KORVEL/"), LOCK_IN_USE) << "held until the process ends";
}

TEST_F(ToolsTest, KvdPageTakesItsProgramDirectoryWithOrWithoutASlash)
{
    // The literals are joined at compile time, so the macro must be a string literal that ends in
    // '/'.
    const std::string page = KVD_TEST_SHARED_DIR "pages/runme-1996/page_001";
    if (!std::filesystem::exists(page)) GTEST_SKIP() << "no historic pages beside the checkout";
    const ToolResult r = Run({"kvd-page", "--dir", KVD_TEST_PROGRAM_DIR, page});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("B R O T K A S T E N"), std::string::npos) << r.output;
}

}  // namespace
}  // namespace kvd::test

namespace kvd::test {
namespace {

std::vector<std::string> ArchivePages()
{
    std::vector<std::string> pages;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(KVD_TEST_SHARED_DIR "pages"))
        if (entry.is_regular_file() && entry.path().extension() != ".md") pages.push_back(entry.path().string());
    // Directory iterators promise no order; sorting gives the tool the same sequence of pages on
    // every run.
    std::sort(pages.begin(), pages.end());
    return pages;
}

size_t CountFiles(const std::string& dir, const std::string& extension)
{
    size_t n = 0;
    // The comparison adds 0 or 1 for each entry. The extension includes its dot, and subfolders
    // are not searched.
    for (const auto& entry : std::filesystem::directory_iterator(dir)) n += entry.path().extension() == extension;
    return n;
}

size_t CountOf(const std::string& text, const std::string& what)
{
    size_t n = 0;
    // Moving on by one character also counts overlapping finds: "aa" occurs twice in "aaa".
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// Every page of the archive ends once at its page end code; a page without
// one (the archive cut some off) ends with its file. No archived page holds
// the code as a parameter byte, so counting the bytes counts the page ends.
TEST_F(ToolsTest, KvdPageWritesAPictureAndTheTextOfEveryPageEndAndAnIndexOfThem)
{
    const std::vector<std::string> pages = ArchivePages();
    if (pages.empty()) GTEST_SKIP() << "no historic pages beside the checkout";
    size_t pageEnds = 0;
    // A file without the code still counts as one page: files with 2, 1 and 0 codes give 2 + 1 + 1
    // = 4.
    for (const std::string& page : pages) pageEnds += std::max<size_t>(1, CountOf(Read(page), "\x1a"));

    std::vector<std::string> args = {"kvd-page", "--dir",  KVD_TEST_PROGRAM_DIR, "--each-page", home + "bilder",
                                     "--text",   "--html", home + "html"};
    args.insert(args.end(), pages.begin(), pages.end());
    const ToolResult r = Run(args);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(CountFiles(home + "bilder", ".png"), pageEnds);
    EXPECT_EQ(CountFiles(home + "bilder", ".txt"), pageEnds);
    EXPECT_NE(r.output.find("200 Seiten geschrieben"), std::string::npos) << "progress on standard error";
    // The first eight bytes are the PNG signature, which holds CR, LF and 0x1A.
    EXPECT_EQ(Read(home + "bilder/20000a.png").substr(0, 8), "\x89PNG\r\n\x1a\n") << "named by its last row";
    EXPECT_NE(Read(home + "bilder/20000a.txt").find("Deutsche Bundespost"), std::string::npos);

    const std::string html = Read(home + "html/index.html");
    ASSERT_EQ(CountOf(html, "<img src=\""), pageEnds);
    for (size_t at = html.find("<img src=\""); at != std::string::npos; at = html.find("<img src=\"", at + 1)) {
        // 10 is the length of the searched text including its opening quote, so the name runs from
        // here to the next quote. It is resolved against the folder of index.html, as a browser
        // would do.
        const size_t start = at + 10;
        const std::string source = html.substr(start, html.find('"', start) - start);
        EXPECT_TRUE(std::filesystem::is_regular_file(home + "html/" + source)) << source;
    }
    EXPECT_NE(html.find("Schlagw\xC3\xB6rter"), std::string::npos) << "the page text in UTF-8";
    EXPECT_EQ(CountOf(html, "<pre>"), pageEnds);
}

// Pages without a number in their last row are named by their place; a page
// end may come in a later record of a protocol than its page's first bytes.
TEST_F(ToolsTest, KvdPageNamesPagesWithoutANumberByTheirPlaceInTheInput)
{
    // The initializer list keeps the zero bytes, at which a string made from a plain literal would
    // end. The length goes into one byte, so the data must stay below 256 bytes; the first record
    // has 1 + 11 + 1 = 13.
    auto record = [](const std::string& data) { return std::string{'\x10', '\0', char(data.size()), '\0'} + data; };
    // The literals are split after \x0c because a hexadecimal escape takes every hex digit that
    // follows: the E of "Erste" would become part of it.
    std::ofstream(home + "sitzung.PRO", std::ios::binary) << record(
                                                                 "\x0c"
                                                                 "Erste Seite\x1a")
                                                          << record(
                                                                 "\x0c"
                                                                 "Zweite ")
                                                          << record("Seite\x1a");
    std::ofstream(home + "ohne-ende", std::ios::binary) << "\x0c"
                                                           "Dritte Seite";
    const ToolResult r = Run({"kvd-page", "--dir", KVD_TEST_PROGRAM_DIR, "--each-page", home + "bilder", "--text",
                              home + "sitzung.PRO", home + "ohne-ende"});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // Three records and one file make three pages: the second page spans two records, and the file
    // without an end code closes its own page. The numbers run on across the inputs, so that page
    // is 0003.
    EXPECT_EQ(CountFiles(home + "bilder", ".png"), 3u);
    EXPECT_NE(Read(home + "bilder/0001.txt").find("Erste Seite"), std::string::npos);
    EXPECT_NE(Read(home + "bilder/0002.txt").find("Zweite Seite"), std::string::npos);
    EXPECT_NE(Read(home + "bilder/0003.txt").find("Dritte Seite"), std::string::npos);
    // Here --html comes without --each-page, and the call is expected to end with 2, as other
    // refused command lines in these tests do.
    EXPECT_EQ(Run({"kvd-page", "--html", home + "html", home + "ohne-ende"}).exitCode, 2);
}

// The index beside the pictures holds what its page's text file holds: concealed cells as the picture shows them.
TEST_F(ToolsTest, KvdPageIndexesTheTextAsThePictureShowsIt)
{
    std::ofstream(home + "geheim", std::ios::binary) << "\x0c"
                                                        "Antwort:\x98"
                                                        "Geheim\x1a";
    const ToolResult r = Run({"kvd-page", "--dir", KVD_TEST_PROGRAM_DIR, "--each-page", home + "bilder", "--text",
                              "--html", home + "html", home + "geheim"});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::string text = Read(home + "bilder/0001.txt"), html = Read(home + "html/index.html");
    // "Antwort:" takes 8 characters and 7 blanks follow, which leaves no room for any of the six
    // concealed letters to show: 8 + 7 = 15.
    ASSERT_EQ(text.substr(0, 15), "Antwort:       ");
    const size_t pre = html.find("<pre>");
    ASSERT_NE(pre, std::string::npos) << html;
    // 5 is the length of "<pre>", so the comparison starts at the first character of the page
    // text.
    EXPECT_EQ(html.substr(pre + 5, 15), text.substr(0, 15));
    // The search is for the capital G of the page text; the input file's own name is written in
    // lower case and does not match.
    EXPECT_EQ(html.find("Geheim"), std::string::npos);
}

// The index replaces the older one only when it is written whole, as on a full disk it is not.
TEST_F(ToolsTest, KvdPageLeavesTheOlderIndexWholeWhenTheWriteFails)
{
    auto record = [](const std::string& data) { return std::string{'\x10', '\0', char(data.size()), '\0'} + data; };
    std::ofstream protocol(home + "sitzung.PRO", std::ios::binary);
    for (int page = 1; page <= 20; ++page) protocol << record("\x0cSeite " + std::to_string(page) + "\x1a");
    // This stream is a named variable that lives to the end of the test, so it must be closed for
    // its buffered records to reach the file before the tool reads it.
    protocol.close();
    std::filesystem::create_directories(home + "html");
    std::ofstream(home + "html/index.html") << "the older index";
    const std::vector<std::string> args = {"kvd-page",      "--dir",  KVD_TEST_PROGRAM_DIR, "--each-page",
                                           home + "bilder", "--html", home + "html",        home + "sitzung.PRO"};
    ToolResult r;
    {
        // The pictures are smaller than this; the index of twenty pages with their text is not.
        FileSizeLimit full(4096);
        r = Run(args);
    }
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("index.html kann nicht geschrieben werden"), std::string::npos) << r.output;
    EXPECT_EQ(Read(home + "html/index.html"), "the older index");
    // Counts the entries of the folder: the older index.html must be the only one, so a partly
    // written file under another name would fail the test.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home + "html"), {}), 1) << "no half file beside it";
    // The same arguments without the limit must replace the older index, which shows that the
    // limit alone made the first run fail.
    ASSERT_EQ(Run(args).exitCode, 0);
    EXPECT_EQ(CountOf(Read(home + "html/index.html"), "<pre>"), 20u);
}

}  // namespace
}  // namespace kvd::test
