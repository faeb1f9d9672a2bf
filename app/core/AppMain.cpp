#include "app/core/AppMain.h"

#include <new>

#include "app/core/DecoderWindowProc.h"
#include "app/core/FramePlacement.h"
#include "app/core/WelcomeDialog.h"
#include "common/platform/Platform.h"

namespace kvd {

namespace {

AppMainState g_app;

constexpr const char* kFrameTitle = "Korvel Datex-J & Kvd für Linux";
constexpr const char* kHelpWindowTitle = "Datex-J und  KVD Online Hilfesystem";
constexpr int kDecoderWindowWidth = 480;
constexpr int kDecoderWindowHeight = 250;

// One stage of the start: its exit code when it fails (0: it cannot fail).
struct StartupStage {
    int failCode;
    bool (*run)();
};

bool ShowWelcome()
{
    Plat().SetPointer(PTR_WAIT);
    g_app.welcomeDialog = OpenWelcomeDialog();
    return true;
}

bool AllocateCellBuffer()
{
    g_app.cellBuffer.reset(new (std::nothrow) uint8_t[kCellBufferSize]());
    return g_app.cellBuffer != nullptr;
}

bool AllocateBitmapBuffer()
{
    g_app.bitmapBuffer.reset(new (std::nothrow) uint8_t[kBitmapBufferSize]());
    return g_app.bitmapBuffer != nullptr;
}

bool RegisterWindowClasses()
{
    Plat().RegisterTarget(TGT_DECODER, DecoderWindowProc);
    return true;
}

bool CreateFrame()
{
    WindowSpec frame{TGT_MAIN_FRAME, TGT_NONE, "KVD-Hauptfenster", kFrameTitle, 0, 0, 640, 480, false};
    if (!Plat().CreateWindow(frame)) return false;
    g_app.frameCreated = true;
    WindowSpec client{TGT_MAIN_CLIENT, TGT_MAIN_FRAME, "KVD-Hauptfenster", "", 0, 0, 640, 480, true};
    return Plat().CreateWindow(client);
}

bool CreateHelpInstance()
{
    g_app.helpCreated = Plat().CreateHelp("", kHelpWindowTitle);
    return true;
}

bool CreateDecoderWindow()
{
    WindowSpec spec{TGT_DECODER, TGT_MAIN_CLIENT, "KVD-Dekoderfenster", "",
                    (640 - kDecoderWindowWidth) / 2, 0, kDecoderWindowWidth, kDecoderWindowHeight, true};
    return Plat().CreateWindow(spec);
}

bool DestroyWelcome()
{
    Plat().CloseModelessDialog(g_app.welcomeDialog);
    g_app.welcomeDialog = 0;
    return true;
}

bool ShowFrameWhereSaved()
{
    FramePlacement p = ChooseFramePlacement("0", "0", "640", "480", Plat().ScreenWidth(),
                                            Plat().ScreenHeight());
    Plat().ShowFrame(TGT_MAIN_FRAME, p.x, p.y, p.w, p.h, p.maximised);
    return true;
}

bool StartPollTimer()
{
    Plat().StartTimer(TGT_DECODER, kDecoderPollTimer, kDecoderPollPeriodMs);
    g_app.timerStarted = true;
    Plat().SetPointer(PTR_ARROW);
    return true;
}

constexpr StartupStage kStartupStages[] = {
    {0, ShowWelcome},
    {START_CELL_BUFFER, AllocateCellBuffer},
    {START_BITMAP_BUFFER, AllocateBitmapBuffer},
    {0, RegisterWindowClasses},
    {START_FRAME, CreateFrame},
    {0, CreateHelpInstance},
    {START_DECODER_WINDOW, CreateDecoderWindow},
    {0, DestroyWelcome},
    {0, ShowFrameWhereSaved},
    {0, StartPollTimer},
};

void TakeStartFile(int argc, char** argv)
{
    g_app.startFile.clear();
    if (argc == 2) g_app.startFile.assign(argv[1]).resize(std::min(g_app.startFile.size(), kStartFileMax));
}

// What a failed start leaves behind is taken down in this order.
void FailureCleanUp()
{
    Plat().SetPointer(PTR_ARROW);
    if (g_app.welcomeDialog) DestroyWelcome();
    if (g_app.frameCreated) Plat().DestroyWindow(TGT_MAIN_FRAME);
    g_app.frameCreated = false;
    Plat().UnregisterTarget(TGT_DECODER);
    g_app.cellBuffer.reset();
    g_app.bitmapBuffer.reset();
}

}  // namespace

AppMainState& App() { return g_app; }

int RunStartup(int argc, char** argv)
{
    g_app = AppMainState{};
    TakeStartFile(argc, argv);
    for (const StartupStage& stage : kStartupStages) {
        if (stage.run()) continue;
        FailureCleanUp();
        return stage.failCode;
    }
    return START_OK;
}

void RunShutdown()
{
    Plat().SetPointer(PTR_WAIT);
    if (g_app.helpCreated) Plat().DestroyHelp();
    g_app.helpCreated = false;
    if (g_app.timerStarted) Plat().StopTimer(TGT_DECODER, kDecoderPollTimer);
    g_app.timerStarted = false;
    g_app.cellBuffer.reset();
    g_app.bitmapBuffer.reset();
    Plat().DestroyWindow(TGT_MAIN_FRAME);
    g_app.frameCreated = false;
    Plat().UnregisterTarget(TGT_DECODER);
    Plat().SetPointer(PTR_ARROW);
}

int KvdMain(int argc, char** argv)
{
    int code = RunStartup(argc, argv);
    if (code != START_OK) return code;
    Plat().RunMessageLoop(g_app.loopMode, PollLine);
    RunShutdown();
    return 0;
}

}  // namespace kvd
