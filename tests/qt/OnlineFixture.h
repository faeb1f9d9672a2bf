// kvd under Qt online with the videotex service simulator: the program's own
// loop runs, keys and commands arrive as the user gives them.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "app/core/AppStatus.h"
#include "line/LineOpen.h"
#include "settings/SystemSettings.h"
#include "settings/Zugaenge.h"
#include "tests/qt/QtFixture.h"

namespace kvd {

struct OnlineFixture : ShellFixture {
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
    void UseAccess(const std::string& port)
    {
        Zugaenge().assign(1, ZugangRecord{});
        ZugangRecord& a = Zugaenge()[0];
        MakeDefaultZugang(a);
        SetField(a.name, "Simulator");
        SetField(a.portName, port);
        SetField(a.anschlussKennung, "0815#");
        SetField(a.teilnehmerNummer, "123456");
        SetField(a.mitbenutzerNummer, "0001");
        SetField(a.kennwort, "geheim");
        SetField(a.folgeKommando, "*1#");
        SetField(a.connectAnswer, "CONNECT");
        a.commandPause = 1;
        Sys().defaultZugang = "Simulator";
    }
    QWidget* Client() { return plat->Widget(TGT_MAIN_CLIENT); }
    // A page request typed on the main keyboard as the help shows it: "*", digits, "#".
    void RequestPage(const char* digits) { QTest::keyClicks(Client(), QString("*%1#").arg(digits)); }
    static bool Disconnected() { return AppStatus().connectionState == CONN_DISCONNECTED && !LineIsOpen(); }
};

}  // namespace kvd
