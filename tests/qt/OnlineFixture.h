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
#include "tests/support/SimulatorAccess.h"

namespace kvd {

struct OnlineFixture : ShellFixture {
    void UseAccess(const std::string& port)
    {
        test::UseSimulatorAccess(port);
        SetField(Zugaenge()[0].folgeKommando, "*1#");
    }
    QWidget* Client() { return plat->Widget(TGT_MAIN_CLIENT); }
    // A page request typed on the main keyboard as the help shows it: "*", digits, "#".
    void RequestPage(const char* digits) { QTest::keyClicks(Client(), QString("*%1#").arg(digits)); }
    static bool Disconnected() { return AppStatus().connectionState == CONN_DISCONNECTED && !LineIsOpen(); }
};

}  // namespace kvd
