// kvd-sim: a videotex service to dial in tests, over a modem on a pseudo terminal or over loopback TCP.
#include "tools/simulator/PtyModem.h"
#include "tools/simulator/SimLog.h"
#include "tools/simulator/SimOptions.h"
#include "tools/simulator/SimStop.h"
#include "tools/simulator/TcpService.h"

#include <cstdio>

int main(int argc, char** argv)
{
    kvd::SimOptions options;
    std::string error;
    if (!kvd::ParseSimOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "kvd-sim: %s\n%s", error.c_str(), kvd::SimUsage());
        return 2;
    }
    if (!kvd::SimLogOpen(options.logFile)) {
        std::fprintf(stderr, "kvd-sim: cannot open the log %s\n", options.logFile.c_str());
        return 2;
    }
    kvd::SimInstallStopHandlers();
    return options.ptyLink.empty() ? kvd::RunTcpService(options) : kvd::RunPtyModem(options);
}
