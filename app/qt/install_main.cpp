// install: installs the system from its distribution folder.
#include <QApplication>

#include "app/qt/QtPlatform.h"
#include "app/qt/QtTranslations.h"
#include "installer/InstallRun.h"

int main(int argc, char** argv)
{
    kvd::InstallOptions options;
    if (!kvd::ParseInstallArguments(argc, argv, options)) return 2;
    // A scripted installation shows no window, so it needs no display.
    if (options.batch && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QApplication::setApplicationName("install");
    kvd::InstallGermanTranslations();
    kvd::QtPlatform platform;
    kvd::SetPlatform(&platform);
    const int code = kvd::RunInstall(options);
    kvd::SetPlatform(nullptr);
    return code;
}
