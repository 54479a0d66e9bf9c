// Exit while an FTP upload waits on a server that has taken the connection
// and never answers: the real program ends at once, as it always does, with
// its stop line, and leaves no work file of its own behind. The upload runs
// beside the window, so nothing holds the close back.
#include "support/NetPeers.h"
#include "support/Peers.h"
#include "support/ProgramRun.h"

#include "platform/Files.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(FtpExitProcess, ExitDuringAStalledUploadEndsTheProgramAtOnce)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString link = home.filePath("station");
    ScopedProcess sim(OSTREL_SIM_BINARY, {"--link", link});
    ASSERT_TRUE(sim.started());
    ASSERT_TRUE(waitForFile(link));

    QTcpServer stalled;  // takes the connection, never says a word
    ASSERT_TRUE(stalled.listen(QHostAddress::LocalHost, 0));
    QList<QTcpSocket*> taken;
    QObject::connect(&stalled, &QTcpServer::newConnection, [&] {
        while (QTcpSocket* s = stalled.nextPendingConnection())
            taken << s;
    });
    // Should the system say it is offline, the reachability test asks here.
    WeatherNetPeer reach({200, QStringLiteral("up")});
    ASSERT_TRUE(reach.ok());

    writeProgramSettings(home.path(), "fcom1=True\r\nFTPPort=" + QByteArray::number(stalled.serverPort())
                                          + "\r\n[FTP]\r\nFTPen=True\r\nFTPServer=127.0.0.1\r\nFTPUser=weather\r\n"
                                            "FTPRemoteFile=index.html\r\nFTPHours=0\r\nFTPMins=1\r\nNetCheckHost="
                                          + reach.host().toLatin1() + "\r\n");
    ASSERT_TRUE(platform::replaceFile(home.filePath("myhtml.html"), "T ~~WEBOUTTEMP~~\r\n"));
    ASSERT_TRUE(platform::replaceFile(home.filePath("ostrelwap.wml"), "<p>~~WEBOUTTEMP~~</p>\r\n"));

    ProgramRun program(home.path());
    program.start(link);
    ASSERT_TRUE(program.takesSignals());

    // The first cycle comes on the schedule's fourth counted 10-s tick.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !taken.isEmpty(); }, 100000))
        << "no upload reached the server";
    // The session now waits on the server's greeting, which never comes.
    ASSERT_EQ(program.process.state(), QProcess::Running);

    ASSERT_EQ(taken.size(), 1);
    ASSERT_EQ(taken[0]->state(), QAbstractSocket::ConnectedState);
    ASSERT_TRUE(program.stop());  // as the desktop closes it

    // The exit did not wait for the session: one that ended by its limit
    // for the server's answer would have logged the failure before the stop
    // line.
    QFile log(home.filePath("osrprog.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = log.readAll().split('\n');
    QByteArray last;
    for (const QByteArray& l : lines) {
        if (l.trimmed().isEmpty())
            continue;
        last = l.trimmed();
        EXPECT_FALSE(last.contains("FTP")) << last.toStdString();
    }
    EXPECT_TRUE(last.endsWith("Program stopped, forced exit (Windows closing)")) << last.toStdString();

    // No work file of the page run or of any replaced file is left.
    const QStringList left = QDir(home.path()).entryList(QDir::Files);
    for (const QString& name : left) {
        EXPECT_FALSE(name.startsWith("temphtml") || name == "tempwap.wml" || name == "tpwxtexttemplate.txt"
                     || name.endsWith(".new") || name.contains(QRegularExpression("\\.[A-Za-z0-9]{6}$")))
            << name.toStdString();
    }
    qDeleteAll(taken);
}

}  // namespace
