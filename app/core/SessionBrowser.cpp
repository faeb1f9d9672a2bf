#include "app/core/SessionBrowser.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/core/DecoderWindowProc.h"
#include "app/core/MainLayout.h"
#include "decoder/Decoder.h"
#include "decoder/DecoderScreen.h"
#include "decoder/render/PagePicture.h"
#include "pages/PageEntryDialog.h"
#include "pages/PageIndex.h"
#include "pages/ProtocolPlayback.h"
#include "pages/ProtocolRecorder.h"

namespace kvd {

namespace {

constexpr int kDialogId = 320;
constexpr int kStepTimer = 1;
constexpr int kStepPeriodMs = 10;
// Each step of the timer indexes for so long and then draws pictures in sight
// for so long: the window answers between two steps.
constexpr int64_t kIndexBudgetMs = 15;
constexpr int64_t kPictureBudgetMs = 30;
// Pages are drawn at this layout step and shrunk by whole pels to the picture size.
constexpr int kPictureStep = 3;

struct Browser {
    int handle = 0;
    DialogContext* dialog = nullptr;
    std::string path;
    PageIndex index;
    size_t listed = 0;           // pages with an item in the list
    std::vector<bool> pictured;  // by page: its item shows its picture
    std::string word;            // the word searched for last
    std::vector<size_t> hits;    // the pages holding it
    size_t hit = 0;              // the one shown, while there are hits
    bool pageTold = false;       // the state line tells of a page shown, not of the reading
    int64_t openedMs = 0;
    bool firstPicturesTraced = false;
};

Browser g_browser;

std::string Text(const char* format, size_t a, size_t b = 0, size_t c = 0)
{
    char text[96];
    std::snprintf(text, sizeof text, format, a, b, c);
    return text;
}

void ShowState(const std::string& text)
{
    if (g_browser.dialog) g_browser.dialog->SetControlText(BROWSER_STATE, text);
}

void ShowCount()
{
    const size_t pages = g_browser.index.Pages().size();
    ShowState(g_browser.index.Complete() ? Text("%zu Seiten.", pages)
                                         : Text("Protokoll wird gelesen... %zu Seiten", pages));
}

// Area average over whole blocks of pels: the page's thin lines stay visible.
Rgb24Picture Shrunk(const RasterSurface& page, int width, int height)
{
    Rgb24Picture picture{width, height, std::vector<uint8_t>(size_t(width) * height * 3)};
    for (int y = 0; y < height; ++y) {
        const int y0 = y * page.height / height, y1 = std::max(y0 + 1, (y + 1) * page.height / height);
        for (int x = 0; x < width; ++x) {
            const int x0 = x * page.width / width, x1 = std::max(x0 + 1, (x + 1) * page.width / width);
            uint32_t sum[3] = {};
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx) {
                    const uint32_t pel = page.pels[size_t(sy) * page.width + sx];
                    sum[0] += pel >> 16 & 0xFF;
                    sum[1] += pel >> 8 & 0xFF;
                    sum[2] += pel & 0xFF;
                }
            const uint32_t count = uint32_t((y1 - y0) * (x1 - x0));
            uint8_t* out = &picture.rgb[(size_t(y) * width + x) * 3];
            for (int i = 0; i < 3; ++i) out[i] = uint8_t((sum[i] + count / 2) / count);
        }
    }
    return picture;
}

std::string Caption(size_t k)
{
    const std::string& number = g_browser.index.Pages()[k].number;
    return number.empty() ? std::to_string(k + 1) : std::to_string(k + 1) + ": " + number;
}

// Items for the pages indexed since the last step; a search runs on over them.
void ListNewPages()
{
    const size_t pages = g_browser.index.Pages().size();
    const size_t from = g_browser.listed;
    for (size_t k = from; k < pages; ++k) g_browser.dialog->ListInsert(BROWSER_PAGES, Caption(k));
    g_browser.pictured.resize(pages, false);
    g_browser.listed = pages;
    if (!g_browser.word.empty()) {
        const std::vector<size_t> more = g_browser.index.Find(g_browser.word, from);
        g_browser.hits.insert(g_browser.hits.end(), more.begin(), more.end());
    }
}

// True when every page in sight has its picture.
bool DrawPicturesInSight(int64_t budgetMs)
{
    int first = 0, last = -1;
    if (!g_browser.dialog->ListInSight(BROWSER_PAGES, first, last)) return true;
    const int64_t start = Plat().MonotonicMs();
    for (int k = first; k <= last && k < int(g_browser.listed); ++k) {
        if (g_browser.pictured[size_t(k)]) continue;
        if (Plat().MonotonicMs() - start >= budgetMs) return false;
        g_browser.dialog->ListSetPicture(BROWSER_PAGES, k, BrowserPagePicture(size_t(k)));
        g_browser.pictured[size_t(k)] = true;
    }
    return true;
}

long long SinceOpened() { return static_cast<long long>(Plat().MonotonicMs() - g_browser.openedMs); }

void Step()
{
    if (!g_browser.dialog) return;
    const bool indexing = !g_browser.index.Complete();
    if (indexing) {
        g_browser.index.Step(kIndexBudgetMs);
        ListNewPages();
        if (!g_browser.pageTold) ShowCount();
    }
    if (indexing && g_browser.index.Complete())
        Trace("SessionBrowser: %zu pages indexed after %lld ms", g_browser.listed, SinceOpened());
    const bool allInSight = DrawPicturesInSight(kPictureBudgetMs);
    if (allInSight && !g_browser.firstPicturesTraced && !g_browser.pictured.empty() && g_browser.pictured[0]) {
        g_browser.firstPicturesTraced = true;
        Trace("SessionBrowser: first pictures after %lld ms, %zu pages indexed", SinceOpened(), g_browser.listed);
    }
    if (g_browser.index.Complete() && allInSight) Plat().StopTimer(TGT_BROWSER, kStepTimer);
}

void KeepStepping()
{
    if (!Plat().TimerRunning(TGT_BROWSER, kStepTimer)) Plat().StartTimer(TGT_BROWSER, kStepTimer, kStepPeriodMs);
}

intptr_t StepProc(const Message& m)
{
    if (m.msg == WM_TIMER && m.p1 == kStepTimer) Step();
    return 0;
}

void ShowPage(size_t k)
{
    const std::vector<IndexedPage>& pages = g_browser.index.Pages();
    if (k >= pages.size()) return;
    LogoOff();
    ShowIndexedPage(g_browser.index, k);
    Plat().InvalidateWindow(TGT_DECODER);
    if (ProtocolFileName() == g_browser.path) PlaybackFrom(pages[k].end.record, pages[k].end.offset);
    g_browser.dialog->ListSelect(BROWSER_PAGES, int(k));
    ShowState(Text("Seite %zu von %zu.", k + 1, pages.size()));
    g_browser.pageTold = true;
}

void ShowHit()
{
    const size_t k = g_browser.hits[g_browser.hit];
    ShowPage(k);
    ShowState(Text("Treffer %zu von %zu: Seite %zu.", g_browser.hit + 1, g_browser.hits.size(), k + 1));
}

void Search()
{
    g_browser.word = g_browser.dialog->ControlText(BROWSER_WORD);
    g_browser.hits = g_browser.index.Find(g_browser.word);
    g_browser.hit = 0;
    if (g_browser.word.empty()) {
        g_browser.pageTold = false;
        ShowCount();
    } else if (g_browser.hits.empty()) {
        Plat().Alarm();
        ShowState("Kein Treffer.");
        g_browser.pageTold = true;
    } else {
        ShowHit();
    }
}

// The next or the previous hit, round the file's end; a changed word is searched first.
void StepHits(int direction)
{
    if (g_browser.dialog->ControlText(BROWSER_WORD) != g_browser.word || g_browser.hits.empty()) {
        Search();
        return;
    }
    const size_t n = g_browser.hits.size();
    g_browser.hit = direction > 0 ? (g_browser.hit + 1) % n : (g_browser.hit + n - 1) % n;
    ShowHit();
}

void PlaceBesideMainFrame(DialogContext& dialog)
{
    int x = 0, y = 0, w = 0, h = 0;
    if (!Plat().WindowRect(TGT_MAIN_FRAME, x, y, w, h)) return;
    // Right of the frame, else left of it; a frame that fills the screen keeps the left edges of its rows in sight.
    const int right = x + w, width = dialog.Width(), screen = Plat().ScreenWidth();
    const int besideX = right + width <= screen ? right : x >= width ? x - width : std::max(0, screen - width);
    dialog.SetPosition(besideX, std::max(0, y + h - dialog.Height()));
}

// The window is gone: so are its steps, its pictures and the index.
void Forget()
{
    Plat().StopTimer(TGT_BROWSER, kStepTimer);
    Plat().UnregisterTarget(TGT_BROWSER);
    ReleasePagePictures();
    g_browser = Browser{};
}

intptr_t DialogEventProc(DialogContext& dialog, DialogEvent event, int id, intptr_t param)
{
    // A window going away may still tell of its controls once the browser has forgotten it.
    if (event != DLG_INIT && &dialog != g_browser.dialog) return 0;
    switch (event) {
    case DLG_INIT:
        g_browser.dialog = &dialog;
        PlaceBesideMainFrame(dialog);
        ShowCount();
        return 1;
    case DLG_COMMAND:
        if (id == BROWSER_SEARCH) Search();
        if (id == BROWSER_NEXT) StepHits(1);
        if (id == BROWSER_PREVIOUS) StepHits(-1);
        return 1;  // the window stays open
    case DLG_CONTROL:
        if (id != BROWSER_PAGES) return 0;
        if (param == kListScrolled)
            KeepStepping();
        else if (param >= 0)
            ShowPage(size_t(param));
        return 1;
    case DLG_CLOSE: Forget(); return 1;
    }
    return 0;
}

}  // namespace

bool BrowseProtocol(const std::string& path)
{
    CloseBrowser();
    g_browser.openedMs = Plat().MonotonicMs();
    if (g_browser.index.Open(path, TheDecoder()) != INDEX_OPENED) return false;
    g_browser.path = path;
    Plat().RegisterTarget(TGT_BROWSER, StepProc);
    g_browser.handle = Plat().OpenModelessDialog(kDialogId, DialogEventProc);
    if (!g_browser.handle) {
        Plat().UnregisterTarget(TGT_BROWSER);
        g_browser = Browser{};
        return false;
    }
    KeepStepping();
    return true;
}

void CloseBrowser()
{
    if (!g_browser.handle) return;
    // A platform may tell the procedure of the closing, which then forgets the browser itself.
    Plat().CloseModelessDialog(g_browser.handle);
    if (g_browser.handle) Forget();
}

bool BrowserOpen() { return g_browser.handle != 0; }

void BrowserFollowPlayback()
{
    uint64_t record = 0;
    size_t offset = 0;
    if (!g_browser.dialog || ProtocolFileName() != g_browser.path || !PlaybackPlace(record, offset)) return;
    const size_t k = g_browser.index.PageEndingAt({size_t(record), offset});
    if (k < g_browser.listed) g_browser.dialog->ListSelect(BROWSER_PAGES, int(k));
}

Rgb24Picture BrowserPagePicture(size_t k)
{
    if (k >= g_browser.index.Pages().size()) return {};
    Decoder page = g_browser.index.PageDecoder(k);
    UsingDecoder drawing(page);
    const LayoutStep& step = kLayoutSteps40[kPictureStep];
    RasterSurface drawn;
    if (!DrawPagePicture(LayoutStepWidth(kPictureStep, LastColumn() == 79), step.height, step.font, drawn)) return {};
    // A display of more device pels to the pel gets as many more, up to the pels drawn.
    const double ratio = std::clamp(Plat().DevicePixelRatio(TGT_MAIN_FRAME), 1.0, 2.0);
    return Shrunk(drawn, int(kBrowserPictureWidth * ratio), int(kBrowserPictureHeight * ratio));
}

}  // namespace kvd
