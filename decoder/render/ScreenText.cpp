/*
 * Turns a double click on the page into text to send: the pel becomes a cell, its row is read as
 * shown, and the word around it goes to the registered sender.
 */
#include "decoder/render/ScreenText.h"

#include "decoder/render/PageRenderer.h"
#include "decoder/render/RenderState.h"

namespace kvd {

namespace {

ScreenObjectSender g_sender = nullptr;

bool IsWordChar(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '*' || c == '#';
}

char KeyOf(char c) { return c == '#' ? char(0x1C) : c == '*' ? char(0x13) : c; }

}  // namespace

std::string ShownText(TextRect rect, int flags)
{
    const bool hidden = !Render().reveal && !Render().basicDisplay;
    return ScreenText(rect, hidden ? flags | TEXT_CONCEALED_BLANK : flags);
}

void SetScreenObjectSender(ScreenObjectSender sender) { g_sender = sender; }

int DEC_SendScreenObject(int x, int y)
{
    const int cellWidth = RenderCellWidth(), cellHeight = RenderCellHeight();
    // The cell sizes divide below, so a zero must stop here.
    if (x < 0 || y < 0 || cellWidth < 1 || cellHeight < 1) return 0;
    const int row = (WindowSurface().height - y) / cellHeight, column = x / cellWidth;
    if (row > LastRow() || column > LastColumn()) return 0;
    // Read through ShownText, a concealed cell is a blank while hidden, so it ends a word and is
    // not sent.
    const std::string line = ShownText({0, row, LastColumn(), row}, 0);
    if (!IsWordChar(line[column])) return 0;
    // Left to the word's start, then right from there: in "go *12# on", a click on 2 sends 0x13,
    // "12", 0x1C.
    int start = column;
    while (start > 0 && IsWordChar(line[start - 1])) --start;
    std::string word;
    for (int c = start; c < int(line.size()) && IsWordChar(line[c]); ++c) word += KeyOf(line[c]);
    if (g_sender) g_sender(word);
    return 1;
}

}  // namespace kvd
