/*
 * Computes the main window's rectangles from the client size without touching a window. Status
 * line and speedbar are laid out first, because the page gets the height they leave over. A size
 * step is then chosen for that space, its size trimmed where it is too tight, and the page
 * centred.
 */
#include "app/core/MainLayout.h"

namespace kvd {

// Widths must never decrease from row to row, as ChooseLayoutStep stops at the first one too wide.
// Heights do rise and fall.
const std::array<LayoutStep, kLayoutSteps> kLayoutSteps40 = {{
    {240, 240, 7},
    {320, 336, 55},
    {320, 432, 13},
    {480, 240, 1},
    {480, 336, 19},
    {480, 480, 25},
    {720, 360, 31},
    {720, 504, 37},
    {960, 480, 43},
    {960, 672, 49},
}};

int LayoutStepWidth(int step, bool columns80) { return kLayoutSteps40[step].width * (columns80 ? 2 : 1); }

double PageRatio(double devicePixelRatio)
{
    // A ratio that rounding left a hair below still counts.
    constexpr double kRatios[] = {2, 1.5};
    constexpr double kSlack = 0.01;
    // The larger ratio is tried first, so 3 gives 2, 1.495 gives 1.5 and 1.25 gives 1.
    for (double ratio : kRatios)
        if (devicePixelRatio + kSlack >= ratio) return ratio;
    return 1;
}

int ChooseLayoutStep(int availableW, int availableH, bool columns80)
{
    int n = 0;
    while (n < kLayoutSteps && LayoutStepWidth(n, columns80) <= availableW) ++n;
    // Even the narrowest step is too wide; step 0 is returned and the caller trims it.
    if (n == 0) return 0;
    // Starts at the widest fitting step and goes back until the height fits too. For 700 by 400 in
    // 40 columns that is step 5, 480 high, then step 4 with 336. Step 0 is taken without a height
    // test.
    int step = n - 1;
    while (step > 0 && kLayoutSteps40[step].height > availableH) --step;
    return step;
}

namespace {

void LayOutStatus(const MainLayoutInput& in, MainLayout& out)
{
    // The rectangle stays all zero, so the sums in ComputeMainLayout give its height to the page.
    if (!in.statusLineShown) return;
    const CellMetrics c = in.cell;
    out.status = {0, 1, in.cx, c.h + 16};
    const int y = out.status.y + 4;
    const int h = c.h + 8;
    LayoutRect* f = out.fields.data();
    f[0] = {out.status.x + 8, y, 13 * c.w + 4, h};
    f[1] = {f[0].x + f[0].w + 8, y, 12 * c.w + 4, h};
    // Keeps room for the two fields behind it: 16 cells of text, 8 pels of borders, three gaps of
    // 8 and a right margin of 8, which makes the 40.
    const int width6 = out.status.w - f[1].w - f[1].x - 16 * c.w - 40;
    // Without enough room this field stays an empty rectangle and the next one moves up behind
    // f[1].
    if (width6 > 4) f[2] = {f[1].x + f[1].w + 8, y, width6, h};
    const LayoutRect& before7 = width6 > 4 ? f[2] : f[1];
    f[3] = {before7.x + before7.w + 8, y, 10 * c.w + 4, h};
    f[4] = {f[3].x + f[3].w + 8, y, 6 * c.w + 4, h};
}

void LayOutSpeedbar(const MainLayoutInput& in, MainLayout& out)
{
    if (!in.iconBarShown) return;
    const CellMetrics c = in.cell;
    // The origin is at the lower left, so subtracting from cy puts the bar at the upper edge.
    out.speedbar = {8, in.cy - 2 * c.h - 4, in.cx - 16, 2 * c.h + 4};
    out.combo = {out.speedbar.x + 8, out.speedbar.y + 1 + (out.speedbar.h - in.comboOwnHeight) / 2 - 8 * c.h + 4,
                 25 * c.w, 9 * c.h};
    int x = out.combo.x + out.combo.w + 16;
    for (LayoutRect& b : out.buttons) {
        b = {x, out.speedbar.y + (out.speedbar.h - 26) / 2, 32, 26};
        x += 32 + 8;
    }
}

}  // namespace

MainLayout ComputeMainLayout(const MainLayoutInput& in)
{
    MainLayout out;
    LayOutStatus(in, out);
    LayOutSpeedbar(in, out);
    const int availableW = in.cx - 26;
    const int availableH = in.cy - (out.status.y + out.status.h + 3) - (out.speedbar.h + 3);
    out.step = ChooseLayoutStep(availableW, availableH, in.columns80);
    out.font = kLayoutSteps40[out.step].font;
    int w = LayoutStepWidth(out.step, in.columns80);
    int h = kLayoutSteps40[out.step].height;
    // Can only happen with step 0, since the others were chosen to fit the width.
    if (w > availableW) w = availableW - 26;
    // Trims even a step that just fits: 336 in an available 350 becomes 335.
    if (h + 17 > availableH) h = availableH - 15;
    const int x = (in.cx - w) / 2;
    // The bracket equals availableH - h, so half the spare height goes below the page.
    const int y = out.status.h + 3 + (in.cy - out.status.h - out.status.y - 3 - out.speedbar.h - 3 - h) / 2;
    out.decoder = {x, y, w, h};
    return out;
}

}  // namespace kvd
