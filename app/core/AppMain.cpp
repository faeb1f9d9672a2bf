#include "app/core/AppMain.h"

#include <array>
#include <cstdio>
#include <new>

#include <unistd.h>

#include "app/core/AppStatus.h"
#include "app/core/DecoderWindowProc.h"
#include "app/core/EndingSignals.h"
#include "app/core/FileDialog.h"
#include "app/core/FramePlacement.h"
#include "app/core/Keypad.h"
#include "app/core/LineWiring.h"
#include "app/core/MacroCommands.h"
#include "app/core/MainWindow.h"
#include "app/core/MessageById.h"
#include "app/core/PictureButton.h"
#include "app/core/ProtocolCommands.h"
#include "app/core/RexxCommands.h"
#include "app/core/SessionBrowser.h"
#include "app/core/StatusLine.h"
#include "app/core/WelcomeDialog.h"
#include "automation/MacroPlayer.h"
#include "automation/MacroRecorder.h"
#include "automation/RexxInterpreter.h"
#include "common/platform/Platform.h"
#include "common/profile/ProfileFile.h"
#include "decoder/render/PageRenderer.h"
#include "pages/ClipHooks.h"
#include "pages/ClipRegion.h"
#include "pages/PageDirectory.h"
#include "pages/ProtocolRecorder.h"
#include "resources/MessageTable.h"
#include "settings/DisplayConfig.h"
#include "settings/ProgramLock.h"
#include "settings/SecretMemory.h"
#include "settings/SystemSettings.h"
#include "settings/TimeoutSettings.h"
#include "telesoftware/DownloadReport.h"
#include "telesoftware/Downloads.h"

namespace kvd {

namespace {

AppMainState g_app;

constexpr const char* kSharedProgramDirText =
    "Ein anderes KVD nutzt dieses Programmverzeichnis: Zugänge und Einstellungen dieser Sitzung werden nicht "
    "gespeichert.";

constexpr const char* kFrameTitle = "Korvel Datex-J & Kvd für Linux";
constexpr const char* kHelpWindowTitle = "Datex-J und  KVD Online Hilfesystem";
constexpr int kSettingsNotSavedMessage = 2280;

// One stage of the start: START_OK, or the exit code of what failed.
using StartupStage = int (*)();

int Checked(bool ok, int failCode) { return ok ? START_OK : failCode; }

int ShowWelcome()
{
    // The wait pointer stays until StartPollTimer, the last stage, or until FailureCleanUp sets
    // the arrow again.
    Plat().SetPointer(PTR_WAIT);
    g_app.welcomeDialog = OpenWelcomeDialog();
    return START_OK;
}

// A finished download is told on the status line; a broken one with the alarm too.
void ShowDownloadReport(const DownloadReport& report)
{
    if (report.check == DownloadCheck::CrcDiffers || report.check == DownloadCheck::GivenUp) Plat().Alarm();
    ShowStatusMessageText(DownloadReportText(report));
}

int SetProtocolIdle()
{
    Recorder().state = PROT_IDLE;
    InstallOpenActions();
    InstallDownloads();
    SetDownloadReportHook(ShowDownloadReport);
    return START_OK;
}

// The macro recorder, player and REXX library; without its buffers the macro
// menu's recording and playback do not start.
int CreateAutomation()
{
    if (!InstallMacros()) Trace("no memory for the macro buffers");
    InstallRexx();
    return START_OK;
}

int LoadSettings()
{
    if (LoadSystemVariables() != 1) return START_SETTINGS;
    // A second kvd of the same directory still starts (two unattended REXX
    // programs may run at once), but writes nothing back: its table would undo
    // what the first one saves.
    g_app.sharedProgramDir = LockProgramDirectory(Sys().programDir) == LOCK_IN_USE;
    g_app.loopMode = Sys().queueFlag;
    InstallLineHooks();
    return START_OK;
}

int AllocateCellBuffer()
{
    // With nothrow a lack of memory gives null, which becomes this stage's exit code instead of an
    // exception. The empty parentheses set the buffer to zero.
    g_app.cellBuffer.reset(new (std::nothrow) uint8_t[kCellBufferSize]());
    return Checked(g_app.cellBuffer != nullptr, START_CELL_BUFFER);
}

int AllocateBitmapBuffer()
{
    g_app.bitmapBuffer.reset(new (std::nothrow) uint8_t[kBitmapBufferSize]());
    return Checked(g_app.bitmapBuffer != nullptr, START_BITMAP_BUFFER);
}

int LoadRasterLibrary() { return LoadRastel(Sys().programDir, g_app.rastel); }

int CreateSurfaces()
{
    // The font table does not exist yet, so its place is null. AllocateFontTable passes the
    // resources again once it does.
    SetRenderResources({g_app.cellBuffer.get(), g_app.bitmapBuffer.get(), &g_app.rastel, nullptr});
    if (CreatePageSurfaces() != 1) return START_SURFACES;
    // Set after success, so that clean-up does not destroy surfaces that were never made.
    g_app.surfacesCreated = true;
    return START_OK;
}

int ReadTimeouts()
{
    ReadTimeoutSettings();
    return START_OK;
}

// Success is 0 here, unlike LoadSystemVariables or LookUpFaces, which report it with 1.
int LoadFonts() { return Checked(LoadFontFiles(Sys().programDir, g_app.fonts) == 0, START_FONTS); }

int AllocateFontTable()
{
    g_app.fontTable.reset(new (std::nothrow) FontTable());
    if (!g_app.fontTable) return START_FONT_TABLE;
    // The whole set is passed again, because the earlier call in CreateSurfaces had no font table
    // to give.
    SetRenderResources({g_app.cellBuffer.get(), g_app.bitmapBuffer.get(), &g_app.rastel, g_app.fontTable.get()});
    return START_OK;
}

// The keypad is made now and shown when asked for; without it the program
// still runs.
int MakeKeypad()
{
    if (!CreateKeypad()) Trace("the keypad could not be made");
    return START_OK;
}

// Dereferences the font table, so it must come after AllocateFontTable as well as LoadFonts.
int FindFontFaces() { return Checked(LookUpFaces(g_app.fonts, *g_app.fontTable) == 1, START_FONT_FACES); }

// The page directory fills the speedbar's combobox; it asks the shell for
// messages, the file dialog and the status events.
int LoadPageDirectory()
{
    SetPageDirectoryHooks({
        .messageById = MessageById,
        .fileDialog = [](int title, int button, std::string& mask,
                         std::string& result) { return FileDialog(title, button, mask, result); },
        .statusEvent = SetAppStatus,
        .runRexx = [](const std::string& program) { RunRexxProgram(program); },
        .loadMacro = [](const std::string& macro) { return PlayMacro(macro) == 1; },
        .setMacroFollowUp = SetMacroFollowUp,
        .logoOff = LogoOff,
    });
    // Needs the combobox that CreateChildWindows made in an earlier stage.
    FillDirectoryCombobox();
    return START_OK;
}

// Both menus start in the state of no macro and no REXX program running.
int SetInitialMenuStates()
{
    SetAppStatus(APPEV_NO_MACRO);
    SetAppStatus(APPEV_REXX_INITIAL);
    return START_OK;
}

// The renderer draws for the interpreter and tells the windows what it drew.
void ConnectRenderer()
{
    InstallRenderer();
    SetRenderHooks({
        .surfaceChanged = [] { Plat().InvalidateWindow(TGT_DECODER); },
        .frameColour = SetPageSurroundColour,
    });
    SetClipHooks({
        .start = [](int x, int y, bool fill) { ClipStart(TGT_DECODER, x, y, fill); },
        .drag = ClipDrag,
        .end = ClipEnd,
        .marking = ClipMarking,
    });
    SetClipStatusHooks({
        .show = ShowStatusText,
        .restore = RestoreStatusLine,
        .record = [](uint8_t token, int column, int row) { MacroRecordClip(token, column, row); },
    });
}

int RegisterWindowClasses()
{
    // The renderer's hooks and the window procedures are in place before the first window is
    // created, so messages sent during creation find their receiver.
    ConnectRenderer();
    Plat().RegisterTarget(TGT_MAIN_FRAME, MainFrameProc);
    Plat().RegisterTarget(TGT_MAIN_CLIENT, MainClientProc);
    Plat().RegisterTarget(TGT_DECODER, DecoderWindowProc);
    Plat().RegisterTarget(TGT_STATUS, StatusWindowProc);
    Plat().RegisterTarget(TGT_SPEEDBAR, SpeedbarProc);
    // Both ends count: these are the five status fields that CreateChildWindows later creates as 4
    // + i.
    for (int id = 4; id <= 8; ++id) Plat().RegisterTarget(StatusFieldTarget(id), StatusFieldProc);
    for (int i = 0; i < 8; ++i) Plat().RegisterTarget(TGT_SPEEDBAR_BUTTON_FIRST + i, PictureButtonProc);
    return START_OK;
}

int CreateFrame()
{
    WindowSpec frame{TGT_MAIN_FRAME, TGT_NONE, "KVD-Hauptfenster", kFrameTitle, 0, 0, 640, 480, false};
    if (!Plat().CreateWindow(frame)) return START_FRAME;
    // Noted before the client is made. If the client fails, FailureCleanUp still finds the frame
    // to destroy.
    g_app.frameCreated = true;
    WindowSpec client{TGT_MAIN_CLIENT, TGT_MAIN_FRAME, "KVD-Hauptfenster", "", 0, 0, 640, 480, true};
    return Checked(Plat().CreateWindow(client), START_FRAME);
}

int CreateHelpInstance()
{
    // A missing help does not stop the start; the result just tells RunShutdown whether there is
    // one to destroy.
    g_app.helpCreated = Plat().CreateHelp(Sys().helpFile, kHelpWindowTitle);
    return START_OK;
}

// The children of the client, placed for the first time; every later size
// message lays them out anew.
struct ChildPlaces {
    LayoutRect speedbar, combo, decoder, status;
    std::array<LayoutRect, 5> fields;
    std::array<LayoutRect, 8> buttons;
};

ChildPlaces FirstPlaces()
{
    const CellMetrics c = MainWindowCell();
    const int cx = 640, cy = 480;
    ChildPlaces p;
    // With a cell 8 wide and 16 high the speedbar gets x 8, y 444, width 624 and height 36, which
    // ends exactly at cy.
    p.speedbar = {8, cy - (2 * c.h + 4), cx - 16, 2 * c.h + 4};
    // With the same cell: x 16, y 444 + 1 - 128 + 4 = 321, width 200 and height 144, so it ends at
    // 465.
    p.combo = {p.speedbar.x + 8, p.speedbar.y + 1 - 8 * c.h + 4, 25 * c.w, 9 * c.h};
    p.decoder = {(cx - kFirstWindowWidth) / 2, 0, kFirstWindowWidth, kFirstWindowHeight};
    p.status = {0, 1, cx - 8, c.h + 16};
    const int widths[5] = {13 * c.w + 4, 12 * c.w + 4, 46 * c.w + 4, 10 * c.w + 4, 6 * c.w + 4};
    int x = p.status.x + 8;
    // Fields follow one another with gaps of 8. With a cell width of 8 the first is 108 wide at x
    // 8, the second 100 wide at x 124, and the third starts at x 232.
    for (int i = 0; i < 5; ++i) {
        p.fields[i] = {x, p.status.y + 4, widths[i], c.h + 8};
        x += widths[i] + 8;
    }
    // Buttons are 32 wide with gaps of 8. In the same example they start at x 224, 264 and so on
    // up to 504, and their y is 465 - 26 = 439, so they end level with the combobox.
    for (int i = 0; i < 8; ++i)
        p.buttons[i] = {p.combo.x + p.combo.w + 8 + 40 * i, p.combo.y + p.combo.h - (c.h + 10), 32, 26};
    return p;
}

bool CreateChild(int target, const char* windowClass, const LayoutRect& r)
{
    return Plat().CreateWindow({target, TGT_MAIN_CLIENT, windowClass, "", r.x, r.y, r.w, r.h, true});
}

int CreateChildWindows()
{
    const ChildPlaces p = FirstPlaces();
    if (!CreateChild(TGT_SPEEDBAR, "KVD-Speedbar", p.speedbar)) return START_SPEEDBAR;
    if (!CreateChild(TGT_COMBOBOX, "combobox", p.combo)) return START_COMBOBOX;
    // Can be measured once the combobox exists, hence its place between the two creations.
    MeasureComboBox();
    if (!CreateChild(TGT_DECODER, "KVD-Dekoderfenster", p.decoder)) return START_DECODER_WINDOW;
    if (!CreateChild(TGT_STATUS, "KVD-Statusfenster", p.status)) return START_STATUS_WINDOW;
    // The exit codes count down from START_STATUS_FIELD_FIRST, so field 6 (i = 2) fails with that
    // value minus 2 and the code tells which field it was.
    for (int i = 0; i < 5; ++i)
        if (!CreateChild(StatusFieldTarget(4 + i), "KVD-DisplayStatus", p.fields[i]))
            return START_STATUS_FIELD_FIRST - i;
    // The eight buttons share one exit code. A button gets its command after it was created, from
    // the same position in kSpeedbarCommands.
    for (int i = 0; i < 8; ++i) {
        if (!CreateChild(TGT_SPEEDBAR_BUTTON_FIRST + i, "KVD-Button", p.buttons[i])) return START_SPEEDBAR_BUTTON;
        SetPictureButtonCommand(TGT_SPEEDBAR_BUTTON_FIRST + i, kSpeedbarCommands[i]);
    }
    return START_OK;
}

int ApplyDisplayConfiguration()
{
    InstallDisplayHooks();
    ApplyDisplaySettings();
    return START_OK;
}

int DestroyWelcome()
{
    Plat().CloseModelessDialog(g_app.welcomeDialog);
    // Zero marks the dialog as gone, so a failure in a later stage does not close it a second
    // time.
    g_app.welcomeDialog = 0;
    return START_OK;
}

int ShowFrameWhereSaved()
{
    // Values come as text, and the defaults describe a frame of 640 by 480 at 0, 0.
    // ChooseFramePlacement weighs them against the size of the screen.
    auto saved = [](const char* key, const char* def) {
        return ProfileReadText("Anzeige", key, def, 253, Sys().iniFile);
    };
    FramePlacement p = ChooseFramePlacement(saved("XPos", "0"), saved("YPos", "0"), saved("Breite", "640"),
                                            saved("Hoehe", "480"), Plat().ScreenWidth(), Plat().ScreenHeight());
    Plat().ShowFrame(TGT_MAIN_FRAME, p.x, p.y, p.w, p.h, p.maximised);
    return START_OK;
}

int StartPollTimer()
{
    Plat().StartTimer(TGT_DECODER, kDecoderPollTimer, kDecoderPollPeriodMs);
    g_app.timerStarted = true;
    if (g_app.sharedProgramDir) {
        std::fprintf(stderr, "kvd: %s\n", kSharedProgramDirText);
        ShowStatusMessageText(kSharedProgramDirText);
    }
    // A file named on the command line opens as soon as the loop runs, not at the status line's
    // first tick 1.2 s later; the status line's timer goes on as before.
    if (!g_app.startFile.empty()) Plat().Post(StatusFieldTarget(7), WM_TIMER, kStatusFieldTimer, 0);
    Plat().SetPointer(PTR_ARROW);
    return START_OK;
}

// The order carries dependencies: settings before what reads Sys(), both buffers and the raster
// library before the surfaces, the font table before the faces, window classes before the frame,
// the frame before its children, and the combobox before the page directory. The welcome dialog
// closes just before the frame is shown.
constexpr StartupStage kStartupStages[] = {
    ShowWelcome,        SetProtocolIdle,      CreateAutomation,     LoadSettings,
    AllocateCellBuffer, AllocateBitmapBuffer, LoadRasterLibrary,    CreateSurfaces,
    LoadFonts,          AllocateFontTable,    ReadTimeouts,         RegisterWindowClasses,
    CreateFrame,        CreateHelpInstance,   CreateChildWindows,   MakeKeypad,
    FindFontFaces,      LoadPageDirectory,    SetInitialMenuStates, ApplyDisplayConfiguration,
    DestroyWelcome,     ShowFrameWhereSaved,  StartPollTimer,
};

void TakeStartFile(int argc, char** argv)
{
    g_app.startFile.clear();
    // Taken when there is exactly one argument, and cut to kStartFileMax. Since C++17 the assign
    // is finished before size() is read; otherwise resize would work with the cleared length of 0.
    if (argc == 2) g_app.startFile.assign(argv[1]).resize(std::min(g_app.startFile.size(), kStartFileMax));
}

// What a failed start leaves behind is taken down in this order.
void FailureCleanUp()
{
    // May run after the failure of any stage, so each step must cope with things not yet made.
    // Flags guard the windows and surfaces, and resetting an empty pointer does nothing.
    FreeRastel(g_app.rastel);
    Plat().SetPointer(PTR_ARROW);
    if (g_app.welcomeDialog) DestroyWelcome();
    if (g_app.frameCreated) Plat().DestroyWindow(TGT_MAIN_FRAME);
    g_app.frameCreated = false;
    g_app.fontTable.reset();
    UnloadFontFiles(g_app.fonts);
    if (g_app.surfacesCreated) DestroyPageSurfaces();
    g_app.surfacesCreated = false;
    g_app.cellBuffer.reset();
    g_app.bitmapBuffer.reset();
}

// Ended by a signal (a logout), kvd may have nobody at its screen: a message box would hold the
// end, so the message goes to the error output.
void TellSettingsNotSaved()
{
    if (EndingOnSignal())
        std::fprintf(stderr, "kvd: %s\n", KvdMessageText(kSettingsNotSavedMessage));
    else
        MessageById(kSettingsNotSavedMessage, MB_OK, true);
}

}  // namespace

AppMainState& App() { return g_app; }

bool LoadDeviceFonts()
{
    // There is no font table before AllocateFontTable has run or after the shutdown; callers then
    // get false without a trace.
    if (!g_app.fontTable) return false;
    if (LoadDeviceFontFiles(Sys().programDir, g_app.fonts, *g_app.fontTable) == 1) return true;
    Trace("the fonts of the device cells are missing");
    return false;
}

int RunStartup(int argc, char** argv)
{
    // Clears the state before the start file is taken; the other way round the file name would be
    // lost.
    g_app = AppMainState{};
    TakeStartFile(argc, argv);
    for (StartupStage stage : kStartupStages) {
        const int code = stage();
        if (code == START_OK) continue;
        FailureCleanUp();
        return code;
    }
    return START_OK;
}

void RunShutdown()
{
    Plat().SetPointer(PTR_WAIT);
    StopMacroRecordAtExit();
    CloseBrowser();
    CloseLineAtExit();
    RemoveDownloads();
    const bool saved = g_app.sharedProgramDir || SaveSystemVariables() == 1;
    if (g_app.helpCreated) Plat().DestroyHelp();
    g_app.helpCreated = false;
    FreeWorkBlock();
    if (g_app.timerStarted) Plat().StopTimer(TGT_DECODER, kDecoderPollTimer);
    g_app.timerStarted = false;
    g_app.cellBuffer.reset();
    g_app.bitmapBuffer.reset();
    UnloadFontFiles(g_app.fonts);
    if (g_app.surfacesCreated) DestroyPageSurfaces();
    g_app.surfacesCreated = false;
    g_app.fontTable.reset();
    FreeRastel(g_app.rastel);
    DestroyMacroObjects();
    if (ProfileFlushAll() != 1 || !saved) TellSettingsNotSaved();
    UnlockProgramDirectory();
    Plat().DestroyWindow(TGT_MAIN_FRAME);
    g_app.frameCreated = false;
    Plat().SetPointer(PTR_ARROW);
}

namespace {

struct FailedStartText {
    int code;
    const char* text;
};

constexpr FailedStartText kFailedStartTexts[] = {
    {START_SETTINGS, "die Einstellungen (Benutzerprofil, KORVEL.INI) konnten nicht geladen werden"},
    {START_FONTS,
     "die Schriftdateien im Verzeichnis FONTS fehlen oder gehören zu einer anderen Version; bitte neu "
     "installieren"},
    {START_FONT_FACES, "die Schriftdateien im Verzeichnis FONTS sind beschädigt; bitte neu installieren"},
    {START_RASTEL, "RASTEL.DLL fehlt im Programmverzeichnis"},
    {START_RASTEL_ENTRIES, "RASTEL.DLL ist unvollständig"},
};

// A failed start says why in German on the error output as well as in its
// exit code: no window has come up that could show it.
void TellFailedStart(int code)
{
    // Stands for codes without an entry in the table, such as a buffer or a window that could not
    // be made.
    const char* text = "Fenster oder Speicher konnten nicht angelegt werden";
    for (const FailedStartText& t : kFailedStartTexts)
        if (t.code == code) text = t.text;
    std::fprintf(stderr, "kvd: Start abgebrochen (%d): %s.\n", code, text);
}

}  // namespace

int KvdMain(int argc, char** argv)
{
    // The accesses and the line's working copy hold login data in clear.
    KeepSecretsOutOfCoreDumps();
    int code = RunStartup(argc, argv);
    if (code != START_OK) {
        TellFailedStart(code);
        return code;
    }
    EndOnSignals();
    Plat().RunMessageLoop(g_app.loopMode, PollLine);
    RunShutdown();
    // A REXX program left behind may still run on its thread, into the destructors of an ending process.
    if (RexxProgramLeftBehind()) {
        std::fflush(nullptr);
        _exit(0);
    }
    return 0;
}

}  // namespace kvd
