/*
 * Settles which macro becomes which program, runs the conversion and reports its outcome, in
 * dialogs or, for a batch run, on standard error. SkriptorArguments fills a SkriptorOptions from
 * the command line, and RunSkriptor hands it to AskNames, Convert and Tell until a conversion
 * succeeds, the user gives up or a batch run fails. AskNames writes the user's entries back into
 * the same object, so the next attempt and the desktop object use the latest names.
 */
#include "converter/SkriptorRun.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "common/platform/Platform.h"
#include "converter/ConvertFile.h"
#include "resources/MessageTable.h"

namespace kvd {

namespace {

constexpr int kMainDialog = 8100;
constexpr int kProgressDialog = 8120;
enum : int {
    ID_MACRO_NAME = 101,
    ID_MACRO_BUTTON = 102,
    ID_REXX_NAME = 103,
    ID_REXX_BUTTON = 104,
    ID_DESKTOP = 105,
    ID_CONVERT = 1,
    ID_QUIT = 2,
    ID_HELP = 9999,
    ID_PROGRESS_MACRO = 201,
    ID_PROGRESS_REXX = 202,
    ID_PROGRESS_LINES = 203,
};
constexpr int kHelpPanel = 4550;

std::string MessageText(int number)
{
    const MessageEntry* m = FindMessage(SkriptorMessages(), number);
    // A number without an entry gives an empty text, so Tell still reports, but without a reason.
    return m ? m->text : "";
}

void Tell(const SkriptorOptions& options, int message)
{
    // Batch runs return here, before the alarm and the message box.
    if (options.batch) {
        std::fprintf(stderr, "skriptor: %s\n", MessageText(message).c_str());
        return;
    }
    Plat().Alarm();
    Plat().MessageBox("Makro Konvertierung", MessageText(message), MB_CANCEL);
}

// The file dialog of a ">>" button: in the directory of the current name,
// for files with its extension.
void ChooseFile(DialogContext& d, int field)
{
    const std::filesystem::path current(d.ControlText(field));
    FileDialogRequest request;
    request.title = "Makro Konvertierung";
    request.mask = (current.parent_path() / ("*" + current.extension().string())).string();
    request.save = field == ID_REXX_NAME;
    std::string chosen;
    // When FileDialog returns false, the field keeps the name it had.
    if (Plat().FileDialog(request, chosen)) d.SetControlText(field, chosen);
}

// "Makro Konvertierung"; false when the user ends the program.
bool AskNames(SkriptorOptions& options)
{
    const int result =
        Plat().RunDialog(kMainDialog, [&](DialogContext& d, DialogEvent event, int id, intptr_t) -> intptr_t {
            if (event == DLG_INIT) {
                d.SetControlText(ID_MACRO_NAME, options.macroPath);
                d.SetControlText(ID_REXX_NAME, options.rexxPath);
                d.SetControlValue(ID_DESKTOP, options.desktopObject);
                return 1;
            }
            if (event != DLG_COMMAND) return 0;
            switch (id) {
            case ID_MACRO_BUTTON: ChooseFile(d, ID_MACRO_NAME); return 1;
            case ID_REXX_BUTTON: ChooseFile(d, ID_REXX_NAME); return 1;
            case ID_HELP: Plat().ShowHelpPanel(kHelpPanel); return 1;
            case ID_CONVERT:
                // The fields are read back only on this command, so leaving the dialog in another
                // way keeps the options unchanged.
                options.macroPath = d.ControlText(ID_MACRO_NAME);
                options.rexxPath = d.ControlText(ID_REXX_NAME);
                options.desktopObject = d.ControlValue(ID_DESKTOP) != 0;
                return 0;
            default: return 0;
            }
        });
    return result == ID_CONVERT;
}

// The conversion with its progress dialog; the message number, or 0.
int Convert(const SkriptorOptions& options)
{
    int lines = 0;
    if (options.batch) return ConvertMacroFile(options.macroPath, options.rexxPath, Plat().WallClockSeconds(), &lines);
    // Set by the dialog's DLG_INIT event and used after OpenModelessDialog has returned; it stays
    // null if that event has not come, hence the tests below. It must not be used once the dialog
    // is closed.
    DialogContext* progress = nullptr;
    const int handle =
        Plat().OpenModelessDialog(kProgressDialog, [&](DialogContext& d, DialogEvent event, int, intptr_t) -> intptr_t {
            if (event == DLG_INIT) progress = &d;
            return 1;
        });
    if (progress) {
        progress->SetControlText(ID_PROGRESS_MACRO, options.macroPath);
        progress->SetControlText(ID_PROGRESS_REXX, options.rexxPath);
    }
    // The conversion runs in this same call and handles no messages, so they are pumped before it
    // for the names and after it for the line count.
    Plat().PumpMessages();
    const int message = ConvertMacroFile(options.macroPath, options.rexxPath, Plat().WallClockSeconds(), &lines);
    // A macro that could not be read or was refused shows 0, because ConvertMacroFile sets the
    // count only once the text is complete.
    if (progress) progress->SetControlText(ID_PROGRESS_LINES, std::to_string(lines));
    Plat().PumpMessages();
    Plat().CloseModelessDialog(handle);
    return message;
}

void CreateProgramObject(const SkriptorOptions& options)
{
    const std::string programDir = Plat().ProfileQuery("KORVEL", "KORVELDIR", "");
    const std::string title = std::filesystem::path(options.rexxPath).stem().string();
    // "kvd" is joined on without a separator, so the profile's directory must end in one. A
    // failure is merely traced: the program file exists by now and the exit code stays 0.
    if (!Plat().CreateDesktopObject("<KORVELREXX>", title, programDir + "kvd", options.rexxPath))
        Trace("SKRIPTOR: Programmobjekt %s nicht angelegt", title.c_str());
}

}  // namespace

SkriptorOptions SkriptorArguments(const std::vector<std::string>& given, const std::string& programDir)
{
    SkriptorOptions options;
    std::vector<std::string> args;
    // --batch is taken out before the names are counted, so it may stand anywhere: "A.MKO --batch
    // B.CMD 1" leaves three arguments and asks for a desktop object.
    for (const std::string& a : given) {
        if (a == "--batch")
            options.batch = true;
        else
            args.push_back(a);
    }
    switch (args.size()) {
    case 0:
        options.macroPath = programDir + "MAKRO/NONAME.MKO";
        options.rexxPath = programDir + "MAKRO/NONAME.CMD";
        options.askFirst = true;
        break;
    case 1:
        options.macroPath = args[0];
        options.rexxPath = RexxNameFor(args[0]);
        break;
    default:
        options.macroPath = args[0];
        options.rexxPath = args[1];
        // This branch also serves two arguments, so the count is tested before args[2] is read.
        // atoi gives 0 for text that is not a number, which leaves the desktop object off.
        options.desktopObject = args.size() >= 3 && std::atoi(args[2].c_str()) != 0;
        break;
    }
    return options;
}

int RunSkriptor(SkriptorOptions options)
{
    // Quitting here gives exit code 0, since nothing has been attempted; quitting after a failed
    // conversion gives 1.
    if (options.askFirst && !options.batch && !AskNames(options)) return 0;
    for (;;) {
        const int message = Convert(options);
        if (message == 0) break;
        Tell(options, message);
        if (options.batch || !AskNames(options)) return 1;
    }
    if (options.desktopObject) CreateProgramObject(options);
    return 0;
}

}  // namespace kvd
