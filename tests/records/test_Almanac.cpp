/*
 * Tests records::almanac, the changeover step that appends a day's extremes to osextreme.log in
 * the program folder, rolls full months into archive files and keeps the rain count. The Almanac
 * fixture sets the reading time and computer date on the shared FileWork context, then calls
 * almanac with the test's rain accounting, state and hooks; each hook call is recorded as a text
 * line. Tests read back the file, the log lines and balloons gathered by RecordsTest, and the hook
 * order.
 */
#include "records/Almanac.h"

#include "RecordsFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include "platform/Files.h"
#include <gtest/gtest.h>

namespace {

using records::ChangeoverTime;
using recordstest::at;
using recordstest::imperialUnits;
using recordstest::metricUnits;

// Values chosen to show each written form: a negative minimum, a zero indoor minimum written "+0",
// a two-decimal wind chill, a heat index of -999 with an empty time (written "00:00"), and a wind
// direction with a degree sign (written "270").
records::ExtremesRecord sampleDay()
{
    records::ExtremesRecord e;
    e.maxtemp = 23.4, e.maxtemptime = "14:35";
    e.mintemp = -3, e.mintemptime = "06:10";
    e.maxhum = 87, e.maxhumtime = "05:00";
    e.minhum = 41, e.minhumtime = "15:20";
    e.maxdew = 11.1, e.maxdewtime = "16:00";
    e.mindew = -4.5, e.mindewtime = "06:00";
    e.maxintemp = 21, e.maxintemptime = "20:00";
    e.minintemp = 0, e.minintemptime = "07:00";
    e.minwc = -7.25, e.minwctime = "07:12";
    e.maxhi = -999, e.maxhitime = "";
    e.maxrain = 2.4, e.maxraintime = "15:20";
    e.maxbar = 1021.3, e.maxbartime = "09:10";
    e.minbar = 1009.87, e.minbartime = "18:40";
    e.maxwind = 12.5, e.maxwindtime = "13:02", e.maxwindir = QStringLiteral("270\u00B0");
    e.raintoday = 0.54;
    return e;
}

class Almanac : public RecordsTest {
protected:
    void SetUp() override
    {
        RecordsTest::SetUp();
        hooks.SaveExtremes = [this] { calls << "SaveExtremes"; };
        // Recording alarchiving at the moment of the call shows the archiving flag's value when
        // the report runs, not only after the changeover.
        hooks.AutoGenreport = [this] { calls << QStringLiteral("AutoGenreport archiving=%1").arg(state.alarchiving); };
        hooks.showRain = [this](const QString& dsr, const QString& amt) { calls << "DSR " + dsr + " / " + amt; };
    }

    // The computer date follows the reading's date, so both agree unless a test changes ctx
    // afterwards; the defaults are metric units, 9am mode and an alRoll of 5.
    void changeover(const QDateTime& reading, const records::ExtremesRecord& e, const UnitState& u = metricUnits(),
                    ChangeoverTime mode = ChangeoverTime::NineAm, int alRoll = 5)
    {
        ctx.dtvar = reading;
        ctx.computerDate = reading.date();
        records::almanac(e, u, mode, alRoll, rain, state, ctx, hooks);
    }

    QStringList records_() const
    {
        // Only lines that start with a digit count as records; the header and blank lines are
        // dropped.
        QStringList out;
        for (const QString& l : lines("osextreme.log"))
            if (!l.isEmpty() && l[0].isDigit())
                out << l;
        return out;
    }

    // Counts with the library's own function on the raw bytes, unlike records_, which filters
    // lines here.
    int countRecords() const { return records::countAlmanacRecords(read("osextreme.log")); }

    RainAccounting rain;
    records::AlmanacState state;
    records::AlmanacHooks hooks;
    QStringList calls;
};

TEST_F(Almanac, FirstChangeoverWritesTheHeaderAndTheRecord)
{
    // A wet day of 0.54 mm resets DaySinceRain from 4 to 0, and LastRain takes the day's total.
    rain.DaySinceRain = 4;
    changeover(at(2026, 3, 5, 8, 59, 55), sampleDay());
    const QStringList l = lines("osextreme.log");
    // 9 lines: the 8-line header plus the single record.
    ASSERT_EQ(l.size(), 9);
    EXPECT_EQ(l[0], "This is the Ostrel raw almanac file of daily extremes.");
    EXPECT_EQ(l[2], "This file used 9.00am changeover times");
    EXPECT_TRUE(l[6].startsWith("DATE,MONTH,MAX TEMPERATURE,"));
    EXPECT_EQ(l[6].split(',').size(), 34);
    // Column 19 keeps its leading space, as the header text has it.
    EXPECT_EQ(l[6].split(',')[19], " MIN WIND CHILL TIME");
    EXPECT_TRUE(l[7].isEmpty());
    EXPECT_EQ(l[8], "5,March,+23.4,14:35,-3,06:10,87,05:00,41,15:20,+11.1,16:00,-4.5,06:00,+21,20:00,+0,07:00,"
                    "-7.25,07:12,-999,00:00,2.4,15:20,1021.3,09:10,1009.87,18:40,12.5,13:02,270,0.54,0,0.54");
    EXPECT_EQ(state.cotime, "9.00am");
    EXPECT_DOUBLE_EQ(rain.DaySinceRain, 0);
    EXPECT_FLOAT_EQ(float(rain.LastRain), 0.54f);
    // The hook order: the rain display first, then the save, then the report.
    EXPECT_EQ(calls, (QStringList{"DSR 0 / 0.54 mm", "SaveExtremes", "AutoGenreport archiving=0"}));
    EXPECT_FALSE(QFile::exists(file("osextreme.bak")));  // nothing to copy the first time
}

TEST_F(Almanac, ImperialFieldsAndADryDay)
{
    auto e = sampleDay();
    e.maxtemp = -3.0;
    e.mintemp = -20;
    e.maxdew = 0;
    e.maxhi = 31.2, e.maxhitime = "15:10";
    e.maxwind = 0.05;   // 0.1 MPH
    e.raintoday = 0.1;  // 0.00 in.: a dry day
    // The 30 value fields run from the maximum temperature to the day's rain, without date, month,
    // days since rain or last rain; so f[26] is the gust and f[29] the rain.
    const QStringList f = records::almanacValueFields(e, imperialUnits());
    ASSERT_EQ(f.size(), 30);
    // In °F: -3 × 9/5 + 32 = 26.6, -20 gives -4, 0 gives 32, and the heat index 31.2 gives 88.16,
    // written 88.2.
    EXPECT_EQ(f[0], "+26.6");   // -3 °C: the sign follows the °F value
    EXPECT_EQ(f[2], "-4");      // -20 °C
    EXPECT_EQ(f[8], "+32");     // 0 °C
    EXPECT_EQ(f[18], "+88.2");  // the heat index
    EXPECT_EQ(f[19], "15:10");
    // 2.4 mm × 0.03937 = 0.094 in, written with two decimals; 1021.3 hPa × 0.02953 = 30.158,
    // written 30.16.
    EXPECT_EQ(f[20], "0.09");   // 2.4 mm/hour
    EXPECT_EQ(f[22], "30.16");  // 1021.3 hPa
    EXPECT_EQ(f[26], "0");      // a gust below 0.2 after the conversion
    EXPECT_EQ(f[29], "0");

    e.raintoday = 0.54;
    // 0.54 mm × 0.03937 = 0.021 in, written "0.02"; 0.1 mm gave 0.004, which rounds to zero and
    // counts as dry.
    EXPECT_EQ(records::almanacValueFields(e, imperialUnits())[29], "0.02");
    e.maxwind = 0.1;
    // The float -5.1 widened to double is not exactly -5.1, yet the field reads "-5.1", so the
    // field is rounded to one place rather than written with the float's extra digits.
    e.mindew = double(-5.1f);  // a single-precision dew point
    EXPECT_EQ(records::almanacValueFields(e, metricUnits())[10], "-5.1");
    // 0.1 m/s stays below 0.2 and is written "0"; in MPH it becomes 0.22, written "0.2".
    EXPECT_EQ(records::almanacValueFields(e, metricUnits())[26], "0");
    EXPECT_EQ(records::almanacValueFields(e, imperialUnits())[26], "0.2");

    rain.DaySinceRain = 3;
    rain.LastRain = 0.25f;
    e.raintoday = 0.1;
    // A dry day: DaySinceRain goes from 3 to 4, LastRain keeps 0.25, and the DSR hook receives an
    // empty amount.
    changeover(at(2026, 3, 5, 9, 0, 7), e, imperialUnits());
    EXPECT_DOUBLE_EQ(rain.DaySinceRain, 4);
    EXPECT_FLOAT_EQ(float(rain.LastRain), 0.25f);
    EXPECT_TRUE(records_()[0].endsWith(",0,4,0.25"));
    EXPECT_EQ(calls[0], "DSR 4 / ");
}

TEST_F(Almanac, StartValuesAndDates)
{
    records::ExtremesRecord none;  // no reading all day
    none.raintoday = 0;
    // Midnight mode, the window missed, the changeover at 00:00:07 on 1 February.
    changeover(at(2026, 2, 1, 0, 0, 7), none, metricUnits(), ChangeoverTime::Midnight);
    // At 00:00:07 the day that ended is 31 January, the month's last day, so the almanac is
    // archived under that month at once.
    const QStringList l = lines("alJanuary26.csv");  // 1 Feb + 5 min: rolled straight away
    ASSERT_EQ(l.size(), 9);
    EXPECT_EQ(l[2], "This file used Midnight changeover times");
    EXPECT_TRUE(l[8].startsWith("31,January,-999,,+999,,-999,,999,,-999,,+999,,-999,,+999,,+999,,-999,00:00,-999,,"
                                "-999,,9999,,0,,,0,1,"))
        << l[8].toStdString();

    // A start-up catch-up gives its own date, once.
    state.corralDate = QDate(2026, 3, 4);
    changeover(at(2026, 3, 5, 7, 0, 0), sampleDay(), metricUnits(), ChangeoverTime::Midnight);
    changeover(at(2026, 3, 5, 23, 59, 55), sampleDay(), metricUnits(), ChangeoverTime::Midnight);
    const QStringList r = records_();
    ASSERT_EQ(r.size(), 2);
    EXPECT_TRUE(r[0].startsWith("4,March,"));
    EXPECT_TRUE(r[1].startsWith("5,March,"));
    EXPECT_FALSE(state.corralDate.isValid());
    // The backup holds the almanac as it was before the second record: 8 header lines plus one
    // record, 9 line ends.
    EXPECT_EQ(read("osextreme.bak").count('\n'), 9);  // the almanac before the second record
}

// Which almanac ends with the day a late close of 4 March records.
TEST_F(Almanac, TheLastRecordDecidesWhetherADayClosedLateIsThere)
{
    const QByteArray header = records::almanacHeader(ChangeoverTime::NineAm);
    struct Case {
        const char* name;
        QByteArray tail;  // after the header
        bool there;
    };
    const Case cases[] = {
        {"no record", "", false},
        {"that day", "3,March,+1\r\n4,March,+2\r\n", true},
        {"that day, blank lines after", "4,March,+2\r\n\r\n  \r\n", true},
        {"that day, leading blank, no line end", " 4,march,+2", true},
        {"an earlier day last", "4,March,+2\r\n3,March,+1\r\n", false},
        {"the 14th", "14,March,+2\r\n", false},
        {"another month", "4,April,+2\r\n", false},
        // Written before a change of the desktop's language.
        {"that day, in French", "4,mars,+2\r\n", true},
        {"that day, in Russian's Windows-1251", "4,\xEC\xE0\xF0\xF2\xE0,+2\r\n", true},
        {"that day, a month no language has", "4,Marsch,+2\r\n", false},
    };
    // Each case rewrites the almanac, sets a late close of 4 March and changes over at 9:30 on 5
    // March; only the last record counts, by day number and month name, ignoring case, leading
    // spaces and trailing blank lines, and month names of other languages are accepted.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The header comes from almanacHeader, so only the tail differs between cases.
        write("osextreme.log", header + c.tail);
        const int before = countRecords();
        logLines.clear();
        state.corralDate = QDate(2026, 3, 4);
        changeover(at(2026, 3, 5, 9, 30, 0), sampleDay());
        EXPECT_EQ(countRecords(), c.there ? before : before + 1);
        EXPECT_EQ(logLines.filter(" The day of 4 March is the almanac's last record already").size(), c.there ? 1 : 0);
    }
    // The month that cannot be read is told.
    write("osextreme.log", header + "4,Marsch,+2\r\n");
    logLines.clear();
    state.corralDate = QDate(2026, 3, 4);
    changeover(at(2026, 3, 5, 9, 30, 0), sampleDay());
    EXPECT_EQ(logLines.filter(" The almanac's last record (osextreme.log) is of a month whose name cannot be read "
                              "(\"Marsch\"): the day of 4 March is added").size(),
              1)
        << logLines.join('\n').toStdString();
}

// A day closed late that the almanac ends with already (a run killed after
// its record went in, a folder restored from a backup) is not added again,
// nor is its rain counted again; one line says so. Only late closes look.
TEST_F(Almanac, ADayClosedLateIsNotRecordedTwice)
{
    struct Case {
        const char* name;
        QDate corral;     // the late close's day (invalid: a changeover on time)
        QDateTime reading;
        int records;      // after the second changeover
    };
    const Case cases[] = {
        {"late close of the day recorded", QDate(2026, 3, 4), at(2026, 3, 6, 12, 0, 0), 1},
        {"late close of the next day", QDate(2026, 3, 5), at(2026, 3, 6, 12, 0, 0), 2},
        {"a changeover on time", QDate(), at(2026, 3, 5, 8, 59, 55), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with no almanac and fresh rain accounting, so the first changeover
        // always writes one record of 4 March.
        QFile::remove(file("osextreme.log"));
        rain = {};
        rain.DaySinceRain = 3;
        state.corralDate = QDate(2026, 3, 4);
        changeover(at(2026, 3, 5, 7, 0, 0), sampleDay());
        ASSERT_EQ(records_().size(), 1);
        const QByteArray first = read("osextreme.log");
        const RainAccounting rainAfter = rain;
        logLines.clear();
        calls.clear();

        state.corralDate = c.corral;
        if (!c.corral.isValid())
            write("osextreme.log", QByteArray(first).replace("4,March,", "5,March,"));
        changeover(c.reading, sampleDay());
        EXPECT_EQ(records_().size(), c.records);
        EXPECT_FALSE(state.corralDate.isValid());
        const QStringList already = logLines.filter(" is the almanac's last record already (osextreme.log)");
        if (c.records == 1) {
            // The file is byte for byte unchanged, the rain counts are as before, and of the hooks
            // only the report runs.
            EXPECT_EQ(read("osextreme.log"), first);
            ASSERT_EQ(logLines.size(), 1);
            EXPECT_EQ(already.size(), 1);
            EXPECT_TRUE(already[0].contains(" The day of 4 March is the almanac's last record already"));
            EXPECT_DOUBLE_EQ(rain.DaySinceRain, rainAfter.DaySinceRain);
            EXPECT_FLOAT_EQ(float(rain.LastRain), float(rainAfter.LastRain));
            EXPECT_EQ(calls, QStringList{"AutoGenreport archiving=0"});
        } else {
            EXPECT_TRUE(already.isEmpty());
            EXPECT_EQ(calls.size(), 3);
        }
    }
}

// The roll-over dates of both settings in the three modes, around month ends
// and leap years.
TEST_F(Almanac, RollOverDates)
{
    struct Case {
        ChangeoverTime mode;
        int alRoll;
        QDateTime changeover;
        const char* archive;  // nullptr: no roll-over
    };
    const Case cases[] = {
        {ChangeoverTime::NineAm, 5, at(2026, 3, 1, 8, 59, 55), "alFebruary26.csv"},
        {ChangeoverTime::NineAm, 5, at(2026, 3, 1, 9, 0, 7), "alFebruary26.csv"},  // catch-up minute
        {ChangeoverTime::NineAm, 5, at(2026, 2, 28, 8, 59, 55), nullptr},
        {ChangeoverTime::NineAm, 1445, at(2026, 2, 28, 8, 59, 55), "alFebruary26.csv"},
        {ChangeoverTime::NineAm, 1445, at(2028, 2, 28, 8, 59, 55), nullptr},  // leap year: 29 Feb to come
        {ChangeoverTime::NineAm, 1445, at(2028, 2, 29, 8, 59, 55), "alFebruary28.csv"},
        {ChangeoverTime::NineAm, 5, at(2028, 3, 1, 8, 59, 55), "alFebruary28.csv"},
        {ChangeoverTime::TenAm, 5, at(2026, 4, 1, 9, 59, 52), "alMarch26.csv"},
        {ChangeoverTime::TenAm, 1445, at(2026, 4, 30, 9, 59, 52), "alApril26.csv"},
        {ChangeoverTime::Midnight, 5, at(2026, 1, 31, 23, 59, 55), "alJanuary26.csv"},
        {ChangeoverTime::Midnight, 5, at(2026, 2, 1, 0, 0, 7), "alJanuary26.csv"},
        {ChangeoverTime::Midnight, 5, at(2028, 2, 28, 23, 59, 55), nullptr},
        {ChangeoverTime::Midnight, 5, at(2028, 2, 29, 23, 59, 55), "alFebruary28.csv"},
        {ChangeoverTime::Midnight, 1445, at(2026, 1, 30, 23, 59, 55), "alJanuary26.csv"},
        {ChangeoverTime::Midnight, 5, at(2026, 12, 31, 23, 59, 55), "alDecember26.csv"},
        {ChangeoverTime::NineAm, 5, at(2027, 1, 1, 8, 59, 55), "alDecember26.csv"},  // the year of yesterday
    };
    for (const Case& c : cases) {
        // Each case starts from an empty folder and fresh state, so one case's almanac or flags
        // cannot affect the next.
        QDir(home->path()).removeRecursively();
        QDir().mkpath(home->path());
        logLines.clear();
        state = {};
        changeover(c.changeover, sampleDay(), metricUnits(), c.mode, c.alRoll);
        // With an alRoll of 1445 a month rolls a day earlier than with 5: 28 February 2026 rolls
        // under 1445 but not under 5, and in leap year 2028 only 29 February rolls. The archive
        // takes the month and two-digit year of the day recorded, so 9am on 1 January 2027 gives
        // alDecember26.csv.
        const QString when = c.changeover.toString(Qt::ISODate) + " roll " + QString::number(c.alRoll);
        if (c.archive) {
            EXPECT_TRUE(QFile::exists(file(c.archive))) << when.toStdString() << " " << c.archive;
            EXPECT_FALSE(QFile::exists(file("osextreme.log"))) << when.toStdString();
            EXPECT_EQ(logLines.size(), 1) << when.toStdString();
            EXPECT_TRUE(logLines.value(0).endsWith(" Almanac successfully archived and rolled over"));
        } else {
            EXPECT_TRUE(QFile::exists(file("osextreme.log"))) << when.toStdString();
            EXPECT_TRUE(logLines.isEmpty()) << when.toStdString();
        }
        EXPECT_FALSE(state.alarchiving);
    }
}

TEST_F(Almanac, AnExistingArchiveIsNeverReplaced)
{
    // An archive of that name already exists, so the new one takes a "-2" suffix and a second log
    // line names it; state.archive keeps the month and year used.
    write("alFebruary26.csv", "the user's own archive\r\n");
    changeover(at(2026, 3, 1, 8, 59, 55), sampleDay());
    EXPECT_EQ(read("alFebruary26.csv"), "the user's own archive\r\n");
    EXPECT_EQ(lines("alFebruary26-2.csv").size(), 9);
    EXPECT_FALSE(QFile::exists(file("osextreme.log")));
    ASSERT_EQ(logLines.size(), 2);
    EXPECT_TRUE(logLines[1].endsWith(" Almanac archive alFebruary26.csv already exists: this almanac was archived as "
                                      "alFebruary26-2.csv"));
    EXPECT_FALSE(state.alarchiving);
    EXPECT_EQ(state.archive.fnmonth, "February");
    EXPECT_EQ(state.archive.ttyear, "26");
}

TEST_F(Almanac, MoreRecordsThanDaysArchivesWithAWarning)
{
    QByteArray almanac = records::almanacHeader(ChangeoverTime::NineAm);
    // d % 28 + 1 gives day numbers 2 to 28 and then 1 to 6: 33 January records.
    for (int d = 1; d <= 33; ++d)
        almanac += QByteArray::number(d % 28 + 1) + ",January,+1\r\n";
    write("osextreme.log", almanac);
    // With 34 records on 2 February, more than the day of the month, the almanac is still archived
    // under January, with a balloon and a log line of three CR LF parts.
    changeover(at(2026, 2, 2, 8, 59, 55), sampleDay());  // 34 records on the 2nd
    EXPECT_EQ(state.ValidEntries, 34);
    EXPECT_TRUE(QFile::exists(file("alJanuary26.csv")));
    ASSERT_EQ(balloons.size(), 1);
    EXPECT_TRUE(balloons[0].startsWith("Almanac Archiving Error: Your almanac has been archived"));
    ASSERT_EQ(logLines.size(), 1);
    EXPECT_EQ(logLines[0].split("\r\n").size(), 3);

    // Not more records than the day of the month: only the count.
    balloons.clear();
    logLines.clear();
    // The fresh almanac of 3 February holds one record, which is within the day of the month, so
    // it stays in place with no warning.
    changeover(at(2026, 2, 3, 8, 59, 55), sampleDay());
    EXPECT_EQ(state.ValidEntries, 1);
    EXPECT_TRUE(balloons.isEmpty());
    EXPECT_TRUE(QFile::exists(file("osextreme.log")));
}

TEST_F(Almanac, LocalCopyAndItsErrors)
{
    QTemporaryDir local;
    ctx.LocalSave = true;
    // The surrounding spaces are trimmed: the copy lands in the temporary folder with the same
    // bytes as the program folder's almanac.
    ctx.LocalPath = "  " + local.path() + " ";
    changeover(at(2026, 3, 5, 8, 59, 55), sampleDay());
    EXPECT_EQ(platform::readFile(local.filePath("osextreme.log")), read("osextreme.log"));
    EXPECT_TRUE(balloons.isEmpty());

    // Roll-over: the local copy takes the archive name too.
    changeover(at(2026, 4, 1, 8, 59, 55), sampleDay());
    EXPECT_TRUE(QFile::exists(local.filePath("alMarch26.csv")));
    EXPECT_FALSE(QFile::exists(local.filePath("osextreme.log")));

    // A missing or relative folder: the notice and the log line, and the almanac goes on.
    for (const QString& bad : {local.path() + "/gone", QStringLiteral("relative/folder")}) {
        balloons.clear();
        logLines.clear();
        calls.clear();
        ctx.LocalPath = bad;
        // A missing or relative folder gives one balloon with no restore and one log line starting
        // with the date text, the report hook still runs, and the missing folder is not created.
        changeover(at(2026, 4, 5, 8, 59, 55), sampleDay());
        ASSERT_EQ(balloons.size(), 1) << bad.toStdString();
        EXPECT_TRUE(balloons[0].startsWith("Local Save Error: Local save error in almanac routine writing to file: "));
        EXPECT_FALSE(restores.last());
        ASSERT_EQ(logLines.size(), 1);
        EXPECT_TRUE(logLines[0].startsWith(ctx.dtstring + " Local save error in almanac routine writing to file: "));
        EXPECT_TRUE(calls.contains("AutoGenreport archiving=0"));
        EXPECT_FALSE(QFileInfo::exists(local.path() + "/gone"));
    }
}

TEST_F(Almanac, AnIncompleteLastLineIsEndedBeforeTheNextRecord)
{
    // The almanac ends in a partial record with no line end; the next record must start on a new
    // line, the partial one is kept as it is, and one log line is written.
    write("osextreme.log", records::almanacHeader(ChangeoverTime::NineAm) + "4,March,+12.5,14");
    changeover(at(2026, 3, 5, 8, 59, 55), sampleDay());
    const QStringList l = lines("osextreme.log");
    ASSERT_EQ(l.size(), 10);
    EXPECT_EQ(l[8], "4,March,+12.5,14");
    EXPECT_TRUE(l[9].startsWith("5,March,+23.4,"));
    EXPECT_EQ(logLines.size(), 1);
}

}  // namespace
