// The installer's dialogs as a user meets them: the target typed into the Qt
// dialog, a missing file answered with "~Ignorieren".
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <functional>

#include "app/qt/QtPlatform.h"
#include "installer/InstallRun.h"
#include "tests/profile/ProfileTestFiles.h"

namespace kvd {
namespace {

namespace fs = std::filesystem;

// Clicks the button whose text holds label in the first modal dialog that
// shows it, after typing text into its entry field when one is given.
void WhenDialogShows(const QString& label, const QString& text, std::function<void()> done)
{
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [=] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog) return;
        for (QPushButton* b : dialog->findChildren<QPushButton*>()) {
            if (!b->text().remove('&').contains(label)) continue;
            if (!text.isEmpty())
                if (auto* entry = dialog->findChild<QLineEdit*>()) entry->setText(text);
            timer->stop();
            timer->deleteLater();
            b->click();
            done();
            return;
        }
    });
    timer->start(20);
}

class InstallerQtTest : public ProfileFolder {};

TEST_F(InstallerQtTest, IgnoringAMissingFileEndsWithoutDesktopObjects)
{
    const std::string source = Path("disk") + "/", target = Path("ziel") + "/";
    fs::create_directories(source);
    Spit(source + "A.EXE", "program");
    Spit(source + "INSTALL.INI",
         "[CopyFileList]\r\nNumCopy=2\r\n0=A.EXE,kvd\r\n1=FEHLT.DAT,FEHLT.DAT\r\n[CreateDir]\r\nNumDirs=0\r\n"
         "[CreateIni]\r\nNumIniFiles=0\r\n[Folder]\r\nCreateFolder0=Folder,KORVEL,OBJECTID=<KORVELFOLDER>,x\r\n");
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(Path("config")));
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString(Path("data")));
    QtPlatform platform;
    SetPlatform(&platform);
    bool sawMissing = false;
    WhenDialogShows("OK", QString::fromStdString(Path("ziel")),
                    [&] { WhenDialogShows("Ignorieren", "", [&] { sawMissing = true; }); });
    const int code = RunInstall({source, "", false});
    SetPlatform(nullptr);
    EXPECT_TRUE(sawMissing);
    EXPECT_EQ(code, 1);
    EXPECT_EQ(Slurp(target + "kvd"), "program");
    EXPECT_FALSE(fs::exists(Path("data") + "/korvel/KORVELFOLDER"));
}

}  // namespace
}  // namespace kvd
