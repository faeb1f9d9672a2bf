// The shell under Qt's offscreen platform, started as the program starts,
// in a program directory of its own.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>

#include "app/core/AppMain.h"
#include "app/qt/QtPlatform.h"
#include "decoder/DecoderScreen.h"
#include "decoder/render/PageRenderer.h"
#include "line/LinePort.h"

#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

namespace kvd {

struct ShellFixture : ::testing::Test {
    std::unique_ptr<QtPlatform> plat;
    std::filesystem::path home;
    std::vector<int> commands;

    void SetUp() override
    {
        namespace fs = std::filesystem;
        home = fs::temp_directory_path() / ("kvd-qt-" + std::to_string(getpid()));
        fs::remove_all(home);
        const std::string prog = (home / "KORVEL").string() + "/";
        fs::create_directories(prog);
        fs::copy(KVD_BUILT_PROGRAM_DIR, prog, fs::copy_options::recursive);
        fs::remove(prog + "KORVEL.INI");
        std::ofstream(prog + "KORVEL.INI") << "[System]\r\n";
        setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
        plat = std::make_unique<QtPlatform>();
        SetPlatform(plat.get());
        plat->ProfileWrite("KORVEL", "KORVELDIR", prog);
        plat->ProfileWrite("KORVEL", "KORVELINI", prog + "KORVEL.INI");
        char name[] = "kvd";
        char* argv[] = {name};
        ASSERT_EQ(RunStartup(1, argv), START_OK);
        frame = qobject_cast<QMainWindow*>(plat->Widget(TGT_MAIN_FRAME));
        ASSERT_NE(frame, nullptr);
        frame->resize(700, 560);
        QApplication::processEvents();
    }
    void TearDown() override
    {
        RunShutdown();
        SetPlatform(nullptr);
        plat.reset();
        std::filesystem::remove_all(home);
    }
    // Waits on a condition while the program's loop runs; false after the time-out.
    bool RunUntil(const std::function<bool()>& done, int timeoutMs = 20000)
    {
        const auto start = std::chrono::steady_clock::now();
        while (!done()) {
            if (std::chrono::steady_clock::now() - start > std::chrono::milliseconds(timeoutMs)) return false;
            QApplication::processEvents(QEventLoop::AllEvents, 20);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }
    // Commands reach the frame; the test takes them there instead of running them.
    void CaptureCommands()
    {
        plat->RegisterTarget(TGT_MAIN_FRAME, [this](const Message& m) {
            if (m.msg == WM_COMMAND) commands.push_back(static_cast<int>(m.p1));
            return intptr_t{0};
        });
    }
    QAction* Item(const QString& text)
    {
        for (QAction* top : frame->menuBar()->actions())
            for (QAction* a : top->menu()->actions()) {
                if (a->text() == text) return a;
                if (a->menu())
                    for (QAction* s : a->menu()->actions())
                        if (s->text() == text) return s;
            }
        return nullptr;
    }
    // The user looks into the first menu and leaves it again.
    void OpenAndCloseMenu()
    {
        QMenu* menu = frame->menuBar()->actions().front()->menu();
        menu->popup(frame->mapToGlobal(QPoint(0, 0)));
        QApplication::processEvents();
        menu->hide();
        QApplication::processEvents();
    }
    // The decoder window's pel, from the top left, in the middle of a cell.
    QPoint WindowPel(int column, int row) const
    {
        const double ratio = RenderPelRatio();
        const int x = column * RenderCellWidth() + RenderCellWidth() / 2;
        const int fromBottom = (LastRow() - row) * RenderCellHeight() + RenderCellHeight() / 2;
        return {int(x / ratio), plat->Widget(TGT_DECODER)->height() - 1 - int(fromBottom / ratio)};
    }
    QMainWindow* frame = nullptr;
};

// The line is played by a pseudo terminal: what the program sends arrives at its other end.
struct OpenLine {
    int master = -1, slave = -1;
    OpenLine()
    {
        openpty(&master, &slave, nullptr, nullptr, nullptr);
        // Non-blocking, so that Sent() returns once the master end is drained instead of waiting
        // for more. Each call therefore yields just what arrived since the one before.
        fcntl(master, F_SETFL, O_NONBLOCK);
        Line().access.portHandle = slave;
        Line().network = false;
    }
    ~OpenLine()
    {
        Line().access.portHandle = 0;
        close(master);
        close(slave);
    }
    std::string Sent()
    {
        std::string out;
        char buffer[256];
        for (ssize_t n; (n = read(master, buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<size_t>(n));
        return out;
    }
};

}  // namespace kvd
