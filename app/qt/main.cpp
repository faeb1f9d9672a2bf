// kvd: the videotex terminal.
#include <QApplication>

#include "app/core/AppMain.h"
#include "app/qt/QtPlatform.h"
#include "app/qt/QtTranslations.h"

// The list is read back from Qt, so options that QApplication consumed itself are gone from it.
int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName("kvd");
    kvd::InstallGermanTranslations();
    kvd::QtPlatform platform;
    kvd::SetPlatform(&platform);
    QStringList args = QApplication::arguments();
    std::vector<std::string> kept;
    for (const QString& a : args) kept.push_back(a.toStdString());
    // These pointers reach into the strings of kept, so kept must be complete before this loop and
    // outlive KvdMain.
    std::vector<char*> argvKept;
    for (std::string& a : kept) argvKept.push_back(a.data());
    int code = kvd::KvdMain(static_cast<int>(argvKept.size()), argvKept.data());
    kvd::SetPlatform(nullptr);
    return code;
}
