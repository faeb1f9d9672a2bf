/*
 * Runs the installation from the parsed arguments to the exit code. A target on the command line
 * selects batch mode, which reports on stderr and asks nothing; otherwise the target comes from a
 * dialog, and the work runs inside the install window's callback. Both ways check the target, read
 * the script for it and meet in Install, which writes directories and settings, copies the files
 * and creates the desktop objects. A Progress object links the copy loop to the progress dialog,
 * carrying texts one way and the cancel request the other.
 */
#include "installer/InstallRun.h"

#include <cstdio>
#include <filesystem>

#include "common/platform/Platform.h"
#include "installer/CopyFile.h"
#include "installer/DesktopObjects.h"
#include "installer/InstallScript.h"
#include "installer/InstallWindow.h"
#include "installer/ScriptSteps.h"
#include "installer/TargetDirectory.h"
#include "resources/MessageTable.h"

namespace kvd {

namespace {

constexpr int kTargetDialog = 9100;
constexpr int kProgressDialog = 9200;
constexpr int kMissingDialog = 9300;
constexpr int kEntryPath = 102;
constexpr int kButtonOk = 1;
constexpr int kButtonCancel = 2;
constexpr int kButtonIgnore = 3;
constexpr int kButtonDirectory = 4;
constexpr int kButtonHelp = 9999;
constexpr int kHelpTarget = 1000, kHelpProgress = 2000, kHelpMissing = 3000, kHelpDirectory = 4000;

const char* const kTitle = "KORVEL  Datex-J & KVD für Linux Installation";
const char* const kNoScript =
    "Die Installationsdatei INSTALL.INI fehlt oder nennt keine Dateien. Es wurde nichts "
    "installiert.";

// A number without an entry in the message table gets a general text, so the caller has something
// to show in either case.
std::string ErrorText(int number)
{
    const MessageEntry* m = FindMessage(InstallMessages(), number);
    return m ? m->text : " Fehler kann nicht näher eingegrenzt werden";
}

// In batch mode no dialog may open, since nobody need be there to close it.
void Warn(const InstallOptions& options, const std::string& text)
{
    if (options.batch) {
        std::fprintf(stderr, "install: %s\n", text.c_str());
        return;
    }
    Plat().Alarm();
    Plat().MessageBox(kTitle, text, MB_CANCEL);
}

// The target dialog; the accepted directory, or "" when the user gave up.
std::string AskTarget()
{
    std::string accepted;
    std::string start = Plat().ProfileQuery("KORVEL", "KORVELDIR", "");
    // "/opt/kvd/" is shown as "/opt/kvd", while the size test keeps a lone "/" from becoming
    // empty.
    if (start.size() > 1 && start.back() == '/') start.pop_back();
    const int result =
        Plat().RunDialog(kTargetDialog, [&](DialogContext& d, DialogEvent event, int id, intptr_t) -> intptr_t {
            if (event == DLG_INIT) d.SetControlText(kEntryPath, start);
            if (event != DLG_COMMAND) return 0;
            if (id == kButtonHelp) return Plat().ShowHelpPanel(kHelpTarget), 1;
            if (id != kButtonOk) return 0;
            const std::string dir = WithTrailingSlash(d.ControlText(kEntryPath));
            // Zero means the directory was accepted; another number selects the message. After the
            // message, accepted is still unset and the event counts as handled, so the user can
            // correct the entry.
            if (const int error = AcceptTargetDirectory(dir)) {
                Plat().Alarm();
                Plat().MessageBox(kTitle, ErrorText(error), MB_CANCEL);
                return 1;
            }
            accepted = dir;
            return 0;
        });
    // The button is tested too, so that leaving the dialog another way gives "", which the caller
    // takes as giving up.
    return result == kButtonOk ? accepted : "";
}

enum class MissingAnswer { Retry, Ignore };

// The missing-file dialog for one source; may point source at another directory.
MissingAnswer AskMissing(std::string& source)
{
    // Another round comes only when the directory dialog is left without a choice: the
    // missing-file dialog then appears again.
    for (;;) {
        const int answer =
            Plat().RunDialog(kMissingDialog, [&](DialogContext& d, DialogEvent event, int id, intptr_t) -> intptr_t {
                if (event == DLG_INIT) d.SetControlText(102, std::filesystem::path(source).filename().string());
                if (event == DLG_COMMAND && id == kButtonHelp) return Plat().ShowHelpPanel(kHelpMissing), 1;
                return 0;
            });
        if (answer == kButtonOk) return MissingAnswer::Retry;
        if (answer != kButtonDirectory) return MissingAnswer::Ignore;
        FileDialogRequest request;
        request.title = "Verzeichniss auswählen";
        request.mask = std::filesystem::path(source).parent_path().string() + "/*";
        request.helpPanel = kHelpDirectory;
        request.directory = true;
        std::string dir;
        if (!Plat().FileDialog(request, dir)) continue;
        source = InOtherDirectory(source, WithTrailingSlash(dir));
        return MissingAnswer::Retry;
    }
}

// Paths are compared as plain text, so the copy list and the settings files must spell a path
// alike to match.
bool IsSettingsFile(const InstallScript& script, const std::string& path)
{
    for (const IniFileSpec& f : script.iniFiles)
        if (f.path == path) return true;
    return false;
}

// Shared by the progress dialog's handler and the copy loop. In batch mode dialog stays null and
// cancelled stays false.
struct Progress {
    DialogContext* dialog = nullptr;
    int handle = 0;
    bool cancelled = false;
};

void ShowCopying(Progress& progress, const CopyEntry& entry)
{
    if (!progress.dialog) return;
    progress.dialog->SetControlText(102, entry.source);
    progress.dialog->SetControlText(104, entry.destination);
}

// Copies the list; false when the user ended the installation.
bool CopyFiles(const InstallOptions& options, const InstallScript& script, bool existing, Progress& progress)
{
    // Each entry is a copy, so a directory chosen for a missing file changes this entry's source
    // and leaves the script and later entries alone.
    for (CopyEntry entry : script.copyList) {
        if (entry.source.empty()) continue;
        // The user's settings of an earlier installation stay theirs.
        if (existing && IsSettingsFile(script, entry.destination) && std::filesystem::exists(entry.destination))
            continue;
        ShowCopying(progress, entry);
        // A Missing result repeats the copy, with the same source or the newly chosen one, until
        // it gives Done or the user stops.
        while (CopyInstallFile(entry.source, entry.destination) == CopyResult::Missing) {
            if (options.batch) {
                Warn(options, "Die Datei: " + entry.source + " wurde nicht gefunden !");
                return false;
            }
            if (AskMissing(entry.source) == MissingAnswer::Ignore) return false;
        }
        // The cancel button is handled while messages are pumped, so a cancel takes effect between
        // two files. Files copied by then remain.
        Plat().PumpMessages();
        if (progress.cancelled) return false;
    }
    return true;
}

// The script steps and the copying; the exit code.
int Install(const InstallOptions& options, const InstallScript& script, const std::string& target, Progress& progress)
{
    // Must be asked before the steps below write to the target, because the answer decides whether
    // existing settings are kept.
    const bool existing = IsInstallation(target);
    CreateScriptDirectories(script);
    WriteScriptSettings(script, existing);
    const bool recorded = WriteProgramDirectory(target);
    // The flush stands first so that it runs even if the program directory was not recorded. A
    // failure of either ends the run before a file is copied.
    if (!FlushSettingsFiles() || !recorded) {
        Warn(options, "Die Einstellungen in " + target +
                          " oder das Benutzerprofil konnten nicht geschrieben "
                          "werden.");
        return 1;
    }
    if (!CopyFiles(options, script, existing, progress)) return 1;
    CreateDesktopObjects(script);
    return 0;
}

void OpenProgress(Progress& progress)
{
    // The handler keeps a reference to progress, which must therefore outlive the dialog.
    progress.handle = Plat().OpenModelessDialog(
        kProgressDialog, [&progress](DialogContext& d, DialogEvent event, int id, intptr_t) -> intptr_t {
            // From here on ShowCopying has a dialog to write to.
            if (event == DLG_INIT) progress.dialog = &d;
            if (event != DLG_COMMAND) return 0;
            if (id == kButtonCancel) progress.cancelled = true;
            if (id == kButtonHelp) Plat().ShowHelpPanel(kHelpProgress);
            return 1;
        });
}

void NoPoll() {}

int RunWithDialogs(const InstallOptions& options)
{
    const std::string target = AskTarget();
    // Giving up in the target dialog is no failure, so the exit code is 0.
    if (target.empty()) return 0;
    InstallScript script;
    if (!ReadInstallScript(options.sourceDir, target, script)) {
        Warn(options, kNoScript);
        return 1;
    }
    int code = 0;
    Progress progress;
    // The callback refers to this function's locals, which stay alive because the message loop
    // below runs before the function returns.
    OpenInstallWindow(script.header1, script.font1, script.header2, script.font2, [&] {
        OpenProgress(progress);
        code = Install(options, script, target, progress);
        Plat().CloseModelessDialog(progress.handle);
        // The context belongs to the dialog just closed, so the pointer must not be used again.
        progress.dialog = nullptr;
        // Ends the message loop below, after which the window is closed and the code returned.
        Plat().PostQuit();
    });
    Plat().RunMessageLoop(1, NoPoll);
    CloseInstallWindow();
    return code;
}

}  // namespace

bool ParseInstallArguments(int argc, char** argv, InstallOptions& options)
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    // The link gives the program's real location even when it was started through PATH or a
    // symlink; argv[0] serves if it cannot be read. "/cd/install" gives "/cd/".
    options.sourceDir = WithTrailingSlash((error ? std::filesystem::path(argv[0]) : self).parent_path().string());
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // A "--target" without a value after it falls through to the usage message. If the option
        // is repeated, the last directory counts.
        if (arg == "--target" && i + 1 < argc) {
            options.target = WithTrailingSlash(argv[++i]);
            options.batch = true;
            continue;
        }
        std::fprintf(stderr, "install: unbekanntes Argument %s\nAufruf: install [--target VERZEICHNIS]\n", arg.c_str());
        return false;
    }
    return true;
}

int RunInstall(const InstallOptions& options)
{
    Plat().CreateHelp(options.sourceDir + "INSTINFO.HLP", "Datex-J und  KVD Instalation Hilfe");
    if (!options.batch) return RunWithDialogs(options);
    if (const int error = AcceptTargetDirectory(options.target)) {
        Warn(options, options.target + ":" + ErrorText(error));
        return 1;
    }
    InstallScript script;
    if (!ReadInstallScript(options.sourceDir, options.target, script)) {
        Warn(options, kNoScript);
        return 1;
    }
    // No dialog is attached, so the copy loop shows nothing and cannot be cancelled through it.
    Progress none;
    return Install(options, script, options.target, none);
}

}  // namespace kvd
