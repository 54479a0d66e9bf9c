#include "support/Peers.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <csignal>
#include <sys/prctl.h>

quint16 freePort()
{
    QTcpServer s;
    if (!s.listen(QHostAddress::LocalHost, 0))
        return 0;
    const quint16 p = s.serverPort();
    s.close();
    return p;
}

bool waitForPort(quint16 port, int timeoutMs)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < timeoutMs) {
        QTcpSocket s;
        s.connectToHost(QHostAddress::LocalHost, port);
        if (s.waitForConnected(200)) {
            s.disconnectFromHost();
            return true;
        }
        QTest::qWait(50);
    }
    return false;
}

bool waitForFile(const QString& path, int timeoutMs)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < timeoutMs) {
        if (QFileInfo::exists(path))
            return true;
        QTest::qWait(20);
    }
    return false;
}

ScopedProcess::ScopedProcess(const QString& program, const QStringList& args)
    : proc_(std::make_unique<QProcess>())
{
    proc_->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    proc_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    proc_->start(program, args);
    proc_->waitForStarted(5000);
}

ScopedProcess::~ScopedProcess()
{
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
