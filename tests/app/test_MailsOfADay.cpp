// The mails of a morning, their templates holding every tag: the alarm mail
// of the rain the blocks bring, the data mail of a listed time and the
// changeover mail at 9.00 am, each sent once with its subject and every tag
// filled in. With OSTREL_MAIL_DUMP naming a file, their subjects and bodies
// are written there: the language runs (test_OutputLanguages.cpp) start this
// test in German, French and C and compare them.
#include "app/identity/DumpStream.h"
#include "app/MailJobs.h"
#include "support/EveryTag.h"
#include "support/MailingStationPc.h"
#include "support/StationProgramFixture.h"
#include "support/TransportPeers.h"
#include "support/WaitLimit.h"

#include <QFile>
#include <QJsonArray>
#include <QTest>

using stationtest::Block;

namespace {

class MailsOfADay : public StationProgramTest {
protected:
    void SetUp() override
    {
        StationProgramTest::SetUp();
        ASSERT_TRUE(smtp.ok());
        prepareMailingStationPc(*p);
        MailSettings& m = p->settings.internet.mail;
        m.MailMyAddr = QStringLiteral("station@wx.example.org");
        m.MailTo = QStringLiteral("owner@example.org");
        m.EMailEn = true;
        m.MailServer = QStringLiteral("127.0.0.1:%1").arg(smtp.port());
        m.MailList = {QStringLiteral("08:58"), QStringLiteral("*CHANGE*")};
        p->alarmSettings.chkAlarmMail = true;
        p->alarmSettings.chkARainAm = true;
        p->alarmSettings.ARainAm = 5;
        for (const char* name : {"mail_template.txt", "mail_alm_template.txt", "mail_co_template.txt"})
            write(QString::fromLatin1(name), everyTag(QByteArray(name) + "\r\n", "\r\n", "End\r\n"));
    }

    // A block at station time t, then the mails it asked for.
    void at(const QTime& t, Block b)
    {
        feedAt(QDateTime(Day, t), b);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !p->mailJobs || p->mailJobs->job.pending() == 0; }, HungMs));
    }
    static Block reading(int rain) { return Block().outTemp(12.7).inTemp(21.3).pressure(1013).rainCounter(rain); }

    static QString subject(const QJsonObject& rec)
    {
        for (const QJsonValue& h : rec.value(QLatin1String("headers")).toArray())
            if (h.toArray().at(0).toString().compare(QLatin1String("Subject"), Qt::CaseInsensitive) == 0)
                return h.toArray().at(1).toString();
        return {};
    }
    static QByteArray body(const QJsonObject& rec)
    {
        const QJsonValue part = rec.value(QLatin1String("parts")).toArray().at(0);
        return QByteArray::fromBase64(part.toObject().value(QLatin1String("data")).toString().toLatin1());
    }

    static inline const QDate Day{2026, 10, 14};
    SmtpPeer smtp;
};

TEST_F(MailsOfADay, AlarmDataAndChangeoverMailsFillEveryTag)
{
    startAt(QDateTime(Day, QTime(8, 56, 0)), reading(1000));
    at(QTime(8, 56, 10), reading(1000));
    at(QTime(8, 57, 0), reading(1006));  // 6 mm: the rain alarm's mail
    at(QTime(8, 57, 10), reading(1006));
    at(QTime(8, 58, 5), reading(1006));  // the listed time's
    at(QTime(8, 59, 54), reading(1007));  // the day's end: the changeover's
    at(QTime(9, 0, 10), reading(1007));
    ASSERT_EQ(smtp.messageCount(), 3);

    const QStringList heads{"mail_alm_template.txt", "mail_template.txt", "mail_co_template.txt"};
    QByteArray dump;
    for (int i = 1; i <= 3; ++i) {
        const QJsonObject rec = smtp.record(i);
        const QByteArray text = body(rec);
        EXPECT_TRUE(text.contains(heads[i - 1].toLatin1())) << i;
        EXPECT_TRUE(text.endsWith("End\r\n")) << i;
        EXPECT_FALSE(text.contains("~~")) << text.toStdString();
        dump += "mail " + QByteArray::number(i) + "\n" + identity::DumpStream::escape(subject(rec).toUtf8()) + "\n";
        for (const QByteArray& line : text.split('\n'))
            dump += identity::DumpStream::escape(line) + "\n";
    }
    EXPECT_TRUE(subject(smtp.record(1)).startsWith(QLatin1String("Weather Alarm 08:57:")));
    EXPECT_TRUE(subject(smtp.record(2)).startsWith(QLatin1String("Weather Data 08:58:05 ")));
    EXPECT_TRUE(subject(smtp.record(3)).startsWith(QLatin1String("Weather Data 08:59:54 ")));

    const QString dumpPath = qEnvironmentVariable("OSTREL_MAIL_DUMP");
    if (!dumpPath.isEmpty()) {
        QFile f(dumpPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(dump);
    }
}

}  // namespace
