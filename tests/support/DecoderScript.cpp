/*
 * Runs a line-based script against a decoder: the first word of a line picks a function from a
 * table, which gets the rest of the line. A step answers with an empty string or with what it
 * found wrong, so the run collects failures and goes on to the last line. Feeding and resetting
 * change the decoder; the expectation steps read its state back, cell properties through a table
 * that pairs each key with its reader. PageTextRow and InitDecoder take no decoder argument and
 * work on the one in use, so RunDecoderScript holds UsingDecoder for the whole run.
 */
#include "tests/support/DecoderScript.h"

#include <charconv>
#include <functional>
#include <sstream>

#include "decoder/CeptParser.h"
#include "decoder/PageDump.h"
#include "tests/support/ByteWords.h"

namespace kvd::test {

namespace {

// What one script line found wrong; "" when it held.
using Step = std::function<std::string(Decoder&, std::string_view)>;

// A carriage return is dropped at the end only, so script lines ending in CR LF work as well.
std::string_view Trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// The first word of s, which loses it.
std::string_view TakeWord(std::string_view& s)
{
    // After this trim an empty word can only mean that nothing is left; ExpectCell ends its loop
    // on that.
    s = Trim(s);
    // find_first_of gives npos for the last word; the minimum makes that the length, so
    // substr(end) yields an empty rest instead of throwing.
    const size_t end = std::min(s.find_first_of(" \t"), s.size());
    const std::string_view word = s.substr(0, end);
    s = Trim(s.substr(end));
    return word;
}

bool ParseNumber(std::string_view text, int& value, int base = 10)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // from_chars stops at the first character that does not fit, so "7x" would pass as 7 without
    // the test that the whole text was used. An empty text fails with an error code.
    return error == std::errc() && end == text.data() + text.size();
}

// "row,column" counted from 0, inside the page's storage.
bool ParsePosition(std::string_view text, int& row, int& column)
{
    const size_t comma = text.find(',');
    // The row may already be written when the column turns out bad, so both are meaningful only
    // after true.
    return comma != std::string_view::npos && ParseNumber(text.substr(0, comma), row) &&
           ParseNumber(text.substr(comma + 1), column) && row >= 0 && row < kPageRows && column >= 0 &&
           column < kPageColumns;
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string Push(Decoder& decoder, std::string_view words)
{
    std::string error;
    const std::string bytes = WordBytes(words, CeptNames(), &error);
    // A word that WordBytes reports as an error keeps the whole line from the decoder; no part of
    // it is fed.
    if (!error.empty()) return error;
    DecoderFeed(decoder, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), FRAME_OUTSIDE);
    return "";
}

std::string ExpectRow(Decoder&, std::string_view args)
{
    int row = 0;
    const std::string_view number = TakeWord(args);
    if (!ParseNumber(number, row) || row < 0 || row >= kPageRows) return "no row " + std::string(number);
    // The size test comes before front() and back(), which need a character, and refuses a lone
    // quote that would otherwise count as both the opening and the closing one. Only the outer
    // pair is removed, so quotes inside the text need no escape.
    if (TakeWord(args) != "=" || args.size() < 2 || args.front() != '"' || args.back() != '"')
        return "?row wants: ?row N = \"text\"";
    const std::string_view expected = args.substr(1, args.size() - 2);
    std::string text = PageTextRow(row);
    // For a blank row find_last_not_of gives npos, and npos + 1 is 0, so everything is erased and
    // the row matches "". The expected text is not trimmed: one that ends in a blank cannot match.
    text.erase(text.find_last_not_of(' ') + 1);
    if (text == expected) return "";
    return "row " + std::to_string(row) + " is " + Quoted(text) + ", expected " + Quoted(expected);
}

std::string ExpectCursor(Decoder& decoder, std::string_view args)
{
    int row = 0, column = 0;
    if (!ParsePosition(TakeWord(args), row, column)) return "?cursor wants: ?cursor ROW,COLUMN";
    const int foundRow = decoder.screen.cursorRow, foundColumn = decoder.screen.cursorColumn;
    if (foundRow == row && foundColumn == column) return "";
    return "cursor is at " + std::to_string(foundRow) + "," + std::to_string(foundColumn) + ", expected " +
           std::to_string(row) + "," + std::to_string(column);
}

struct NamedValue {
    std::string_view name;
    int value;
};

// The name tables serve both ways: ParseValue turns a script's word into the number, ShowValue
// turns a found number back into the word for the message.
const NamedValue kSetNames[] = {{"primary", SET_PRIMARY},
                                {"mosaic", SET_MOSAIC},
                                {"supplementary", SET_SUPPLEMENTARY},
                                {"mosaic3", SET_MOSAIC3},
                                {"drcs", SET_DRCS}};
const NamedValue kSizeNames[] = {{"normal", SIZE_NORMAL},
                                 {"double-height", SIZE_DOUBLE_HEIGHT},
                                 {"double-width", SIZE_DOUBLE_WIDTH},
                                 {"double-size", SIZE_DOUBLE_SIZE}};

// One property of a cell: how the script names it, how its value is written, and how it is read.
struct CellProperty {
    std::string_view key;
    std::span<const NamedValue> names;  // empty: a number (hexadecimal for the code)
    int base;
    int (*read)(const ScreenCell&);
};

// The flag readers compare the masked bit with 0 so that they give 0 or 1, as the script writes
// them, and not the bit's own value.
const CellProperty kCellProperties[] = {
    {"code", {}, 16, [](const ScreenCell& c) { return CellCode(c); }},
    {"set", kSetNames, 10, [](const ScreenCell& c) { return CellSet(c); }},
    {"mark", {}, 10, [](const ScreenCell& c) { return int(GetField(c.w1, kW1Mark)); }},
    {"fg", {}, 10, [](const ScreenCell& c) { return CellForeground(c); }},
    {"bg", {}, 10, [](const ScreenCell& c) { return CellBackground(c); }},
    {"size", kSizeNames, 10, [](const ScreenCell& c) { return CellSizeOf(c); }},
    {"underline", {}, 10, [](const ScreenCell& c) { return int((c.w1 & kW1Underline) != 0); }},
    {"inverted", {}, 10, [](const ScreenCell& c) { return int((c.w1 & kW1Inverted) != 0); }},
    {"concealed", {}, 10, [](const ScreenCell& c) { return int((c.w2 & kW2Concealed) != 0); }},
    {"protected", {}, 10, [](const ScreenCell& c) { return int(CellProtected(c)); }},
};

// A property with names takes nothing but those names, so size=1 is a bad value. Without names the
// text is read in the property's base: code=41 gives 65, mark=41 gives 41.
bool ParseValue(const CellProperty& property, std::string_view text, int& value)
{
    for (const NamedValue& n : property.names)
        if (n.name == text) {
            value = n.value;
            return true;
        }
    return property.names.empty() && ParseNumber(text, value, property.base);
}

std::string ShowValue(const CellProperty& property, int value)
{
    for (const NamedValue& n : property.names)
        if (n.value == value) return std::string(n.name);
    // A value without a name, such as an unlisted set, is still shown as a number. Codes come out
    // in hexadecimal as the script writes them, 65 as 41.
    std::ostringstream out;
    out << (property.base == 16 ? std::hex : std::dec) << value;
    return out.str();
}

// Checks one key=value of a cell; "" when it holds.
std::string ExpectProperty(const ScreenCell& cell, std::string_view pair)
{
    const size_t equals = pair.find('=');
    const std::string_view key = pair.substr(0, equals);
    for (const CellProperty& property : kCellProperties) {
        // Without '=' the key is the whole word, so "underline" alone would match a property. The
        // npos test sends it to the unknown property message instead of parsing from npos + 1,
        // which is 0.
        if (property.key != key || equals == std::string_view::npos) continue;
        int expected = 0;
        if (!ParseValue(property, pair.substr(equals + 1), expected)) return "bad value in " + std::string(pair);
        const int found = property.read(cell);
        if (found == expected) return "";
        return std::string(key) + " is " + ShowValue(property, found) + ", expected " + ShowValue(property, expected);
    }
    return "unknown cell property " + std::string(pair);
}

std::string ExpectCell(Decoder& decoder, std::string_view args)
{
    int row = 0, column = 0;
    const std::string_view position = TakeWord(args);
    if (!ParsePosition(position, row, column) || args.empty()) return "?cell wants: ?cell ROW,COLUMN key=value ...";
    std::string failures;
    // The loop goes on after a mismatch, so one run reports every wrong property of the cell,
    // joined by "; ".
    for (std::string_view pair = TakeWord(args); !pair.empty(); pair = TakeWord(args)) {
        const std::string failure = ExpectProperty(decoder.screen.cells[row][column], pair);
        if (!failure.empty()) failures += (failures.empty() ? "" : "; ") + failure;
    }
    return failures.empty() ? "" : "cell " + std::string(position) + ": " + failures;
}

std::string Reset(Decoder& decoder, std::string_view)
{
    MakeFresh(decoder);
    return "";
}

const std::pair<std::string_view, Step> kSteps[] = {
    {"PUSH", Push}, {"RESET", Reset}, {"?row", ExpectRow}, {"?cursor", ExpectCursor}, {"?cell", ExpectCell},
};

std::string RunLine(Decoder& decoder, std::string_view line)
{
    const std::string_view command = TakeWord(line);
    for (const auto& [name, step] : kSteps)
        if (name == command) return step(decoder, line);
    return "unknown step " + std::string(command);
}

}  // namespace

void MakeFresh(Decoder& decoder)
{
    UsingDecoder inUse(decoder);
    // The sink must be copied out before the next line overwrites the whole decoder with a default
    // one.
    const DecoderSink sink = decoder.sink;
    decoder = Decoder{};
    decoder.sink = sink;
    // Set between the clearing and InitDecoder: earlier it would be wiped by the assignment, later
    // InitDecoder would already have run without it.
    decoder.work.initialisedBefore = true;
    InitDecoder();
}

std::string RunDecoderScript(Decoder& decoder, std::string_view script)
{
    UsingDecoder inUse(decoder);
    MakeFresh(decoder);
    std::string failures;
    int number = 0;
    while (!script.empty()) {
        const size_t end = std::min(script.find('\n'), script.size());
        const std::string_view line = Trim(script.substr(0, end));
        // The last line may lack its newline; then end + 1 lies beyond the script, and
        // remove_prefix must not be given more than the size.
        script.remove_prefix(std::min(end + 1, script.size()));
        // Counted before blank and comment lines are skipped, so that the number in a message
        // matches the line in the source.
        ++number;
        if (line.empty() || line.front() == '#') continue;
        const std::string failure = RunLine(decoder, line);
        if (!failure.empty()) failures += "line " + std::to_string(number) + ": " + failure + "\n";
    }
    return failures;
}

}  // namespace kvd::test
