// The program's files in the desktop's language: in each locale of the table
// (C, German, Polish, Russian, Greek, Japanese, Korean) the files are 8-bit
// text in the language's code page, and the month and date words the
// program writes read back as they do in English: an almanac of two records
// is summarised whole with its page and the month's rain, a day closed late
// that is the almanac's last record already is not added again, the graph
// history and the rain since midnight's reference come back at a start, and
// the program log's stamps hold the locale's words, no "?" in their place.
// October: its Polish name and abbreviation ("pa\u017Adziernika", "pa\u017A")
// are beyond Latin-1, as every Russian, Greek, Japanese and Korean one.
#include "app/Shutdown.h"
#include "graphs/GraphText.h"
#include "graphs/Graphs.h"
#include "platform/CodePage.h"
#include "platform/DateText.h"
#include "records/DayRecords.h"
#include "station/StationDrive.h"
#include "support/LocaleScope.h"
#include "support/StationProgramFixture.h"
#include "support/SummaryText.h"

#include <QFile>

using stationtest::Block;

namespace {

const char* const kLocales[] = {"C", "de_DE", "pl_PL", "ru_RU", "el_GR", "ja_JP", "ko_KR"};

std::string localeTestName(const ::testing::TestParamInfo<const char*>& info)
{
    return QString::fromLatin1(info.param).remove(QLatin1Char('_')).toStdString();
}

QDateTime t(int d, int h, int mi, int s)
{
    return QDateTime(QDate(2026, 10, d), QTime(h, mi, s));
}

// A program folder the tests fill in the locale; a restart makes a new
// program on it, as a stop and a start do.
class LocaleFilesTest : public StationProgramTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        StationProgramTest::SetUp();
        prepare();
    }
    void prepare()
    {
        p->units.tmidnight = QStringLiteral("True");
        p->units.tnineam = QStringLiteral("False");
        p->settings.changeover.tmidnight = true;
        p->settings.changeover.tnineam = false;
    }
    void restart()
    {
        SaveExtremes(p->records);
        p = std::make_unique<Program>(nullptr, std::make_unique<FakeCommPort>());
        p->IniFile.File = file("Ostrel.ini");
        stationtest::prepare(*p);
        prepare();
    }
    Block blockAt(const QDateTime& when, Block b = Block())
    {
        clock.time = when;
        return b.date(when.date().day(), when.date().month())
            .time(when.time().hour(), when.time().minute(), when.time().second());
    }
    void at(const QDateTime& when, Block b = Block()) { feedBlock(blockAt(when, b).bytes()); }
    void startAt(const QDateTime& when, Block b = Block()) { start(blockAt(when, b)); }

    // A file's text, read in the computer's code page.
    QString text(const QString& name) const { return platform::fromCodePage(read(name)); }
    QStringList almanacRecords() const { return almanacRecordsIn(text(QStringLiteral("osextreme.log"))); }

    LocaleScope locale_{localeNamed(GetParam())};
};

using LocaleFiles = LocaleFilesTest;

TEST_P(LocaleFiles, TheAlmanacIsSummarisedAndADayIsRecordedOnce)
{
    const QString october = platform::monthName(10);
    ASSERT_TRUE(platform::codePage().holds(october)) << october.toStdString();
    write("ostrelsummarytemplate.html", "<p>~~SUMMAXTEMP~~</p>\r\n<p>~~SUBRAINTOT~~</p>");

    // Two days closed at midnight, some rain in each.
    startAt(t(1, 22, 0, 0));
    at(t(1, 22, 0, 10), Block().outTemp(17.5).rainCounter(1234));
    at(t(1, 23, 0, 0), Block().outTemp(16.0).rainCounter(1238));
    at(t(1, 23, 59, 55), Block().outTemp(15.0).rainCounter(1238));
    at(t(2, 12, 0, 0), Block().outTemp(19.5).rainCounter(1240));
    ASSERT_EQ(SaveExtremes(p->records), TodaySave::Written);
    const QByteArray heldDay = read("ostreTDay.log");
    at(t(2, 23, 59, 55), Block().outTemp(14.0).rainCounter(1241));
    ASSERT_EQ(logLines().filter(" Changeover process completed successfully").size(), 2);

    const QStringList records = almanacRecords();
    ASSERT_EQ(records.size(), 2);
    EXPECT_TRUE(records[0].startsWith(QStringLiteral("1,") + october + QStringLiteral(",+17.5,")))
        << records[0].toStdString();
    EXPECT_TRUE(records[1].startsWith(QStringLiteral("2,") + october + QStringLiteral(",+19.5,")))
        << records[1].toStdString();

    // The report whole, its page, the month's rain; no error.
    const QString report = text(QStringLiteral("OTLSummary.txt"));
    EXPECT_TRUE(wholeSummary(report, 2, 1, 2, october, QStringLiteral("7 mm")));
    EXPECT_EQ(report.count(QStringLiteral("\r\n")), 70) << report.toStdString();
    const QString page = text(QStringLiteral("ostrelsummary.html"));
    EXPECT_TRUE(page.startsWith(QStringLiteral("<p>Maximum temperature: +19")));
    EXPECT_TRUE(page.endsWith(QStringLiteral("5 \u00B0C at 12:00:00 on 02 ") + october
                              + QStringLiteral("</p>\r\n<p>Total rainfall for ") + october
                              + QStringLiteral(": 7 mm</p>")))
        << page.toStdString();
    EXPECT_EQ(p->dayRecords.additional.txtMnthTotal.Text, QStringLiteral("7 mm"));
    EXPECT_EQ(p->dayRecords.additional.txtRainDays.Text, QStringLiteral("2"));
    for (const BalloonNotice& b : raised)
        EXPECT_NE(b.title, QStringLiteral("Ostrel Error")) << b.text.toStdString();

    // The day of 2 October held over a stop, closed late at the next start:
    // the almanac has it already.
    const QByteArray almanac = read("osextreme.log");
    restart();
    write("ostreTDay.log", heldDay);
    QFile::remove(file("ostreYDay.log"));
    startAt(t(3, 12, 0, 0));
    at(t(3, 12, 0, 10), Block().outTemp(12.0).rainCounter(1241));
    EXPECT_EQ(read("osextreme.log"), almanac);
    EXPECT_EQ(logLines()
                  .filter(QStringLiteral(" The day of 2 ") + october
                          + QStringLiteral(" is the almanac's last record already (osextreme.log): "
                                           "it is not added again"))
                  .size(),
              1);

    // Every line of the program log: its stamp in the locale's words (or the
    // C locale's), never a "?".
    const QStringList lines = logLines();
    ASSERT_FALSE(lines.isEmpty());
    for (const QString& line : lines)
        EXPECT_FALSE(line.contains(QLatin1Char('?'))) << line.toStdString();
    const QString changeoverStamp = platform::generalDateText(t(2, 23, 59, 55));
    EXPECT_EQ(lines.filter(changeoverStamp + QStringLiteral(" Changeover process completed successfully")).size(), 1)
        << changeoverStamp.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Locales, LocaleFiles, ::testing::ValuesIn(kLocales), localeTestName);

// The graphs of the running program in the locale: the graph data file and
// the rain since midnight's reference written, and read back at a start.
class LocaleGraphFiles : public ProgramTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        writeIni("[Main]\nHasRun=True\n");
        load();
    }
    // A block every 10 s for the given minutes.
    void run(const QDateTime& from, int minutes, int rainCounter)
    {
        for (int i = 0; i < minutes * 6; ++i)
            receiveAt(from.addSecs(10 * i), Block().rainCounter(rainCounter));
    }

    LocaleScope locale_{localeNamed(GetParam())};
};

TEST_P(LocaleGraphFiles, TheGraphHistoryAndTheRainReferenceComeBackAtAStart)
{
    const QDateTime start = t(31, 10, 0, 0);
    run(start, 3, 1000);
    run(start.addSecs(3 * 60), 3, 1003);
    EXPECT_EQ(p->graphing.graph.rainslm, 3);
    restartLoaded();
    const QDateTime later = start.addSecs(30 * 60);
    run(later, 2, 1005);

    EXPECT_TRUE(logLines().filter(QStringLiteral("grafdata.dat ignored")).isEmpty());
    EXPECT_FALSE(QFile::exists(file("grafdata.bad")));
    // The six points before the restart, the minutes between filled, and
    // those after it.
    EXPECT_EQ(p->graphing.graph.numsamples, 33);
    const QString first = p->graphing.graph.GraphTimes[1].trimmed();
    EXPECT_TRUE(first.startsWith(QStringLiteral("10:00:"))) << first.toStdString();
    // Each label fits its 20 characters and reads back.
    const QString newest = p->graphing.graph.GraphTimes[p->graphing.graph.numsamples];
    EXPECT_EQ(graphs::parseLabel(newest).date(), later.date()) << newest.toStdString();
    EXPECT_EQ(graphs::parseLabel(first).date(), start.date()) << first.toStdString();
    EXPECT_EQ(p->graphing.graph.rainslm, 5);
    // The files hold the locale's words where the code page has them.
    const QString stamp = platform::fromCodePage(read("grafdata.dat").split('\r').value(0));
    EXPECT_EQ(platform::parseFileStamp(stamp).date(), later.date()) << stamp.toStdString();
    EXPECT_FALSE(stamp.contains(QLatin1Char('?'))) << stamp.toStdString();
    const QString reference = platform::fromCodePage(read("rnslm.dat").split('\r').value(0));
    EXPECT_EQ(platform::parseGeneralDate(reference).date(), start.date()) << reference.toStdString();
    EXPECT_FALSE(reference.contains(QLatin1Char('?'))) << reference.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Locales, LocaleGraphFiles, ::testing::ValuesIn(kLocales), localeTestName);

}  // namespace
