/*
 * Loopback helpers for tests: free and refused ports, a polling wait for a file, and child
 * processes tied to the test process's life. freePort releases its port, so a server has to bind
 * it soon after. closedPort keeps its socket until the process ends. ScopedProcess starts its
 * program in the constructor and stops it in the destructor, first gently and then by force.
 */
#include "support/Peers.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTcpServer>
#include <QTest>

#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

quint16 freePort()
{
    QTcpServer s;
    // A port of 0 tells the caller that no port could be had.
    if (!s.listen(QHostAddress::LocalHost, 0))
        return 0;
    const quint16 p = s.serverPort();
    // Closing releases the port, and another socket could take it before the caller binds it.
    s.close();
    return p;
}

quint16 closedPort()
{
    // Without SO_REUSEADDR no other socket may bind the port, and with no
    // listen() a connection to it is refused. Held until the process ends.
    static std::vector<int> held;
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return 0;
    // The port is left at 0 so bind picks one; getsockname then reads which one it picked.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0
        || ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
        ::close(fd);
        return 0;
    }
    held.push_back(fd);
    return ntohs(a.sin_port);
}

bool waitForFile(const QString& path, int timeoutMs)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < timeoutMs) {
        if (QFileInfo::exists(path))
            return true;
        // qWait keeps the event loop running during each 20 ms pause between checks.
        QTest::qWait(20);
    }
    return false;
}

void endWithTheTest(QProcess& process)
{
    // This runs in the child between fork and exec, so the kernel sends the child SIGTERM when its
    // parent dies.
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
}

ScopedProcess::ScopedProcess(const QString& program, const QStringList& args)
    : proc_(std::make_unique<QProcess>())
{
    endWithTheTest(*proc_);
    proc_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    proc_->start(program, args);
    // A program that fails to start is not reported here; started() shows it.
    proc_->waitForStarted(5000);
}

ScopedProcess::~ScopedProcess()
{
    // The process gets SIGTERM and 3 s to end, then SIGKILL and another 3 s.
    if (proc_->state() != QProcess::NotRunning) {
        proc_->terminate();
        if (!proc_->waitForFinished(3000)) {
            proc_->kill();
            proc_->waitForFinished(3000);
        }
    }
}

bool ScopedProcess::started() const
{
    return proc_->state() == QProcess::Running;
}
