// The service's pages as streams: each must pass through a text block unchanged and end as the
// terminal's login script and page handling expect.
#include "tools/simulator/CeptPage.h"
#include "tools/simulator/LoginPages.h"
#include "tools/simulator/ServicePages.h"

#include <gtest/gtest.h>

namespace kvd {

namespace {

struct NamedPage {
    std::string name;
    std::string bytes;
};

std::vector<NamedPage> AllPages()
{
    std::vector<NamedPage> pages = {
        {"Kennung", KennungPage()},  {"Teilnehmer", TeilnehmerPage()}, {"nicht vorhanden", PageNotFoundNotice()},
        {"Abschied", GoodbyePage()}, {"abgelehnt", RefusedPage()},
    };
    // Pages reachable by number join from ServicePages(), so a page added there is checked without
    // a change here.
    for (const ServicePage& page : ServicePages()) pages.push_back({page.title, page.build()});
    return pages;
}

// Inside a text block the terminal drops these bytes or takes them as framing.
bool CarriedByTextBlock(unsigned char b) { return !(b <= 0x07 || b == 0x10 || (b >= 0x15 && b <= 0x17)); }

TEST(SimulatorPages, EveryPageFitsATextBlockAndHasOnePageEndAtItsEnd)
{
    for (const NamedPage& page : AllPages()) {
        // Must stop the test on an empty page, because back() below is undefined on an empty
        // string.
        ASSERT_FALSE(page.bytes.empty()) << page.name;
        EXPECT_EQ(page.bytes.back(), '\x1a') << page.name;
        // Together with the check above, this rules out an earlier page end, at which a reader
        // could take half a page for the whole.
        EXPECT_EQ(std::count(page.bytes.begin(), page.bytes.end(), '\x1a'), 1) << page.name;
        for (unsigned char b : page.bytes) ASSERT_TRUE(CarriedByTextBlock(b)) << page.name << ": byte " << int(b);
    }
}

TEST(SimulatorPages, BuilderEmitsTheCeptCodes)
{
    struct Case {
        const char* what;
        CeptPage page;
        std::string bytes;
    };
    // Short addresses add 0x41 to each coordinate: row 20 gives 0x55. The long form splits
    // coordinate + 1 into two six-bit digits on 0x40: column 70 is 71 = 1 * 64 + 7, so 0x41 0x47.
    // Twelve spaces are one space plus a count of 11, 0x4b.
    const Case cases[] = {
        {"short address", CeptPage().At(20, 22), "\x1f\x55\x57"},
        {"long address", CeptPage().At(5, 70), std::string("\x1f\x40\x46\x41\x47", 5)},
        {"repetition", CeptPage().Repeat(' ', 12), "\x20\x12\x4b"},
        {"colour table entries", CeptPage().DefineColours(16, {{15, 0, 0}, {0, 0, 0}}),
         std::string("\x1f\x26\x20\x1f\x26\x31\x36\x64\x64\x40\x40", 11)},
        {"DCLUT", CeptPage().DefineDclut(Colour::Black, Colour::White, Colour::Red, Colour::Yellow),
         std::string("\x1f\x26\x20\x22\x20\x35\x40\x1f\x26\x30\x40\x47\x41\x43", 14)},
    };
    for (const Case& c : cases) EXPECT_EQ(c.page.Bytes(), c.bytes) << c.what;
}

TEST(SimulatorPages, SextantsFollowTheBlockGraphicsBits)
{
    const auto only = [](int px, int py) { return [px, py](int x, int y) { return x == px && y == py; }; };
    // The cell is two pixels wide and three high; pixel (0, 0) sets bit 0x01 on the base 0x20.
    EXPECT_EQ(SextantCell(0, 0, only(0, 0)), '\x21');
    EXPECT_EQ(SextantCell(0, 0, only(1, 2)), '\x60');
    // Cell (1, 1) starts at pixel (2, 3), so (2, 4) is its left middle pixel, bit 0x04.
    EXPECT_EQ(SextantCell(1, 1, only(2, 4)), '\x24');
    EXPECT_EQ(SextantCell(0, 0, [](int, int) { return true; }), '\x7f');
}

}  // namespace

}  // namespace kvd
