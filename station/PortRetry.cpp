#include "station/PortRetry.h"

#include "core/ProgramLog.h"
#include "station/LinkMarks.h"

namespace {

QString portName(const PortRetryContext& c)
{
    return QStringLiteral("COM%1 (%2)").arg(c.CommPort).arg(logText(platform::commDevicePath(c.CommPort)));
}

// Only a station PC whose port is closed tries again, while the program runs.
bool retrying(const PortRetryContext& c)
{
    return !c.run.ProgramClosing && !c.comms.fromnet && !c.MSComm1.isOpen();
}

}  // namespace

void serialPortLost(PortRetryContext& c)
{
    if (!retrying(c) || c.PortRetry.isActive())
        return;
    appendProgramLog(c.clock.dtvar, QStringLiteral(" Serial port %1 lost, trying to open it again every %2 seconds")
                                        .arg(portName(c))
                                        .arg(PortRetryMs / 1000));
    c.PortRetry.setInterval(PortRetryMs);
    c.PortRetry.start();
}

void PortRetry_Timer(PortRetryContext& c)
{
    if (!retrying(c)) {
        c.PortRetry.stop();
        return;
    }
    if (c.run.initflag)
        return;  // the configuration load is running; it opens the port
    try {
        c.MSComm1.open(c.CommPort);
        c.MSComm1.discard();
    } catch (...) {
        // Not back yet (or not usable yet): the next tick tries again.
        if (c.MSComm1.isOpen())
            c.MSComm1.close();
        return;
    }
    c.PortRetry.stop();
    markPortOpened(c.link);
    c.TimComFail.start();
    appendProgramLog(c.clock.dtvar, QStringLiteral(" Serial port %1 opened again").arg(portName(c)));
}
