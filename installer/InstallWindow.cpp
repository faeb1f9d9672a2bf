/*
 * Shows the title window and uses its first paint as the signal to start the installer's work.
 * OpenInstallWindow stores the lines and the callback in one shared state, which the window
 * procedure reads on each paint. The first paint posts a private message, and handling that
 * message runs the callback. CloseInstallWindow removes the windows and empties the state.
 */
#include "installer/InstallWindow.h"

#include "common/platform/Platform.h"

namespace kvd {

namespace {

constexpr uint32_t kDarkBlue = 0x000080;
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kStartMessage = WM_USER + 1;

struct TitleLine {
    std::string text, font;
};

struct WindowState {
    TitleLine lines[2];
    std::function<void()> started;
    bool drawn = false;
};

WindowState& State()
{
    static WindowState state;
    return state;
}

// Sets the line's font and gives its width and height.
void Measure(const TitleLine& line, int& w, int& h)
{
    Plat().SetPaintFont(TGT_INSTALL_CLIENT, line.font);
    Plat().TextExtent(TGT_INSTALL_CLIENT, line.text, w, h);
}

// Takes the text in the font that Measure has just set, so each line must be measured immediately
// before it is drawn.
void DrawCentred(const TitleLine& line, int width, int textWidth, int base)
{
    const int x = (width - textWidth) / 2;
    Plat().PaintText(TGT_INSTALL_CLIENT, x, base, line.text, kBlack);
    // Drawn second so that the white text lies over the black, which remains visible as a shadow.
    Plat().PaintText(TGT_INSTALL_CLIENT, x - 3, base + 3, line.text, kWhite);
}

intptr_t ClientProc(const Message& m)
{
    if (m.msg == kStartMessage) {
        if (State().started) State().started();
        return 0;
    }
    if (m.msg != WM_PAINT) return 0;
    int x = 0, y = 0, w = 0, h = 0;
    Plat().WindowRect(TGT_INSTALL_CLIENT, x, y, w, h);
    PaintInstallWindow(w, h);
    if (!State().drawn) {
        State().drawn = true;
        // Posted instead of called, so that the paint is finished before the long work begins;
        // drawn keeps later paints from starting it again.
        Plat().Post(TGT_INSTALL_CLIENT, kStartMessage);
    }
    return 0;
}

}  // namespace

void PaintInstallWindow(int width, int height)
{
    Plat().PaintFill(TGT_INSTALL_CLIENT, 0, 0, width, height, kDarkBlue);
    int w = 0, h = 0;
    Measure(State().lines[0], w, h);
    const int base1 = height - h - h / 3;
    DrawCentred(State().lines[0], width, w, base1);
    Measure(State().lines[1], w, h);
    DrawCentred(State().lines[1], width, w, base1 - h);
}

void OpenInstallWindow(const std::string& line1, const std::string& font1, const std::string& line2,
                       const std::string& font2, std::function<void()> started)
{
    // Filled before the windows exist, because a paint reads the lines from here.
    State() = {{{line1, font1}, {line2, font2}}, std::move(started), false};
    const int sw = Plat().ScreenWidth(), sh = Plat().ScreenHeight();
    Plat().RegisterTarget(TGT_INSTALL_CLIENT, ClientProc);
    Plat().CreateWindow({TGT_INSTALL_FRAME, TGT_NONE, "KVD-Installation",
                         "KORVEL  Datex-J & KVD für Linux Installation", 0, 0, sw, sh, true});
    Plat().CreateWindow({TGT_INSTALL_CLIENT, TGT_INSTALL_FRAME, "KVD-Installation", "", 0, 0, sw, sh, true});
    Plat().ShowFrame(TGT_INSTALL_FRAME, 0, 0, sw, sh, true);
}

void CloseInstallWindow()
{
    Plat().DestroyWindow(TGT_INSTALL_CLIENT);
    Plat().DestroyWindow(TGT_INSTALL_FRAME);
    Plat().UnregisterTarget(TGT_INSTALL_CLIENT);
    State() = {};
}

}  // namespace kvd
