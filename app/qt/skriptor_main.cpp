// skriptor: turns a recorded macro into a REXX program for kvd.
#include <QApplication>

#include "app/qt/QtPlatform.h"
#include "app/qt/QtTranslations.h"
#include "converter/SkriptorRun.h"

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    bool batch = false;
    for (const std::string& a : args) batch = batch || a == "--batch";
    // A conversion without dialogs needs no display.
    if (batch && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QApplication::setApplicationName("skriptor");
    kvd::InstallGermanTranslations();
    kvd::QtPlatform platform;
    kvd::SetPlatform(&platform);
    const std::string programDir = platform.ProfileQuery("KORVEL", "KORVELDIR", "");
    platform.CreateHelp(programDir + "HELP", "Makro Konvertierung Hilfe");
    const int code = kvd::RunSkriptor(kvd::SkriptorArguments(args, programDir));
    kvd::SetPlatform(nullptr);
    return code;
}
