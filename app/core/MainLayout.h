// How the main window lays out its children for a client size: the decoder
// window in one of ten size steps, the status window with its five fields at
// the bottom and the speedbar with the combobox and eight buttons at the top.
// Rectangles are in the client, origin at the lower left.
#pragma once

#include <array>

namespace kvd {

struct LayoutRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const LayoutRect&) const = default;
};

struct LayoutStep {
    int width;
    int height;
    int font;  // identifier of the first face of the step's font group
};

constexpr int kLayoutSteps = 10;
extern const std::array<LayoutStep, kLayoutSteps> kLayoutSteps40;

// The character cell of the main window's font: w = average width + 1,
// h = em height - 1.
struct CellMetrics {
    int w;
    int h;
};

struct MainLayoutInput {
    int cx, cy;  // client size
    CellMetrics cell;
    bool columns80 = false;
    bool statusLineShown = true;
    bool iconBarShown = true;
    int comboOwnHeight = 0;  // the combobox's height measured at creation
};

struct MainLayout {
    int step = 0;
    int font = 0;
    LayoutRect decoder;
    LayoutRect status;
    std::array<LayoutRect, 5> fields;  // status fields 4 to 8
    LayoutRect speedbar;
    LayoutRect combo;
    std::array<LayoutRect, 8> buttons;
};

// The step for the available width and height.
int ChooseLayoutStep(int availableW, int availableH, bool columns80);
int LayoutStepWidth(int step, bool columns80);

// The device pels to the window's pel that the page is drawn at on a display of that ratio: the
// display's own where the fonts have cells for it (1.5, 2), else the largest below it they have.
double PageRatio(double devicePixelRatio);

MainLayout ComputeMainLayout(const MainLayoutInput& in);

}  // namespace kvd
