// The real program with its station at the console's cadence (a block every
// 10 s, a wind record 5 s after each) and a mail server that answers every
// reply 20 s late: the data mail of a listed time goes out beside the link.
// Every record the console sends is handled (the program relays each to a
// LAN peer of the test once it has handled it), and the data log gets a
// record of a fresh reading every minute while the server holds the mail.
#include "support/LanPorts.h"
#include "support/Peers.h"
#include "support/ProgramRun.h"
#include "support/PtyPair.h"
#include "support/RelayPeer.h"
#include "support/TransportPeers.h"
#include "tools/stationsim/Encoder.h"
#include "tools/stationsim/Reading.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The console's pace: one record every 5 s, blocks and wind records in turn.
constexpr int RecordGapMs = 5000;
// Seconds each reply of the mail server is held.
constexpr double ReplyDelay = 20;

QStringList dataLogRecords(const QByteArray& text)
{
    const QStringList lines = QString::fromLatin1(text).split(QStringLiteral("\r\n"));
    return lines.mid(7).filter(QRegularExpression(QStringLiteral("^\\d")));
}

TEST(SlowMailProcess, EveryRecordIsHandledWhileALateServerHoldsTheMail)
{
    LanPortsLock lock;
    QTemporaryDir home;
    PtyPair pty;
    RelayPeer peer(QStringLiteral("127.0.0.52"));
    SmtpPeer smtp(SmtpPeer::Options{.reject = {}, .tls = false, .delay = 0, .replyDelay = ReplyDelay});
    HttpPeer reachable;  // the reachability test's page, for a machine without a network
    ASSERT_TRUE(home.isValid() && pty.ok() && peer.ok() && smtp.ok() && reachable.ok());

    // The station's clock: its records begin 25 s before the listed minute.
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime listed(now.date(), QTime(now.time().hour(), now.time().minute()).addSecs(120));
    QDateTime station = listed.addSecs(-30);
    const QByteArray ftp = "[FTP]\r\nEMailEn=True\r\nMailServer=127.0.0.1:" + QByteArray::number(smtp.port())
                           + "\r\nMailTo=owner@example.org\r\nMailMyAddr=station@example.org\r\nMailcc=null\r\n"
                             "MailBcc=null\r\nnumofentries=1\r\nMailList(0)="
                           + listed.toString("HH:mm").toLatin1() + "\r\nNetCheckHost=127.0.0.1:"
                           + QByteArray::number(reachable.port()) + "\r\n";
    writeProgramSettings(home.path(), "fcom1=True\r\nfwrtlog=True\r\nLogMin=1\r\n" + peer.settings() + ftp);
    ProgramRun program(home.path());
    program.start(pty.portPath(), QStringLiteral("127.0.0.51"));
    ASSERT_TRUE(program.started());

    auto reading = [&](int i) {
        stationsim::Reading r = stationsim::readingAt(station);
        r.outTemp = 5.0 + (i % 60);  // every record differs from the one before
        r.gust = 1.0 + 0.1 * (i % 400);
        r.avgWind = 1.0;
        return r;
    };
    // Start-up: the program reads once its port is open.
    ASSERT_TRUE(sendHandled(pty, peer, stationsim::makeBlock(reading(0)), HungMs));

    int sent = 0, handled = 0, whileHeld = 0;
    QStringList missed;
    QElapsedTimer run;
    run.start();
    for (int i = 1; smtp.messageCount() == 0 && run.elapsed() < 4 * 60 * 1000; ++i) {
        station = station.addSecs(5);
        const bool block = i % 2 == 0;
        const QByteArray record = block ? stationsim::makeBlock(reading(i)) : stationsim::makeWindRecord(reading(i));
        QElapsedTimer gap;
        gap.start();
        ASSERT_TRUE(pty.send(record));
        ++sent;
        const bool held = smtp.connected();
        if (peer.awaitRecord(record, RecordGapMs - 500)) {
            ++handled;
            whileHeld += held ? 1 : 0;
        } else {
            missed << station.toString("HH:mm:ss") + (block ? " block" : " wind");
        }
        if (gap.elapsed() < RecordGapMs)
            QTest::qWait(int(RecordGapMs - gap.elapsed()));
    }
    const qint64 ranMs = run.elapsed();
    ASSERT_EQ(smtp.messageCount(), 1) << program.log().toStdString();
    EXPECT_TRUE(missed.isEmpty()) << missed.join(", ").toStdString();
    EXPECT_EQ(handled, sent);
    // Seven replies of 20 s: the console went on throughout.
    EXPECT_GE(whileHeld, 20);

    const QStringList rows = dataLogRecords(program.file(QStringLiteral("ostrel.dat")));
    EXPECT_GE(rows.size(), int(ranMs / 60000) - 1) << rows.join("\n").toStdString();
    // A fresh reading in every record: the minutes of its time follow one
    // another, and no record repeats the one before.
    for (int i = 1; i < rows.size(); ++i) {
        const QTime before = QTime::fromString(rows[i - 1].section(',', 2, 2), "HH:mm");
        const QTime after = QTime::fromString(rows[i].section(',', 2, 2), "HH:mm");
        EXPECT_GT(before.secsTo(after), 0) << rows[i - 1].toStdString() << "\n" << rows[i].toStdString();
        EXPECT_NE(rows[i].section(',', 3), rows[i - 1].section(',', 3));
    }
    EXPECT_FALSE(program.log().contains("Email send failed")) << program.log().toStdString();
    EXPECT_TRUE(program.stop());
}

}  // namespace
