/*
 * Collects the lines a REXX program sends for debugging and paints the newest of them in a window
 * of its own. The window procedures and the public functions share one state, g_debug. The
 * procedures must be registered before the window is shown, and lines are taken only once it has
 * been created. A new line goes by message to the client, which stores it and asks for a repaint;
 * the painting reads the list and the size last reported.
 */
#include "automation/DebugWindow.h"

#include "automation/RexxLibrary.h"
#include "common/platform/Platform.h"
#include "resources/MenuTable.h"

namespace kvd {

namespace {

constexpr int kMargin = 10;
constexpr uint32_t kListBackground = 0xFFFFFF, kListText = 0x000000, kListFrame = 0x808080;

struct DebugWindowState {
    bool created = false;
    int width = 0, height = 0;  // the client's
    std::vector<std::string> lines;
};

DebugWindowState g_debug;

intptr_t FrameProc(const Message& m)
{
    switch (m.msg) {
    case WM_CLOSE: AbortRexxProgram(); return 0;
    case WM_COMMAND:
        if (m.p1 == kDebugMenuQuit) AbortRexxProgram();
        if (m.p1 == kDebugMenuClear) {
            g_debug.lines.clear();
            Plat().InvalidateWindow(TGT_DEBUG_CLIENT);
        }
        return 0;
    default: return 0;
    }
}

// The list lies 10 pels inside each edge; its last lines are the ones shown.
void Paint()
{
    const int w = g_debug.width - 2 * kMargin, h = g_debug.height - 2 * kMargin;
    if (w <= 0 || h <= 0) return;
    Plat().PaintFill(TGT_DEBUG_CLIENT, kMargin, kMargin, w, h, kListBackground);
    Plat().PaintOutline(TGT_DEBUG_CLIENT, kMargin, kMargin, w, h, kListFrame);
    int cellWidth = 0, lineHeight = 0;
    Plat().FontCell(cellWidth, lineHeight);
    if (lineHeight <= 0) return;
    const size_t fit = static_cast<size_t>(h / lineHeight);
    const size_t first = g_debug.lines.size() > fit ? g_debug.lines.size() - fit : 0;
    // Heights count upward from the bottom edge, so the first line gets the highest baseline and
    // each next one lies lineHeight lower. With a client 220 high and lines of 16, h is 200 and 12
    // lines fit; of 15 lines the first 3 are left out and the baselines run 198, 182 and so on.
    int baseline = kMargin + h - lineHeight + lineHeight / 4;
    for (size_t i = first; i < g_debug.lines.size(); ++i, baseline -= lineHeight)
        Plat().PaintText(TGT_DEBUG_CLIENT, kMargin + 2, baseline, g_debug.lines[i], kListText);
}

intptr_t ClientProc(const Message& m)
{
    switch (m.msg) {
    case WM_SIZE:
        g_debug.width = static_cast<int>(m.p2 & 0xFFFF);
        g_debug.height = static_cast<int>((m.p2 >> 16) & 0xFFFF);
        return 0;
    case WM_PAINT: Paint(); return 0;
    case kDebugAppendMessage:
        g_debug.lines.push_back(*reinterpret_cast<const std::string*>(m.p1));
        Plat().InvalidateWindow(TGT_DEBUG_CLIENT);
        return 0;
    default: return 0;
    }
}

}  // namespace

void RegisterDebugWindow()
{
    g_debug = DebugWindowState{};
    Plat().RegisterTarget(TGT_DEBUG_FRAME, FrameProc);
    Plat().RegisterTarget(TGT_DEBUG_CLIENT, ClientProc);
}

bool ShowDebugWindow(int x, int y, int width, int height)
{
    if (!g_debug.created) {
        WindowSpec frame{TGT_DEBUG_FRAME, TGT_NONE, "KVD-Debugfenster", "", x, y, width, height, false};
        frame.menuId = kDebugMenuId;
        if (!Plat().CreateWindow(frame)) return false;
        if (!Plat().CreateWindow({TGT_DEBUG_CLIENT, TGT_DEBUG_FRAME, "KVD-Debugfenster", "", 0, 0, width, height})) {
            // Removing the frame leaves created false, so the next call starts afresh.
            Plat().DestroyWindow(TGT_DEBUG_FRAME);
            return false;
        }
        g_debug.created = true;
    }
    Plat().ShowFrame(TGT_DEBUG_FRAME, x, y, width, height, false);
    return true;
}

bool DebugWindowExists() { return g_debug.created; }

void AppendDebugLine(const std::string& text)
{
    // The message carries the address of the caller's string, so it is sent and not posted: the
    // client must copy the text before this returns.
    if (g_debug.created) Plat().Send(TGT_DEBUG_CLIENT, kDebugAppendMessage, reinterpret_cast<intptr_t>(&text), 0);
}

const std::vector<std::string>& DebugLines() { return g_debug.lines; }

}  // namespace kvd
