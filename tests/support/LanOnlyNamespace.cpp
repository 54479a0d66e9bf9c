/*
 * Moves the calling thread into a new network namespace and makes each change by running the ip
 * tool as a child process. The first step that fails records its reason in why_, and later steps
 * check ok() first. addLan then waits on the platform's interface list rather than on ip alone.
 */
#include "support/LanOnlyNamespace.h"

#include "platform/NetworkState.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <sched.h>
#include <unistd.h>

namespace {

QString ipTool()
{
    // Only these four folders are searched; an empty result makes the constructor give up before
    // unsharing.
    return QStandardPaths::findExecutable(QStringLiteral("ip"), {"/usr/sbin", "/sbin", "/usr/bin", "/bin"});
}

bool ip(const QStringList& args)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(ipTool(), args);
    // The tool's output goes to the test's own, and a call counts as done only on a normal exit
    // with code 0 within 30 seconds.
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

QString ipOutput(const QStringList& args)
{
    QProcess p;
    p.start(ipTool(), args);
    p.waitForFinished(30000);
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

}  // namespace

LanOnlyNamespace::LanOnlyNamespace()
{
    if (::geteuid() != 0) {
        why_ = QStringLiteral("a network namespace needs root");
        return;
    }
    if (ipTool().isEmpty()) {
        why_ = QStringLiteral("no ip tool (iproute2)");
        return;
    }
    if (::unshare(CLONE_NEWNET) != 0) {
        why_ = QStringLiteral("unshare: ") + QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    if (!ip({"link", "set", "lo", "up"}))
        why_ = QStringLiteral("the loopback does not come up");
}

bool LanOnlyNamespace::addLan()
{
    if (!ok() || !ip({"link", "add", "lan0", "type", "veth", "peer", "name", "lan1"})
        || !ip({"addr", "add", "10.1.1.1/24", "dev", "lan0"}) || !ip({"addr", "add", "10.1.1.2/24", "dev", "lan1"})
        || !ip({"link", "set", "lan0", "up"}) || !ip({"link", "set", "lan1", "up"}))
        return false;
    // Up and running once both ends are up.
    return QTest::qWaitFor([] {
        // Polled until lan0 shows up with an address, or for at most 30 seconds.
        for (const platform::NetInterface& i : platform::systemInterfaces())
            if (i.name == QLatin1String("lan0") && i.up && i.hasAddress)
                return true;
        return false;
    }, 30000);
}

bool LanOnlyNamespace::defaultRoute()
{
    // Empty output for both address families means no default route; ip failing to start also
    // gives empty output, so it reads as none.
    return !ipOutput({"-4", "route", "show", "default"}).trimmed().isEmpty()
           || !ipOutput({"-6", "route", "show", "default"}).trimmed().isEmpty();
}
