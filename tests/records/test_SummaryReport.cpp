// The monthly report OTLSummary.txt from fixture almanacs: the whole text in
// each changeover mode, then the run's rules one at a time.
#include "records/SummaryFixture.h"

#include "records/SummaryState.h"
#include "support/LocaleScope.h"

#include <QDir>
#include <QFile>

using summary::SummaryResult;

namespace {

// The report of marchDays(); %DATES% and the mode's own lines differ.
QString marchReport(const QString& firstDay, const QStringList& extremes, const QString& hours,
                    const QStringList& rainDays)
{
    // The report of marchDays() with the mode-dependent parts left as markers. %8 appears twice
    // and both occurrences take the same hours text. Lines end in plain LF here; crlf() converts
    // them before comparison.
    QString t = QStringLiteral(
        "Ostrel monthly summary for March 2025\n"
        "\n"
        "There are 6 entries in the selected almanac file\n"
        "covering the period %1 to 23 March.\n"
        "------------------------------------------------------------\n"
        "\n"
        "Maximums and minimums\n"
        "\n"
        "Maximum temperature: +15.1 \u00B0C at 10:00:00 on %2\n"
        "Minimum temperature: -3.5 \u00B0C at 05:00:00 on 03 March\n"
        "\n"
        "Maximum humidity: 97 % at 03:00:00 on 11 March\n"
        "Minimum humidity: 35 % at 13:00:00 on %3\n"
        "\n"
        "Maximum dew point: +7 \u00B0C at 12:00:00 on %4\n"
        "Minimum dew point: -6 \u00B0C at 04:00:00 on 03 March\n"
        "\n"
        "Minimum wind chill: -9.5 \u00B0C at 05:30:00 on 03 March\n"
        "There are no valid heat index entries in the almanac\n"
        "\n"
        "Maximum barometric pressure: 1025 hPa at 09:00:00 on 02 March\n"
        "Minimum barometric pressure: 1001.2 hPa at 20:00:00 on %5\n"
        "\n"
        "Maximum wind gust: 52 km/h from 300\u00B0 at 10:01:00 on %6\n"
        "\n"
        "Maximum indoor temperature: +22 \u00B0C at 18:30:00 on %7\n"
        "Minimum indoor temperature: +16.5 \u00B0C at 05:00:00 on 03 March\n"
        "------------------------------------------------------------\n"
        "\n"
        "Averages\n"
        "\n"
        "Average temperature: +6 \u00B0C\n"
        "Average maximum temperature: +12.8 \u00B0C\n"
        "Average minimum temperature: -0.8 \u00B0C\n"
        "\n"
        "Average humidity: 66 %\n"
        "Average maximum humidity: 91 %\n"
        "Average minimum humidity: 41 %\n"
        "\n"
        "Average dew point: +1.2 \u00B0C\n"
        "Average maximum dew point: +5.7 \u00B0C\n"
        "Average minimum dew point: -3.2 \u00B0C\n"
        "\n"
        "Average minimum wind chill: -5.5 \u00B0C\n"
        "There are no valid heat index entries in the almanac\n"
        "\n"
        "Average barometric pressure: 1013.64 hPa\n"
        "Average maximum barometric pressure: 1018.8 hPa\n"
        "Average minimum barometric pressure: 1008.48 hPa\n"
        "\n"
        "Average indoor temperature: +19.3 \u00B0C\n"
        "Average maximum indoor temperature: +21.4 \u00B0C\n"
        "Average minimum indoor temperature: +17.2 \u00B0C\n"
        "------------------------------------------------------------\n"
        "\n"
        "Rainfall summary:\n"
        "(Entries are for the 24 hours %8 to %8 on the indicated dates)\n"
        "\n"
        "%9"
        "\n"
        "Number of rainfall days: 5\n"
        "Maximum peak rainfall rate: 4.8 mm/hour at 21:00:00 on %10\n"
        "Total rainfall for March: 17.7 mm\n"
        "\n"
        "\n"
        "Average of daily peak wind gusts: 36.5 km/h\n"
        "Average of daily peak wind gust direction: 237\u00B0\n");
    // QString::arg takes at most nine string arguments, so the first call fills %1 to %9. The
    // chained arg then fills %10, the lowest marker left. The rain days are joined by LF, and one
    // more LF ends the last of them.
    return t.arg(firstDay, extremes[0], extremes[1], extremes[2], extremes[3], extremes[4], extremes[5], hours,
                 rainDays.join(QLatin1Char('\n')) + QLatin1Char('\n'))
        .arg(extremes[6]);
}

// One changeover mode's expected values. The word is written both into the almanac header and into
// the settings, and hours is the text placed in the rainfall heading.
struct ModeCase {
    const char* word;
    QString firstDay;
    QStringList extremes;  // max temp, min humidity, max dew, min pressure, gust, max indoor, rain rate
    QString hours;
    QStringList rainDays;
};

// The test parameter is an index into kModes.
class SummaryGolden : public SummaryTest, public ::testing::WithParamInterface<int> {};

// In the two morning modes a rain day is named as the span from the day before to the record's
// date, and the month's first entry dates from 28 February.
const ModeCase kModes[] = {
    {"Midnight", "1 March",
     {"03 March", "03 March", "02 March", "11 March", "03 March", "23 March", "11 March"},
     "Midnight",
     {"1st March - (3.2 mm)", "2nd March - (0.5 mm)", "11th March - (12.7 mm)", "22nd March - (1.1 mm)",
      "23rd March - (0.2 mm)"}},
    // 10:00 and 10:01 belong to the day before, 09:00 stays.
    {"9.00am", "28 February",
     {"02 March", "02 March", "01 March", "10 March", "02 March", "22 March", "10 March"},
     "9.00 am",
     {"28th February/1st March - (3.2 mm)", "1st March/2nd March - (0.5 mm)", "10th March/11th March - (12.7 mm)",
      "21st March/22nd March - (1.1 mm)", "22nd March/23rd March - (0.2 mm)"}},
    // 10:00 stays on the record's date, 10:01 goes to the day before.
    {"10.00am", "28 February",
     {"03 March", "02 March", "01 March", "10 March", "02 March", "22 March", "10 March"},
     "10.00 am",
     {"28th February/1st March - (3.2 mm)", "1st March/2nd March - (0.5 mm)", "10th March/11th March - (12.7 mm)",
      "21st March/22nd March - (1.1 mm)", "22nd March/23rd March - (0.2 mm)"}},
};

TEST_P(SummaryGolden, ReportOfTheMonthInItsChangeoverMode)
{
    const ModeCase& m = kModes[GetParam()];
    // Settings and file marker agree here; the test after this one sets them apart.
    setMode(QString::fromLatin1(m.word));
    write(QStringLiteral("alMarch25.csv"), almanacText(QString::fromLatin1(m.word), marchDays()));

    // The whole report text must match, not only selected lines.
    EXPECT_EQ(analyse(QStringLiteral("alMarch25.csv")), SummaryResult::Done);

    const QByteArray report = read(QStringLiteral("OTLSummary.txt"));
    EXPECT_EQ(QString::fromLatin1(report), QString::fromLatin1(crlf(marchReport(m.firstDay, m.extremes, m.hours, m.rainDays))));
    // The report is Latin-1, so the degree sign is the single byte B0 followed by C.
    EXPECT_TRUE(report.contains("\xB0" "C")) << "the degree sign is one byte";
    // Blank lines appear as CR LF CR LF, so two bare LFs next to each other would show an LF
    // written without its CR.
    EXPECT_FALSE(report.contains("\n\n")) << "every line ends with CR LF";
    EXPECT_TRUE(host.notices.isEmpty());
    // The host receives the month's rain total and rain-day count once per run.
    EXPECT_EQ(host.monthRain, QStringList{QStringLiteral("17.7 mm|5")});
}

// The file's own marker line dates the month, whatever the settings say now.
TEST_P(SummaryGolden, FilesMarkerWinsOverTheSettings)
{
    const ModeCase& m = kModes[GetParam()];
    // The file keeps the same marker while the setting cycles through all three modes. Every run
    // must give the report of the file's own mode.
    for (const char* settings : {"Midnight", "9.00am", "10.00am"}) {
        setMode(QString::fromLatin1(settings));
        write(QStringLiteral("alMarch25.csv"), almanacText(QString::fromLatin1(m.word), marchDays()));
        EXPECT_EQ(analyse(QStringLiteral("alMarch25.csv")), SummaryResult::Done);
        EXPECT_EQ(QString::fromLatin1(read(QStringLiteral("OTLSummary.txt"))),
                  QString::fromLatin1(crlf(marchReport(m.firstDay, m.extremes, m.hours, m.rainDays))))
            << "file " << m.word << ", settings " << settings;
    }
}

// Indexes 0 to 2 name the test instances after their modes.
INSTANTIATE_TEST_SUITE_P(Modes, SummaryGolden, ::testing::Values(0, 1, 2),
                         [](const auto& info) { return std::string(info.param == 0 ? "Midnight" : info.param == 1 ? "NineAm" : "TenAm"); });

}  // namespace

namespace {

// Lines of the report, without their CR LF.
QStringList reportLines(const QByteArray& bytes)
{
    // The final CR LF leaves an empty last piece after the split, which is dropped; an empty
    // report gives an empty list.
    QStringList lines = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

Day dryDay(int day, const QString& maxTemp = QStringLiteral("+10"), const QString& minTemp = QStringLiteral("+1"))
{
    // Starts from the third March record and overrides the date and both temperatures, and sets
    // the rain and rain rate to zero. The month field stays as March.
    Day d = marchDays()[2];
    d.date = QString::number(day);
    d.maxt = maxTemp;
    d.mint = minTemp;
    d.rate = QStringLiteral("0");
    d.rain = QStringLiteral("0");
    return d;
}

using SummaryRun = SummaryTest;

TEST_F(SummaryRun, CurrentMonthsCopyHasNoYearAndTellsTheDaysSinceRain)
{
    // For the current month's copy, the report adds Days Since Rain and the last rainfall amount
    // from the rain state, followed by a blank line.
    rain.DaySinceRain = 4;
    rain.LastRain = 0.2f;
    write(QStringLiteral("altemp.csv"), almanacText(QStringLiteral("Midnight"), marchDays()));
    ASSERT_EQ(analyse(QStringLiteral("altemp.csv")), SummaryResult::Done);
    const QStringList lines = reportLines(read(QStringLiteral("OTLSummary.txt")));
    // The copy's title carries no month or year, only "the current month" with a trailing space.
    EXPECT_EQ(lines.first(), QStringLiteral("Ostrel monthly summary for the current month "));
    const qsizetype total = lines.indexOf(QStringLiteral("Total rainfall for March: 17.7 mm"));
    ASSERT_GT(total, 0);
    EXPECT_EQ(lines.mid(total + 1, 3), (QStringList{QStringLiteral("Days Since Rain: 4"),
                                                     QStringLiteral("Last rainfall amount: 0.2 mm"), QString()}));
}

TEST_F(SummaryRun, MonthWithoutRain)
{
    write(QStringLiteral("alApril25.csv"), almanacText(QStringLiteral("Midnight"), {dryDay(1), dryDay(2)}));
    ASSERT_EQ(analyse(QStringLiteral("alApril25.csv")), SummaryResult::Done);
    const QString report = QString::fromLatin1(read(QStringLiteral("OTLSummary.txt")));
    // With no rain days the list is empty, so three CR LFs in a row follow the heading. The total
    // line says March because the records' month field does. The month read from the file name is
    // April.
    EXPECT_TRUE(report.contains(QStringLiteral("on the indicated dates)\r\n\r\n\r\nNumber of rainfall days: 0\r\n"
                                               "Maximum peak rainfall rate recorded is zero\r\n"
                                               "Total rainfall for March: 0 mm\r\n")))
        << qPrintable(report);
    EXPECT_EQ(s.almonth, QStringLiteral("April"));
    EXPECT_EQ(host.monthRain, QStringList{QStringLiteral("0 mm|0")});
}

// A maximum of "+0" keeps its plus sign. The minimum average is (-0.1 + 0.02) / 2 = -0.04, which
// rounds to "-0". The maximum average is (0 + -1) / 2 = -0.5.
TEST_F(SummaryRun, SignsOfZeroAndOfSmallNegativeAverages)
{
    write(QStringLiteral("alMarch25.csv"),
          almanacText(QStringLiteral("Midnight"), {dryDay(1, QStringLiteral("+0"), QStringLiteral("-0.1")),
                                                   dryDay(2, QStringLiteral("-1"), QStringLiteral("+0.02"))}));
    ASSERT_EQ(analyse(QStringLiteral("alMarch25.csv")), SummaryResult::Done);
    EXPECT_TRUE(s.almmaxtemp.startsWith(QStringLiteral("Maximum temperature: +0 \u00B0C at ")));
    EXPECT_EQ(s.almmavmintemp, QStringLiteral("Average minimum temperature: -0 \u00B0C"));
    EXPECT_EQ(s.almmavmaxtemp, QStringLiteral("Average maximum temperature: -0.5 \u00B0C"));
    // (-0.5 + -0.04) / 2 = -0.27, rounded -0.3.
    EXPECT_EQ(s.salmavtemp, QStringLiteral("Average temperature: -0.3 \u00B0C"));
}

// The same almanac with LF-only line ends must give a byte-identical report.
TEST_F(SummaryRun, UnixLineEndsReadLikeCrLf)
{
    write(QStringLiteral("alMarch25.csv"), almanacText(QStringLiteral("Midnight"), marchDays()));
    ASSERT_EQ(analyse(QStringLiteral("alMarch25.csv")), SummaryResult::Done);
    const QByteArray expected = read(QStringLiteral("OTLSummary.txt"));
    QByteArray lf = almanacText(QStringLiteral("Midnight"), marchDays());
    lf.replace("\r\n", "\n");
    write(QStringLiteral("alMarch25.csv"), lf);
    ASSERT_EQ(analyse(QStringLiteral("alMarch25.csv")), SummaryResult::Done);
    EXPECT_EQ(read(QStringLiteral("OTLSummary.txt")), expected);
}

// The grid holds 34 records of up to 35 fields; every line after the header
// is a row, a blank line at the end too.
TEST_F(SummaryRun, GridBounds)
{
    // Dates cycle through 1 to 28, so 34 or 35 records can be built from real March days.
    auto days = [](int n) {
        QList<Day> list;
        for (int i = 1; i <= n; ++i)
            list << dryDay((i - 1) % 28 + 1);
        return list;
    };
    // The record's CR LF is chopped off and an extra field appended before the line end. One extra
    // field is still accepted; two are refused.
    const QByteArray extraField = ",x";
    struct Case {
        const char* what;
        QByteArray almanac;
        SummaryResult result;
    } cases[] = {
        {"34 records", almanacText(QStringLiteral("Midnight"), days(34)), SummaryResult::Done},
        {"35 records", almanacText(QStringLiteral("Midnight"), days(35)), SummaryResult::AlmanacError},
        {"34 records and a blank line", almanacText(QStringLiteral("Midnight"), days(34)) + "\r\n",
         SummaryResult::AlmanacError},
        {"35 fields", almanacText(QStringLiteral("Midnight"), days(1)).chopped(2) + extraField + "\r\n",
         SummaryResult::Done},
        {"36 fields", almanacText(QStringLiteral("Midnight"), days(1)).chopped(2) + extraField + extraField + "\r\n",
         SummaryResult::AlmanacError},
        {"a line far too long", almanacText(QStringLiteral("Midnight"), days(1)).chopped(2) + QByteArray(70000, 'x') + "\r\n",
         SummaryResult::AlmanacError},
    };
    for (const Case& c : cases) {
        host.notices.clear();
        write(QStringLiteral("alMarch25.csv"), c.almanac);
        EXPECT_EQ(analyse(QStringLiteral("alMarch25.csv")), c.result) << c.what;
        if (c.result == SummaryResult::AlmanacError) {
            ASSERT_EQ(host.notices.size(), 1) << c.what;
            EXPECT_EQ(host.notices[0].title, QStringLiteral("Almanac Error"));
            EXPECT_EQ(host.notices[0].text, QStringLiteral("There is a problem with the almanac file ... please check it!"));
            EXPECT_EQ(host.notices[0].closeMs, 10000);
            // After an almanac error the report holds only its title line and a blank line.
            EXPECT_EQ(read(QStringLiteral("OTLSummary.txt")), QByteArray("Ostrel monthly summary for March 2025\r\n\r\n"));
        }
    }
}

TEST_F(SummaryRun, ShortHeaderAndRecordsIndentedWithBlanks)
{
    QList<Day> days = marchDays();
    // A three-line header (product line, mode word, blank line) is accepted. The second record is
    // indented with three blanks and still counts.
    QByteArray text = "Ostrel almanac\r\nMidnight\r\n\r\n";
    for (int i = 0; i < days.size(); ++i)
        text += (i == 1 ? "   " : "") + days[i].line().toLatin1() + "\r\n";
    write(QStringLiteral("alMarch25.csv"), text);
    ASSERT_EQ(analyse(QStringLiteral("alMarch25.csv")), SummaryResult::Done);
    EXPECT_EQ(s.ValidEntries, 6);
    EXPECT_EQ(s.almmtotrain, QStringLiteral("Total rainfall for March: 17.7 mm"));
}

TEST_F(SummaryRun, MonthAndTempAreTakenFromTheFileNameOnly)
{
    // A folder named March must not give the month; only the file name's own text counts.
    QDir(home->path()).mkpath(QStringLiteral("temp/March"));
    struct Case {
        const char* name;
        const char* month;
        const char* year;
    } cases[] = {
        {"temp/March/alJuly24.csv", "July", "2024"},
        {"altemp.csv", "the current month", ""},
        {"alJuneJuly25.csv", "July", "2025"},
        {"myalmanac.csv", "July", "20ac"},  // no month: the last one stays
    };
    for (const Case& c : cases) {
        write(QString::fromLatin1(c.name), almanacText(QStringLiteral("Midnight"), marchDays()));
        EXPECT_EQ(analyse(QString::fromLatin1(c.name)), SummaryResult::Done) << c.name;
        EXPECT_EQ(s.almonth, QString::fromLatin1(c.month)) << c.name;
        EXPECT_EQ(s.alyear, QString::fromLatin1(c.year)) << c.name;
    }
    // An archive named before a change of the desktop's language: its
    // month's name as it stands.
    LocaleScope french(localeNamed("fr_FR"));
    write(QStringLiteral("alOctober26.csv"), almanacText(QStringLiteral("Midnight"), marchDays()));
    EXPECT_EQ(analyse(QStringLiteral("alOctober26.csv")), SummaryResult::Done);
    EXPECT_EQ(s.almonth, QStringLiteral("October"));
    EXPECT_EQ(s.alyear, QStringLiteral("2026"));
}

TEST_F(SummaryRun, FilesThatAreNoAlmanac)
{
    struct Case {
        const char* what;
        QByteArray text;
        SummaryResult result;
        // Some files fail with a notice and a log line naming the file; these are Failed. Others
        // are quietly NotValid. In both kinds the report holds only the title and a blank line.
        const char* notice;
    } cases[] = {
        {"empty file", "", SummaryResult::Failed, "Error 62Input past end of file encountered in alanalyse"},
        {"header alone", almanacText(QStringLiteral("Midnight"), {}), SummaryResult::Failed,
         "Error 62Input past end of file encountered in alanalyse"},
        {"short first record", almanacText(QStringLiteral("Midnight"), {}) + "1,March,+10,12:00\r\n" +
             marchDays()[1].line().toLatin1() + "\r\n", SummaryResult::NotValid, nullptr},
        {"no record at all", almanacText(QStringLiteral("Midnight"), {}) + "x\r\nx" + QByteArray(33, ',') + "\r\n",
         SummaryResult::NotValid, nullptr},
        {"binary", QByteArray("\x00\x01\xff\r\n\x02", 6), SummaryResult::Failed,
         "Error 62Input past end of file encountered in alanalyse"},
    };
    for (const Case& c : cases) {
        host.notices.clear();
        write(QStringLiteral("alMarch25.csv"), c.text);
        EXPECT_EQ(analyse(QStringLiteral("alMarch25.csv")), c.result) << c.what;
        EXPECT_EQ(read(QStringLiteral("OTLSummary.txt")), QByteArray("Ostrel monthly summary for March 2025\r\n\r\n"))
            << c.what;
        if (c.notice) {
            ASSERT_EQ(host.notices.size(), 1) << c.what;
            EXPECT_EQ(host.notices[0].title, QStringLiteral("Ostrel Error"));
            EXPECT_EQ(host.notices[0].text, QString::fromLatin1(c.notice));
            // The notice closes by itself; the log keeps the file and why.
            ASSERT_FALSE(host.logLines.isEmpty()) << c.what;
            EXPECT_EQ(host.logLines.last(),
                      QStringLiteral(" Monthly summary not made from alMarch25.csv: Error 62 Input past end of file"))
                << c.what;
        } else {
            EXPECT_TRUE(host.notices.isEmpty()) << c.what;
        }
    }
    host.notices.clear();
    // A missing file fails with error 53.
    EXPECT_EQ(analyse(QStringLiteral("alMissing25.csv")), SummaryResult::Failed);
    ASSERT_EQ(host.notices.size(), 1);
    EXPECT_EQ(host.notices[0].text, QStringLiteral("Error 53File not found encountered in alanalyse"));
    // A folder or a device is no file to read.
    for (const QString& path : {home->path(), QStringLiteral("/dev/zero")}) {
        host.notices.clear();
        // alanalyse is called directly on a folder and on a device; both give error 75.
        EXPECT_EQ(summary::alanalyse(s, context(), host, path, true), SummaryResult::Failed);
        ASSERT_EQ(host.notices.size(), 1);
        EXPECT_EQ(host.notices[0].text, QStringLiteral("Error 75Path/File access error encountered in alanalyse"));
    }
}

TEST_F(SummaryRun, DatesThatDoNotRead)
{
    // 29 February reads in a leap year's archive, not in the current month of
    // a common year (the test clock stands in 2026).
    Day leap = dryDay(29);
    leap.month = QStringLiteral("February");
    Day badTime = dryDay(28, QStringLiteral("+5"));
    badTime.month = QStringLiteral("February");
    badTime.mintt = QStringLiteral("25:99");
    badTime.mint = QStringLiteral("-20");
    const QByteArray text = almanacText(QStringLiteral("Midnight"), {badTime, leap});

    write(QStringLiteral("alFebruary24.csv"), text);
    ASSERT_EQ(analyse(QStringLiteral("alFebruary24.csv")), SummaryResult::Done);
    EXPECT_EQ(s.almmaxtemp, QStringLiteral("Maximum temperature: +10 \u00B0C at 10:00:00 on 29 February"));
    EXPECT_EQ(s.almmintemp, QStringLiteral("Minimum temperature: -20 \u00B0C at * Invalid time or date * on  ?? "));

    write(QStringLiteral("altemp.csv"), text);
    ASSERT_EQ(analyse(QStringLiteral("altemp.csv")), SummaryResult::Done);
    EXPECT_EQ(s.almmaxtemp, QStringLiteral("Maximum temperature: +10 \u00B0C at * Invalid time or date * on  ?? "));
}

TEST_F(SummaryRun, RecordDatesTheSummaryCannotDoWithout)
{
    Day wet = dryDay(5);
    wet.rain = QStringLiteral("1.5");
    Day odd = wet;
    // A day of 55 cannot be turned into a date.
    odd.date = QStringLiteral("55");
    Day badMonth = dryDay(5);
    // The month "Marchh" is not a month name.
    badMonth.month = QStringLiteral("Marchh");
    struct Case {
        const char* what;
        const char* mode;
        QList<Day> days;
        const char* notice;
    } cases[] = {
        {"rain day without a date, 9.00 am", "9.00am", {wet, odd},
         "Error 13Type mismatch: the date of rain day 2 cannot be read encountered in alanalyse"},
        {"first month unreadable", "Midnight", {badMonth, wet},
         "Error 13Type mismatch: the month of the first record cannot be read encountered in alanalyse"},
    };
    for (const Case& c : cases) {
        host.notices.clear();
        write(QStringLiteral("alMarch25.csv"), almanacText(QString::fromLatin1(c.mode), c.days));
        EXPECT_EQ(analyse(QStringLiteral("alMarch25.csv")), SummaryResult::Failed) << c.what;
        ASSERT_EQ(host.notices.size(), 1) << c.what;
        EXPECT_EQ(host.notices[0].text, QString::fromLatin1(c.notice));
        // The host is not reset between cases, so the focus count grows by one per case: 1, then
        // 2.
        EXPECT_EQ(host.focusCalls, int(&c - cases) + 1);
    }
    // A rain day without a date in the midnight mode is listed as it stands.
    write(QStringLiteral("alMarch25.csv"), almanacText(QStringLiteral("Midnight"), {wet, odd}));
    ASSERT_EQ(analyse(QStringLiteral("alMarch25.csv")), SummaryResult::Done);
    EXPECT_EQ(s.dayswrain, QStringLiteral("5th March - (1.5 mm)\r\n55th March - (1.5 mm)\r\n"));
}

TEST_F(SummaryRun, SecondSummaryWhileOneRunsIsRefused)
{
    write(QStringLiteral("alMarch25.csv"), almanacText(QStringLiteral("Midnight"), marchDays()));
    write(QStringLiteral("OTLSummary.txt"), "earlier report");
    // While busy, the run returns Busy, leaves the old report as it is and keeps busy set. Once
    // busy is cleared, the next run completes and clears it again.
    s.busy = true;
    EXPECT_EQ(analyse(QStringLiteral("alMarch25.csv")), SummaryResult::Busy);
    EXPECT_EQ(read(QStringLiteral("OTLSummary.txt")), QByteArray("earlier report"));
    EXPECT_TRUE(s.busy);
    s.busy = false;
    EXPECT_EQ(analyse(QStringLiteral("alMarch25.csv")), SummaryResult::Done);
    EXPECT_FALSE(s.busy);
}

}  // namespace

namespace {

// Which date an extreme is reported on: the record's own, or the day before
// for the hours after the changeover.
TEST_F(SummaryRun, ExtremeDatingAroundTheChangeoverHour)
{
    // The first three columns after the day say on which date each mode reports a maximum taken at
    // that time on the record's date.
    struct Case {
        const char* time;
        const char* day;
        const char* midnight;
        const char* nine;
        const char* ten;
    } cases[] = {
        {"00:00", "12", "12 March", "12 March", "12 March"},
        {"08:59", "12", "12 March", "12 March", "12 March"},
        {"09:00", "12", "12 March", "12 March", "12 March"},
        {"09:01", "12", "12 March", "11 March", "12 March"},
        {"09:59", "12", "12 March", "11 March", "12 March"},
        {"10:00", "12", "12 March", "11 March", "12 March"},
        {"10:01", "12", "12 March", "11 March", "11 March"},
        {"14:35", "12", "12 March", "11 March", "11 March"},
        {"23:59", "12", "12 March", "11 March", "11 March"},
        {"14:35", "1", "01 March", "29 February", "29 February"},  // the archive's year, 2024, is a leap year
    };
    for (const Case& c : cases) {
        for (const auto& [word, want] : {std::pair{"Midnight", c.midnight}, std::pair{"9.00am", c.nine},
                                         std::pair{"10.00am", c.ten}}) {
            // The maximum is set to +30 so it stands above every other value in the one-record
            // almanac.
            Day d = dryDay(QString::fromLatin1(c.day).toInt(), QStringLiteral("+30"));
            d.maxtt = QString::fromLatin1(c.time);
            write(QStringLiteral("alMarch24.csv"), almanacText(QString::fromLatin1(word), {d}));
            ASSERT_EQ(analyse(QStringLiteral("alMarch24.csv")), SummaryResult::Done);
            const QString when = QString::fromLatin1(c.time) + QStringLiteral(":00 on ") + QString::fromLatin1(want);
            EXPECT_EQ(s.almmaxtemp, QStringLiteral("Maximum temperature: +30 \u00B0C at ") + when) << word << " " << c.time;
        }
    }
}

}  // namespace

#include "records/Almanac.h"

namespace {

// An almanac as the changeover writes it, in imperial units, summarised in
// the same units.
TEST_F(SummaryRun, AlmanacAsTheChangeoverWritesIt)
{
    // Imperial units: Fahrenheit temperatures and the given factors for wind, pressure and rain.
    units.temp = TempUnit::F;
    units.tunit = QStringLiteral(" \u00B0F");
    units.wunit = QStringLiteral("MPH");
    units.wcorr = 2.23693;
    units.bunit = QStringLiteral("In.Hg");
    units.bcorr = 0.029528750668088;
    units.runit = QStringLiteral("In.");
    units.rcorr = 0.0393700787401575;
    setMode(QStringLiteral("9.00am"));

    records::ExtremesRecord wet;
    wet.maxtemp = 10, wet.maxtemptime = QStringLiteral("14:10");
    wet.mintemp = -3, wet.mintemptime = QStringLiteral("06:00");
    wet.maxhum = 90, wet.maxhumtime = QStringLiteral("05:00");
    wet.minhum = 40, wet.minhumtime = QStringLiteral("15:00");
    wet.maxdew = 5, wet.maxdewtime = QStringLiteral("13:00");
    wet.mindew = -4, wet.mindewtime = QStringLiteral("06:30");
    wet.maxintemp = 21, wet.maxintemptime = QStringLiteral("19:00");
    wet.minintemp = 17, wet.minintemptime = QStringLiteral("07:00");
    wet.minwc = -6, wet.minwctime = QStringLiteral("06:10");
    wet.maxrain = 2.54, wet.maxraintime = QStringLiteral("03:15");
    wet.maxbar = 1013.25, wet.maxbartime = QStringLiteral("10:00");
    wet.minbar = 1000, wet.minbartime = QStringLiteral("23:00");
    wet.maxwind = 10, wet.maxwindtime = QStringLiteral("15:20"), wet.maxwindir = QStringLiteral("270\u00B0");
    wet.raintoday = 2.54;
    records::ExtremesRecord dry = wet;
    // The dry day differs from the wet one in its temperature, rain, rain rate and gust. Equal
    // values, such as the pressures, go to the later record.
    dry.maxtemp = 8, dry.raintoday = 0, dry.maxrain = 0, dry.maxwind = 4;

    // The almanac is written by the changeover's own writers in 9.00am mode, so the test checks
    // what the summary reads from that format.
    QByteArray text = records::almanacHeader(records::ChangeoverTime::NineAm);
    text += records::almanacLine(QDate(2026, 1, 5), records::almanacValueFields(wet, units), 0, 0.1).toLatin1() + "\r\n";
    text += records::almanacLine(QDate(2026, 1, 6), records::almanacValueFields(dry, units), 1, 0.1).toLatin1() + "\r\n";
    write(QStringLiteral("alJanuary26.csv"), text);

    ASSERT_EQ(analyse(QStringLiteral("alJanuary26.csv")), SummaryResult::Done);
    EXPECT_EQ(s.ValidEntries, 2);
    // 10 °C is 50 °F. 14:10 is after 9.00, so the wet record of 5 January reports it on 04
    // January.
    EXPECT_EQ(s.almmaxtemp, QStringLiteral("Maximum temperature: +50 \u00B0F at 14:10:00 on 04 January"));
    // -3 °C is 26.6 °F. Both records hold it at 06:00, and the later record, 6 January, is the one
    // reported. 06:00 is before the changeover, so the record's own date is kept.
    EXPECT_EQ(s.almmintemp, QStringLiteral("Minimum temperature: +26.6 \u00B0F at 06:00:00 on 06 January"));
    EXPECT_EQ(s.almmaxhi, QStringLiteral("There are no valid heat index entries in the almanac"));
    // 1013.25 × 0.029528750668088 gives 29.92 In.Hg. The tie is again won by the 6 January record,
    // and 10:00 moves it back to 05 January.
    EXPECT_EQ(s.almmaxbar, QStringLiteral("Maximum barometric pressure: 29.92 In.Hg at 10:00:00 on 05 January"));
    // 10 × 2.23693 gives 22.4 MPH.
    EXPECT_EQ(s.almmaxwind, QStringLiteral("Maximum wind gust: 22.4 MPH from 270\u00B0 at 15:20:00 on 04 January"));
    // 2.54 × 0.0393700787401575 gives 0.1 In./hour. 03:15 keeps the record's own date, 05 January.
    EXPECT_EQ(s.almmaxrain, QStringLiteral("Maximum peak rainfall rate: 0.1 In./hour at 03:15:00 on 05 January"));
    EXPECT_EQ(s.dayswrain, QStringLiteral("4th January/5th January - (0.1 In.)\r\n"));
    EXPECT_EQ(s.almmtotrain, QStringLiteral("Total rainfall for January: 0.1 In."));
    // (22.4 + 8.9) / 2 = 15.65, an exact half: to the even neighbour.
    EXPECT_EQ(s.almmavmaxwind, QStringLiteral("Average of daily peak wind gusts: 15.6 MPH"));
}

}  // namespace
