#include "station/PortRetry.h"

#include "core/ProgramLog.h"
#include "core/SerialOpen.h"
#include "platform/Files.h"
#include "station/LinkMarks.h"

#include <cerrno>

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

// Why a device that is there did not open, as the start-up box says it: the
// system's reason and, where the user may not open it, how to get access.
QString openProblem(const platform::CommError& e)
{
    QString reason = e.systemError ? platform::systemErrorText(e.systemError) : e.description;
    if (reason.isEmpty())
        reason = serialPortErrorText(e.number).section(QStringLiteral("\r\n"), 0, 0);
    if (e.systemError == EACCES || e.systemError == EPERM)
        reason += QStringLiteral(". ") + permissionHint(e.deviceGroup, e.groupMayUse).replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    return reason;
}

}  // namespace

void serialPortLost(PortRetryContext& c)
{
    if (!retrying(c) || c.PortRetry.isActive())
        return;
    c.state.reason.clear();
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
    // Not back yet: nothing is opened, nothing written, nothing said.
    if (!platform::fileExists(platform::commDevicePath(c.CommPort)))
        return;
    try {
        c.MSComm1.open(c.CommPort);
        c.MSComm1.discard();
    } catch (const platform::CommError& e) {
        if (c.MSComm1.isOpen())
            c.MSComm1.close();
        if (e.systemError == ENOENT)
            return;  // gone again between the look and the open
        const QString problem = openProblem(e);
        if (problem != c.state.reason) {
            c.state.reason = problem;
            appendProgramLog(c.clock.dtvar, QStringLiteral(" Serial port %1 is there but cannot be opened: %2")
                                                .arg(portName(c), logText(problem)));
        }
        return;  // the next tick tries again
    } catch (...) {
        if (c.MSComm1.isOpen())
            c.MSComm1.close();
        return;
    }
    c.PortRetry.stop();
    c.state.reason.clear();
    markPortOpened(c.link);
    c.TimComFail.start();
    appendProgramLog(c.clock.dtvar, QStringLiteral(" Serial port %1 opened again").arg(portName(c)));
}
