/*
 * Translates a recorded macro token by token into the lines of a REXX program. ConvertMacro checks
 * the first byte, writes the header and starts Body, which pulls tokens from Tokens and writes the
 * lines for each type through Writer. Codes, Clip and AdvanceProtocol pull further tokens from the
 * same Tokens object, so Body carries on behind whatever they consumed. The first result other
 * than CONVERT_OK ends the run, with the lines written so far still in the output.
 */
#include "converter/MacroConversion.h"

#include <cctype>
#include <cstdio>

#include "automation/MacroFile.h"

namespace kvd {

namespace {

// Counts codes before they are escaped, so the line itself can be longer: 60 codes of 0x01 become
// 180 characters.
constexpr size_t kCodesPerLine = 60;

// Keeps references to the caller's text and counter, which must outlive it. Each call of Line adds
// one CR LF and counts one line, so a text passed in must not hold a line break of its own.
class Writer {
public:
    explicit Writer(std::string& out, int& lines) : out_(out), lines_(lines) {}
    void Line(int indent, const std::string& text)
    {
        out_.append(size_t(indent), ' ');
        out_ += text;
        out_ += "\r\n";
        ++lines_;
    }

private:
    std::string& out_;
    int& lines_;
};

std::string Upper(std::string text)
{
    // toupper is defined only for unsigned char values and EOF; without the cast a byte above 0x7F
    // could arrive as a negative number.
    for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

void Header(Writer& w, const ConversionInput& in)
{
    w.Line(0, "/*");
    w.Line(0, "   Programm:        " + Upper(in.rexxName));
    w.Line(0, "   Version:         1.0");
    w.Line(0, "   Erstellt:        " + in.created);
    w.Line(0, "   Letzte Änderung: " + in.created);
    w.Line(0, "   Autor:           SKRIPTOR 1.0, Makrokonvertierung für KVD");
    w.Line(0, "");
    w.Line(0, "*/");
    w.Line(0, "");
}

// A REXX string literal holds a quote doubled, so that no name from a macro
// can end the literal and add code of its own.
std::string Quoted(const std::string& function, const std::string& text, const std::string& rest = "")
{
    // For KVD_SaveText and the name A"B the result is KVD_SaveText("A""B"). rest is appended as it
    // stands after the literal, so it must be finished REXX arguments such as ",2".
    std::string literal;
    for (char c : text) literal += c == '"' ? std::string(2, c) : std::string(1, c);
    return function + "(\"" + literal + "\"" + rest + ")";
}

// A line break inside a name would end the generated line.
bool HasControlCharacter(const std::string& text)
{
    // Where char is signed, a byte above 0x7F would compare as less than 0x20 without the cast,
    // and a name with an umlaut would be refused.
    for (char c : text)
        if (static_cast<unsigned char>(c) < 0x20) return true;
    return false;
}

// The generated program dials if it is not online, then reads two places on the page until one
// shows the expected text. REXX's plain comparison ignores blanks at the ends, so a text of blanks
// alone equals " " whatever its length. The three closing ends belong to the select, the endless
// loop and the if, in that order; leave quits the loop, not just the select.
void DialBlock(Writer& w, const std::string& name)
{
    w.Line(0, "bOnline=KVD_IsOnline()");
    w.Line(2, "if bOnline=\"NO\" then do");
    w.Line(4, Quoted("KVD_Online", name));
    w.Line(4, "do forever");
    w.Line(6, "sText_1=KVD_GetText(38,23,39,23,0)");
    w.Line(6, "sText_2=KVD_GetText(4,1,10,1,0)");
    w.Line(6, "select");
    w.Line(6, "when sText_1<>\" \" then leave");
    w.Line(6, "when sText_2=\"Telekom\" then leave");
    w.Line(6, "otherwise test=\" \"");
    w.Line(4, "end");
    w.Line(2, "end");
    w.Line(0, "end");
}

void HangupBlock(Writer& w)
{
    w.Line(0, "bOffline=KVD_Offline()");
    // REXX tests an until condition after the loop body, so bOffline has already been replaced by
    // the answer of KVD_IsOnline when it is first compared.
    w.Line(0, "do until bOffline=\"NO\"");
    w.Line(2, "bOffline=KVD_IsOnline()");
    w.Line(0, "end");
}

// Walks the tokens of a macro; a token that is cut short, unknown, or holds a
// name with a control character refuses it.
class Tokens {
public:
    explicit Tokens(const ConversionInput& in) : in_(in) {}
    // False at the end of the macro; bad is set when the macro is refused.
    bool Next(MacroToken& token)
    {
        if (pos_ >= in_.length) return false;
        if (!ReadMacroToken(in_.data, in_.length, pos_, token) || HasControlCharacter(token.text)) {
            bad = true;
            return false;
        }
        pos_ += token.size;
        // An end token gives false with bad unset, just as running out of bytes does; callers must
        // look at bad to tell a refusal from a normal end.
        return token.type != MACRO_END;
    }
    // Whether the byte skip bytes ahead starts a token of this type.
    bool PeekIs(uint8_t type, size_t skip = 0) const
    {
        // Looks at the type byte alone: the token may still be cut short, which shows when Next
        // reads it.
        return pos_ + skip < in_.length && in_.data[pos_ + skip] == type;
    }
    bool bad = false;

private:
    const ConversionInput& in_;
    size_t pos_ = 0;
};

int PrintGraphic(Writer& w, uint8_t option)
{
    static const char* const kLines[] = {"KVD_PrintGraphic(2,2)", "KVD_PrintGraphic(1,2)", "KVD_PrintGraphic(2,1)",
                                         "KVD_PrintGraphic(1,1)"};
    // option is unsigned, so this one test keeps the index within the four lines.
    if (option > 3) return CONVERT_BAD_PRINT_GRAPHIC;
    w.Line(0, kLines[option]);
    return CONVERT_OK;
}

int PrintText(Writer& w, uint8_t option)
{
    if (option > 1) return CONVERT_BAD_PRINT_TEXT;
    w.Line(0, option == 0 ? "KVD_PrintText(2)" : "KVD_PrintText(1)");
    return CONVERT_OK;
}

// Gathers the code tokens that directly follow, so that a run shares its lines. If one of them
// cannot be read, the position stays on it with bad set, and Body refuses the macro at its next
// call of Next.
void Codes(Writer& w, Tokens& tokens, uint8_t first)
{
    std::string run(1, char(first));
    MacroToken token;
    while (tokens.PeekIs(MACRO_CODE) && tokens.Next(token)) run += char(token.byte);
    // A run of 130 codes gives three lines with 60, 60 and 10 codes. The run is cut before
    // escaping, so an escape is never split between two lines.
    for (size_t at = 0; at < run.size(); at += kCodesPerLine)
        w.Line(0, Quoted("KVD_SendCept", CodesAsText(run.substr(at, kCodesPerLine))));
}

// Each drag overwrites the corner, so the last one counts: a start at column 2, row 3 with drags
// to 10,5 and 20,8 gives KVD_Clip(2,3,20,8). A macro that ends inside the clip, or another token
// in it, is a bad clip; an unreadable token is a bad macro.
int Clip(Writer& w, Tokens& tokens, const MacroToken& start)
{
    int x2 = 0, y2 = 0;
    MacroToken token;
    for (;;) {
        if (!tokens.Next(token)) return tokens.bad ? CONVERT_BAD_MACRO : CONVERT_BAD_CLIP;
        if (token.type == MACRO_CLIP_END) break;
        if (token.type != MACRO_CLIP_DRAG) return CONVERT_BAD_CLIP;
        x2 = token.column;
        y2 = token.row;
    }
    w.Line(0, "KVD_Clip(" + std::to_string(start.column) + "," + std::to_string(start.row) + "," + std::to_string(x2) +
                  "," + std::to_string(y2) + ")");
    return CONVERT_OK;
}

void AdvanceProtocol(Writer& w, Tokens& tokens)
{
    // The first pair is the token itself and the wait that follows it; each
    // further pair is a one-byte advance token and a one-byte wait token.
    int pairs = 0;
    MacroToken token;
    if (tokens.PeekIs(MACRO_WAIT)) {
        tokens.Next(token);
        pairs = 1;
        // Both tokens must be there before either is taken. In advance, wait, advance, wait,
        // advance, the last one has no wait, so the loop is written for two pairs and Body handles
        // the remaining advance by itself.
        while (tokens.PeekIs(MACRO_ADVANCE_PROTOCOL) && tokens.PeekIs(MACRO_WAIT, 1)) {
            tokens.Next(token);
            tokens.Next(token);
            ++pairs;
        }
    }
    if (pairs <= 1) {
        w.Line(0, "KVD_BrowseProtocol()");
        if (pairs == 1) w.Line(0, "KVD_WaitDCT()");
        return;
    }
    w.Line(0, "do var=1 to " + std::to_string(pairs));
    w.Line(2, "KVD_BrowseProtocol()");
    w.Line(2, "KVD_WaitDCT()");
    w.Line(0, "end");
}

int Body(Writer& w, Tokens& tokens)
{
    std::string access;
    MacroToken t;
    while (tokens.Next(t)) {
        int result = CONVERT_OK;
        switch (t.type) {
        // Writes nothing yet: the name is kept for later dial tokens, and a newer access token
        // replaces it.
        case MACRO_ACCESS: access = t.text; break;
        case MACRO_PRINT_GRAPHIC: result = PrintGraphic(w, t.byte); break;
        case MACRO_PRINT_TEXT: result = PrintText(w, t.byte); break;
        case MACRO_SAVE_TEXT: w.Line(0, Quoted("KVD_SaveText", t.text)); break;
        case MACRO_SAVE_OS2_BITMAP: w.Line(0, Quoted("KVD_SaveClipboardGraphic", t.text, ",2")); break;
        case MACRO_SAVE_WIN_BITMAP: w.Line(0, Quoted("KVD_SaveClipboardGraphic", t.text, ",1")); break;
        case MACRO_WAIT: w.Line(0, "KVD_WaitDCT()"); break;
        case MACRO_CODE: Codes(w, tokens, t.byte); break;
        case MACRO_DIAL: DialBlock(w, access); break;
        case MACRO_HANGUP: HangupBlock(w); break;
        case MACRO_SAVE_PICTURE: w.Line(0, Quoted("KVD_SaveDecPic", t.text)); break;
        case MACRO_CLIP_START: result = Clip(w, tokens, t); break;
        case MACRO_LOAD_PICTURE: w.Line(0, Quoted("KVD_LoadDecPic", t.text)); break;
        case MACRO_SHOW_PROTOCOL: w.Line(0, Quoted("KVD_LoadProtocol", t.text)); break;
        case MACRO_ADVANCE_PROTOCOL: AdvanceProtocol(w, tokens); break;
        default: break;  // notes, copies and a clip end outside a clip write nothing
        }
        if (result != CONVERT_OK) return result;
    }
    return tokens.bad ? CONVERT_BAD_MACRO : CONVERT_OK;
}

}  // namespace

std::string CodesAsText(const std::string& codes)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string text;
    for (char c : codes) {
        const auto b = static_cast<unsigned char>(c);
        // The three codes with a sign of their own must be tested before the general case below
        // 0x20. As these signs now stand for codes, the same characters in the text are doubled:
        // 0x13, A, #, 0x1B becomes *A##\1B.
        if (b == 0x13)
            text += '*';
        else if (b == 0x1A)
            text += '/';
        else if (b == 0x1C)
            text += '#';
        else if (c == '#' || c == '*' || c == '/')
            text += std::string(2, c);
        else if (b < 0x20)
            text += std::string("\\") + kHex[b >> 4] + kHex[b & 0x0F];
        else
            text += c;
    }
    return text;
}

std::string CreationStamp(int day, int month, int year, int hours, int minutes, int seconds)
{
    char stamp[48];
    // The zero padding gives ordinary dates a fixed width of 23 characters, as in "05.03.2024 um
    // 09:07:02."; snprintf would cut a longer result to fit the buffer.
    std::snprintf(stamp, sizeof stamp, "%02d.%02d.%04d um %02d:%02d:%02d.", day, month, year, hours, minutes, seconds);
    return stamp;
}

int ConvertMacro(const ConversionInput& in, std::string& out, int& lines)
{
    out.clear();
    lines = 0;
    // The length is tested first because an empty macro has no first byte to look up.
    if (in.length == 0 || !FindMacroToken(in.data[0])) return CONVERT_BAD_MACRO;
    Writer w(out, lines);
    Header(w, in);
    Tokens tokens(in);
    // On a refusal lines holds the count up to that point. A macro whose tokens write nothing
    // still gives 11 lines: nine of header and two at the end.
    if (const int result = Body(w, tokens)) return result;
    w.Line(0, "/* Programmende */");
    w.Line(0, "");
    return CONVERT_OK;
}

}  // namespace kvd
