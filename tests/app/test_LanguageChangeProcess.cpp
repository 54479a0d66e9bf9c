// The real program run twice on one folder, the desktop's language changed
// between the runs (LC_ALL of a compiled locale, as a desktop session sets
// it): the second run reads what the first wrote in its language and code
// page. The almanac's records of both languages are summarised whole, a day
// the almanac holds already is not written twice, today's and yesterday's
// files, the graph history and the rain reference are read and not set
// aside. The settings file of a Western computer keeps its bytes in every
// run, and its scrambled FTP password reads in each.
#include "core/ValueHelpers.h"
#include "platform/CodePage.h"
#include "platform/DateText.h"
#include "support/LocaleScope.h"
#include "support/ProgramRun.h"
#include "support/PtyPair.h"
#include "support/RelayPeer.h"
#include "support/SummaryText.h"
#include "support/LanPorts.h"
#include "tools/stationsim/Encoder.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <locale.h>

namespace {

struct Change {
    const char* writer;  // LC_ALL of the first run
    const char* reader;  // and of the second
};

std::string changeName(const ::testing::TestParamInfo<Change>& info)
{
    QString name = QString::fromLatin1(info.param.writer).section(QLatin1Char('.'), 0, 0) + QStringLiteral("To")
                   + QString::fromLatin1(info.param.reader).section(QLatin1Char('.'), 0, 0);
    return name.remove(QLatin1Char('_')).toStdString();
}

// The Qt locale of an LC_ALL name.
QLocale qtLocale(const char* lcAll)
{
    const QString name = QString::fromLatin1(lcAll).section(QLatin1Char('.'), 0, 0);
    return name == QLatin1String("C") ? QLocale::c() : QLocale(name);
}

QDateTime t(int d, int h, int mi, int s)
{
    return QDateTime(QDate(2026, 10, d), QTime(h, mi, s));
}

// The settings a Western computer saved: a scrambled FTP password with
// bytes 0xC0 to 0xC2, and a mail title in Windows-1252.
const QString Password = QStringLiteral("pass&word8");
QByteArray ftpSection()
{
    return "[FTP]\r\nFTPPass=" + helpers::Encrypt(Password, 0).toLatin1() + "\r\nMailTitle=Caf\xE9 5 \x80\r\n";
}

class LanguageChangeProcess : public ::testing::TestWithParam<Change> {
protected:
    void SetUp() override
    {
        for (const char* name : {GetParam().writer, GetParam().reader}) {
            locale_t l = newlocale(LC_ALL_MASK, name, locale_t(nullptr));
            ASSERT_NE(l, locale_t(nullptr)) << "the C library's locale " << name
                                            << " is not compiled on this machine (scripts/deps.sh compiles it)";
            freelocale(l);
        }
        ASSERT_TRUE(home.isValid() && pty.ok() && peer.ok());
        writeProgramSettings(home.path(), "tmidnight=True\r\ntnineam=False\r\n" + peer.settings() + ftpSection());
        write("ostrelsummarytemplate.html", "<p>~~SUBRAINTOT~~</p>");
    }

    void write(const QString& name, const QByteArray& bytes)
    {
        QFile f(home.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    QByteArray read(const QString& name) const
    {
        QFile f(home.filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The program in the language, past its start.
    void start(const char* lcAll)
    {
        program.setLocale(QString::fromLatin1(lcAll));
        program.start(pty.portPath(), Address);
        ASSERT_TRUE(program.started());
    }
    // The station's blocks every 10 s from..to, each handled in turn.
    void blocks(const QDateTime& from, const QDateTime& to, int rainTotal)
    {
        for (QDateTime at = from; at <= to; at = at.addSecs(10)) {
            stationsim::Reading r = stationsim::readingAt(at);
            r.rainTotal = rainTotal;
            r.rainSince = t(1, 0, 0, 0);
            ASSERT_TRUE(sendHandled(pty, peer, stationsim::makeBlock(r), HungMs)) << at.toString().toStdString();
        }
    }
    // The program log's lines, read as the language's computer reads them.
    QStringList logLines(const QLocale& language) const
    {
        return platform::CodePage::forLocale(language).decode(read("osrprog.log")).split(QStringLiteral("\r\n"));
    }
    QStringList almanacRecords(const QLocale& language) const
    {
        return almanacRecordsIn(platform::CodePage::forLocale(language).decode(read("osextreme.log")));
    }
    // The settings file as the Western computer left it, whatever the run.
    void expectSettingsKept(const QStringList& log, bool twoByte)
    {
        const QByteArray ini = read("Ostrel.ini");
        EXPECT_TRUE(ini.contains(ftpSection().mid(7))) << ini.toStdString();
        EXPECT_FALSE(ini.contains('\x1A'));
        EXPECT_TRUE(log.filter(QStringLiteral("FTPPass is not valid")).isEmpty()) << log.join('\n').toStdString();
        EXPECT_EQ(log.filter(QStringLiteral(" Settings: [FTP] MailTitle holds bytes")).size(), twoByte ? 1 : 0)
            << log.join('\n').toStdString();
    }

    const QString Address = QStringLiteral("127.0.0.61");
    LanPortsLock lock;
    QTemporaryDir home;
    PtyPair pty;
    RelayPeer peer{QStringLiteral("127.0.0.62")};
    ProgramRun program{home.path()};
};

bool twoByte(const QLocale& l)
{
    const QByteArray page = platform::CodePage::forLocale(l).name();
    return page == "windows-932" || page == "windows-949" || page == "windows-936" || page == "windows-950";
}

TEST_P(LanguageChangeProcess, TheFilesOfOneLanguageAreReadInAnother)
{
    const QLocale writer = qtLocale(GetParam().writer);
    const QLocale reader = qtLocale(GetParam().reader);

    // The first run closes the 1st and the 2nd at midnight.
    ASSERT_NO_FATAL_FAILURE(start(GetParam().writer));
    ASSERT_NO_FATAL_FAILURE(blocks(t(1, 23, 58, 0), t(2, 0, 1, 0), 1234));
    ASSERT_NO_FATAL_FAILURE(blocks(t(2, 12, 0, 0), t(2, 12, 1, 0), 1240));
    // The day files as a run killed right after the 2nd's record went into
    // the almanac leaves them.
    const QByteArray heldDay = read("ostreTDay.log");
    const QByteArray heldYesterday = read("ostreYDay.log");
    ASSERT_NO_FATAL_FAILURE(blocks(t(2, 23, 59, 0), t(3, 0, 0, 30), 1241));
    ASSERT_TRUE(program.stop());
    const QStringList firstLog = logLines(writer);
    ASSERT_EQ(firstLog.filter(" Changeover process completed successfully").size(), 2) << firstLog.join('\n').toStdString();
    QString writerOctober;
    {
        LocaleScope scope(writer);
        writerOctober = platform::fileMonthName(10);
    }
    ASSERT_EQ(almanacRecords(writer).size(), 2);
    EXPECT_TRUE(almanacRecords(writer)[1].startsWith(QStringLiteral("2,") + writerOctober + QLatin1Char(',')));
    expectSettingsKept(firstLog, twoByte(writer));
    const qsizetype linesBefore = firstLog.size() - 1;  // the file ends with a line end

    // The second run, in the other language, closes the 2nd late at its start.
    write("ostreTDay.log", heldDay);
    write("ostreYDay.log", heldYesterday);
    ASSERT_NO_FATAL_FAILURE(start(GetParam().reader));
    ASSERT_NO_FATAL_FAILURE(blocks(t(3, 12, 0, 0), t(3, 12, 1, 0), 1241));
    QString october;
    {
        LocaleScope scope(reader);
        october = platform::fileMonthName(10);
    }
    QStringList started = logLines(reader).mid(linesBefore);
    EXPECT_EQ(started.filter(QStringLiteral(" The day of 2 ") + october
                             + QStringLiteral(" is the almanac's last record already")).size(), 1)
        << started.join('\n').toStdString();
    EXPECT_EQ(almanacRecords(reader).size(), 2);
    for (const char* notRead : {"was not used", "grafdata.dat ignored", "Monthly summary not made"})
        EXPECT_TRUE(started.filter(QLatin1String(notRead)).isEmpty()) << started.join('\n').toStdString();
    for (const char* bad : {"ostreTDay.bad", "ostreYDay.bad", "grafdata.bad"})
        EXPECT_FALSE(QFile::exists(home.filePath(bad))) << bad;

    // It closes the 3rd: the month's summary covers the three days.
    ASSERT_NO_FATAL_FAILURE(blocks(t(3, 23, 59, 0), t(4, 0, 0, 30), 1243));
    ASSERT_TRUE(program.stop());
    const QStringList secondLog = logLines(reader).mid(linesBefore);
    ASSERT_EQ(almanacRecords(reader).size(), 3) << secondLog.join('\n').toStdString();
    EXPECT_TRUE(almanacRecords(reader)[2].startsWith(QStringLiteral("3,") + october + QLatin1Char(',')));
    EXPECT_TRUE(wholeSummary(platform::CodePage::forLocale(reader).decode(read("OTLSummary.txt")), 3, 1, 3, october,
                             QStringLiteral("9 mm")));
    EXPECT_TRUE(secondLog.filter(QStringLiteral("Monthly summary not made")).isEmpty())
        << secondLog.join('\n').toStdString();
    expectSettingsKept(secondLog, twoByte(reader));
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageChangeProcess,
                         ::testing::Values(Change{"en_US.UTF-8", "fr_FR.UTF-8"}, Change{"ko_KR.UTF-8", "C"},
                                           Change{"ru_RU.UTF-8", "de_DE.UTF-8"}, Change{"de_DE.UTF-8", "ja_JP.UTF-8"},
                                           Change{"fr_FR.UTF-8", "ko_KR.UTF-8"}),
                         changeName);

}  // namespace
