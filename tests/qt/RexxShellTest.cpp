// REXX programs in the running shell under Qt: the windows stay alive while a
// program computes, the menu stops it, and a failure waits for nobody.
#include <QTimer>
#include <fstream>

#include "app/core/StatusLine.h"
#include "automation/RexxInterpreter.h"
#include "pages/OpenByExtension.h"
#include "tests/qt/QtFixture.h"

namespace kvd {
namespace {

struct RexxShell : ShellFixture {
    std::string Program(const std::string& name, const std::string& body)
    {
        const std::string path = (home / name).string();
        std::ofstream(path) << "/* Test */\n" << body;
        return path;
    }
};

TEST_F(RexxShell, TheMenuStopsAProgramThatNeverCallsAFunction)
{
    QAction* stop = Item(MenuText("REXX-Programm abbrec~hen..."));
    ASSERT_NE(stop, nullptr);
    // The menu is used as soon as the program runs: kvd serves the window messages only then.
    bool enabledWhileRunning = false;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        if (!RexxProgramRunning()) return;
        user.stop();
        enabledWhileRunning = stop->isEnabled();
        stop->trigger();
    });
    user.start(0);
    EXPECT_EQ(RunRexxProgram(Program("ewig.rex", "do forever\n  nop\nend\n")), 0);
    EXPECT_TRUE(enabledWhileRunning);
    EXPECT_FALSE(RexxProgramRunning());
    EXPECT_FALSE(stop->isEnabled());
}

TEST_F(RexxShell, AFailingProgramFromTheCommandLineIsToldInTheStatusLine)
{
    // A modal message box would hold this call until someone answered it.
    OpenByExtension(Program("falsch.rex", "say KVD_IsOnline(1)\n"));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(StatusFieldText(6).find("Fehler 40 während"), 0u) << StatusFieldText(6);
    OpenAndCloseMenu();
    EXPECT_EQ(StatusFieldText(6).find("Fehler 40 während"), 0u) << "still there after a look into a menu";
}

}  // namespace
}  // namespace kvd
