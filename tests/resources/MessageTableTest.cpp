/*
 * Tests the message tables of three programs and the string table that supplies defaults for an
 * access. Chosen texts are compared exactly, and general rules cover the order of numbers and the
 * room that a text has where it is shown. The length limits rely on Utf8Length, so umlauts count
 * as one character. Gaps in the numbering are normal, and a lookup answers them with null.
 */
#include "resources/MessageTable.h"

#include <gtest/gtest.h>

#include <string>

#include "resources/StringTable.h"

namespace kvd {
namespace {

// Characters, not bytes: the limits count what the user sees.
size_t Utf8Length(const char* text)
{
    // UTF-8 continuation bytes have the form 10xxxxxx, and the mask leaves them out. "Löschen"
    // takes 8 bytes but counts as 7, because the second byte of ö is skipped.
    size_t n = 0;
    for (const char* p = text; *p; ++p)
        if ((static_cast<unsigned char>(*p) & 0xC0) != 0x80) ++n;
    return n;
}

TEST(MessageTable, KvdTextsAreExact)
{
    struct Case {
        int id;
        const char* text;
        int style;
    };
    // Spelling, line breaks and punctuation are compared as they stand, so a text changed in the
    // table has to be changed here as well.
    const Case cases[] = {
        {5, "Protokoll darstellen...", 0},
        {57, "Löschen", 0},
        {75, "Drücken Sie F1 für Hilfe.", 0},
        {90, "Es existieren noch keine Decoderbilder.", kMessageStyleError},
        {105,
         "Zuwenig Hauptspeicher für die Diashow. Bitte schließen Sie nicht mehr benötigte "
         "Applikationen.",
         kMessageStyleError},
        {108, "Protokoll wurde angehalten.", 0},
        {117,
         "Es sind keine Seiteneinträge vorhanden. Bitte übernehmen Sie zuerst mindestens eine Seite "
         "(STRG+S).",
         0},
        {122, "Microsoft Windows(R) 3.x Bitmap speichern...", 0},
        {165, "OS/2 REXX Programm starten...", 0},
        {2010, "Verbindet Sie mit Datex-J.", 0},
        {2200, "Seitennummer- u. Name online kopieren.", 0},
        {2230, "KVD/2 Protokolle werden nicht unterstüzt !", 0},
        {2260, "Das System lieferte keine Portinformation\nFIFO Einstellung nicht möglich", 0},
    };
    for (const Case& c : cases) {
        const MessageEntry* m = FindMessage(KvdMessages(), c.id);
        ASSERT_NE(m, nullptr) << c.id;
        EXPECT_STREQ(m->text, c.text) << c.id;
        EXPECT_EQ(m->style, c.style) << c.id;
    }
}

TEST(MessageTable, OtherProgramsKeepTheirBlanks)
{
    // Messages 2 and 9 differ just in the blank at the end, so trimming the texts would break the
    // first of these checks.
    EXPECT_STREQ(FindMessage(SkriptorMessages(), 2)->text, "Makrodatei kann nicht beschrieben werden. ");
    EXPECT_STREQ(FindMessage(SkriptorMessages(), 9)->text, "Makrodatei kann nicht beschrieben werden.");
    EXPECT_STREQ(FindMessage(InstallMessages(), 12)->text, " Ungültiger Zugriffscode     ");
    EXPECT_STREQ(FindMessage(InstallMessages(), 33)->text, " Fehlerhaftes Mathematisches  Argument");
    // Number 13 is a gap, so the size checked below cannot be worked out from the highest number.
    EXPECT_EQ(FindMessage(InstallMessages(), 13), nullptr);
    EXPECT_EQ(InstallMessages().size(), 34u);
    EXPECT_EQ(SkriptorMessages().size(), 10u);
}

TEST(MessageTable, NumbersAreUniqueAndRising)
{
    // Comparing neighbors with a strict less-than covers both rules, since a repeated number fails
    // as surely as a falling one. Starting at 1 also lets an empty table pass without reading
    // before its start.
    for (auto table : {KvdMessages(), SkriptorMessages(), InstallMessages()})
        for (size_t i = 1; i < table.size(); ++i)
            EXPECT_LT(table[i - 1].id, table[i].id) << "after " << table[i - 1].id;
}

// A message box loads at most 255 characters; the status line shows 127; a
// file dialog title holds 127 and its button text 31.
TEST(MessageTable, TextsFitWhereTheyAreShown)
{
    for (const MessageEntry& m : KvdMessages()) {
        EXPECT_LE(Utf8Length(m.text), 255u) << m.id;
        // Messages in this range serve as status line help, so the tighter limit applies on top of
        // the general one.
        if (m.id >= 2000 && m.id <= 2200) {
            EXPECT_LE(Utf8Length(m.text), 127u) << m.id;
        }
    }
    // Utf8Length reads through its pointer at once, so the numbers listed here and for the buttons
    // below have to exist in the table.
    for (int title : {5, 15, 25, 26, 35, 40, 45, 58, 60, 118, 119, 122, 165})
        EXPECT_LE(Utf8Length(KvdMessageText(title)), 127u) << title;
    for (int button : {10, 20, 30, 50, 55, 56, 57, 65, 180})
        EXPECT_LE(Utf8Length(KvdMessageText(button)), 31u) << button;
}

TEST(MessageTable, MissingNumbersFindNothing)
{
    EXPECT_EQ(KvdMessageText(0), nullptr);
    EXPECT_EQ(KvdMessageText(1), nullptr);
    EXPECT_EQ(FindMessage(SkriptorMessages(), 11), nullptr);
}

TEST(StringTable, BaudRatesRiseFrom300To115200)
{
    EXPECT_STREQ(KvdString(kStrFirstBaudRate), "300");
    EXPECT_STREQ(KvdString(kStrLastBaudRate), "115200");
    // The loop starts at the second rate because it compares backward. A gap in the ids stops the
    // test before stol gets a null pointer.
    for (int id = kStrFirstBaudRate + 1; id <= kStrLastBaudRate; ++id) {
        ASSERT_NE(KvdString(id), nullptr) << id;
        // Compared as numbers, because as text "9600" would come after "115200".
        EXPECT_GT(std::stol(KvdString(id)), std::stol(KvdString(id - 1))) << id;
    }
}

TEST(StringTable, DataFormatsAndDefaultAccess)
{
    EXPECT_STREQ(KvdString(20), "8,N,1");
    // Id 21 is a gap between two data formats, so code that runs through these ids has to expect
    // null.
    EXPECT_EQ(KvdString(21), nullptr);
    EXPECT_STREQ(KvdString(22), "7,E,1");
    EXPECT_STREQ(KvdString(kStrDefaultAccessName), "Gast");
    EXPECT_STREQ(KvdString(kStrDefaultErrorAnswers), "NO_CARRIER,NO_DIALTONE,BUSY");
    // The doubled backslash makes the stored text hold the three characters \0D, not a control
    // byte.
    EXPECT_STREQ(KvdString(kStrDefaultResetCommand), "AT Z\\0D~~~");
    EXPECT_STREQ(KvdString(kStrDefaultHangupCommand), "~~~+++~~~AT H\\0D");
    // Searching backward from position 0 can match at the start alone, so this tests the prefix
    // and leaves the rest of the command open.
    EXPECT_EQ(std::string(KvdString(kStrDefaultDialCommand)).rfind("AT DP ", 0), 0u);
    EXPECT_STREQ(KvdString(kStrAccessMagic), "ZDAT");
    EXPECT_STREQ(KvdString(kStrAccessVersion), "VER20");
}

}  // namespace
}  // namespace kvd
