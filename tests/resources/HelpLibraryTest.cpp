// The help folder as the build lays it out in the program directory.
#include "resources/HelpTable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "resources/DialogTemplate.h"

namespace kvd {
namespace {

namespace fs = std::filesystem;

const fs::path kHelpDir = fs::path(KVD_PROGRAM_DIR) / "HELP";

// Panel 3100 is the file HELP/3100.html.
fs::path PanelFile(int panel) { return kHelpDir / (std::to_string(panel) + ".html"); }

std::string ReadFile(const fs::path& path)
{
    // A file that cannot be opened gives an empty string and no error, so the link walk asserts
    // that a panel exists before reading it.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The panel numbers that a page links to.
std::vector<int> LinkedPanels(const std::string& html)
{
    std::vector<int> panels;
    // A link counts when its whole target is digits followed by .html; an address with an anchor
    // or a folder is passed over. Being static, the pattern is compiled once.
    static const std::regex link(R"(href="(\d+)\.html")");
    for (std::sregex_iterator it(html.begin(), html.end(), link), end; it != end; ++it)
        panels.push_back(std::stoi((*it)[1]));
    return panels;
}

std::vector<fs::path> AllPanelFiles()
{
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(kHelpDir))
        if (entry.path().extension() == ".html") files.push_back(entry.path());
    return files;
}

TEST(HelpLibrary, EveryPanelTheProgramNamesExists)
{
    // The set merges the numbers from the fixed panels, the help table and the dialogs, so a panel
    // named several times is checked once.
    std::set<int> named = {HELP_OVERVIEW, HELP_USING_HELP, HELP_INDEX, ExtendedHelpPanel(1000)};
    for (const HelpTableEntry& e : HelpTable()) named.insert(e.panel);
    // A helpPanel of 0 means that the dialog names no panel.
    for (int id = 1; id < 10000; ++id)
        if (const DialogTemplate* d = FindDialogTemplate(id); d && d->helpPanel) named.insert(d->helpPanel);
    for (int panel : named) EXPECT_TRUE(fs::exists(PanelFile(panel))) << panel;
}

TEST(HelpLibrary, PanelsAreGermanUtf8WithTitles)
{
    const std::vector<fs::path> files = AllPanelFiles();
    // Without this, an empty folder would pass, because the loop below would check nothing.
    ASSERT_FALSE(files.empty());
    static const std::regex title("<title>[^<]+</title>");
    for (const fs::path& file : files) {
        const std::string html = ReadFile(file);
        EXPECT_NE(html.find("<html lang=\"de\">"), std::string::npos) << file;
        EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos) << file;
        EXPECT_TRUE(std::regex_search(html, title)) << file;
    }
}

TEST(HelpLibrary, EveryLinkResolvesAndEveryPanelIsReachableFromTheOverview)
{
    // Follows the links from the overview with a stack of pending panels; reached holds the panels
    // already taken up.
    std::set<int> reached;
    std::vector<int> pending = {HELP_OVERVIEW};
    while (!pending.empty()) {
        int panel = pending.back();
        pending.pop_back();
        // Pages that link back to each other would keep the loop running forever without this
        // skip.
        if (!reached.insert(panel).second) continue;
        ASSERT_TRUE(fs::exists(PanelFile(panel))) << panel;
        for (int linked : LinkedPanels(ReadFile(PanelFile(panel)))) pending.push_back(linked);
    }
    // The number is read from the file name, and stoi throws on a name that does not start with
    // one, so HTML files in this folder have to be named by panel number.
    for (const fs::path& file : AllPanelFiles())
        EXPECT_TRUE(reached.count(std::stoi(file.stem().string()))) << file << " is not linked";
}

TEST(HelpTable, UnknownWindowsGetTheMainWindowsPanel)
{
    EXPECT_EQ(ExtendedHelpPanel(270), HELP_DEFAULT_ACCESS);
    // Nothing is listed for 4711, so the main window's panel serves as the fallback.
    EXPECT_EQ(ExtendedHelpPanel(4711), HELP_MAIN_WINDOW);
}

}  // namespace
}  // namespace kvd
