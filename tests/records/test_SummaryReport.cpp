// The monthly report OTLSummary.txt from fixture almanacs: the whole text in
// each changeover mode, then the run's rules one at a time.
#include "records/SummaryFixture.h"

#include "records/SummaryState.h"

#include <QFile>

using summary::SummaryResult;

namespace {

// The report of marchDays(); %DATES% and the mode's own lines differ.
QString marchReport(const QString& firstDay, const QStringList& extremes, const QString& hours,
                    const QStringList& rainDays)
{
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
    return t.arg(firstDay, extremes[0], extremes[1], extremes[2], extremes[3], extremes[4], extremes[5], hours,
                 rainDays.join(QLatin1Char('\n')) + QLatin1Char('\n'))
        .arg(extremes[6]);
}

struct ModeCase {
    const char* word;
    QString firstDay;
    QStringList extremes;  // max temp, min humidity, max dew, min pressure, gust, max indoor, rain rate
    QString hours;
    QStringList rainDays;
};

class SummaryGolden : public SummaryTest, public ::testing::WithParamInterface<int> {};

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
    setMode(QString::fromLatin1(m.word));
    write(QStringLiteral("alMarch25.csv"), almanacText(QString::fromLatin1(m.word), marchDays()));

    EXPECT_EQ(analyse(QStringLiteral("alMarch25.csv")), SummaryResult::Done);

    const QByteArray report = read(QStringLiteral("OTLSummary.txt"));
    EXPECT_EQ(QString::fromLatin1(report), QString::fromLatin1(crlf(marchReport(m.firstDay, m.extremes, m.hours, m.rainDays))));
    EXPECT_TRUE(report.contains("\xB0" "C")) << "the degree sign is one byte";
    EXPECT_FALSE(report.contains("\n\n")) << "every line ends with CR LF";
    EXPECT_TRUE(host.notices.isEmpty());
    EXPECT_EQ(host.monthRain, QStringList{QStringLiteral("17.7 mm|5")});
}

// The file's own marker line dates the month, whatever the settings say now.
TEST_P(SummaryGolden, FilesMarkerWinsOverTheSettings)
{
    const ModeCase& m = kModes[GetParam()];
    for (const char* settings : {"Midnight", "9.00am", "10.00am"}) {
        setMode(QString::fromLatin1(settings));
        write(QStringLiteral("alMarch25.csv"), almanacText(QString::fromLatin1(m.word), marchDays()));
        EXPECT_EQ(analyse(QStringLiteral("alMarch25.csv")), SummaryResult::Done);
        EXPECT_EQ(QString::fromLatin1(read(QStringLiteral("OTLSummary.txt"))),
                  QString::fromLatin1(crlf(marchReport(m.firstDay, m.extremes, m.hours, m.rainDays))))
            << "file " << m.word << ", settings " << settings;
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, SummaryGolden, ::testing::Values(0, 1, 2),
                         [](const auto& info) { return std::string(info.param == 0 ? "Midnight" : info.param == 1 ? "NineAm" : "TenAm"); });

}  // namespace
