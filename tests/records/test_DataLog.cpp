/*
 * Tests the data log ostrel.dat: its golden header, units line and record text in metric and
 * imperial units, and the minute count that decides when a record is due. It also covers appending
 * to the program folder and to an optional local save folder, and the month-end roll-over into an
 * archive named log, the month name and the two-digit year, such as logJanuary26.csv. record()
 * sets the station time and computer date and writes "rec d hh:mm", so a log or archive can be
 * checked by which calls' records it holds. A new log starts with seven header lines, so records
 * begin at index 7, as the line counts and mid(7) assume. Further cases cover leap years, the new
 * year, an archive that already exists and a change of the desktop language.
 */
#include "records/DataLog.h"

#include "RecordsFixture.h"
#include "support/LocaleScope.h"
#include "support/StationClockAt.h"
#include "platform/Files.h"
#include "records/ArchiveNames.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using recordstest::at;
using recordstest::imperialUnits;
using recordstest::metricUnits;

// A decoded reading: the station clock supplies the date and time fields, and the current
// conditions supply the rest.
struct Reading {
    StationClock clock;
    CurrentConditions cc;
};

const fmt::MonthNames& months()
{
    // Index 0 is empty so that a month number from 1 to 12 indexes its name directly.
    static const fmt::MonthNames names = {{}, "January", "February", "March", "April", "May", "June", "July",
                                          "August", "September", "October", "November", "December"};
    return names;
}

// A reading as the decoders leave it, taken in the units given.
Reading reading(const UnitState& u)
{
    Reading r;
    // Day 5 of month 3 at 14:35:07, which the record line shows as 5,March,14:35.
    testclock::sent(r.clock, "14:35:07", 5, 3);
    CurrentConditions& c = r.cc;
    c.outdoorTemp.set(23.4, u);
    c.outdoorHum.set(65, u);
    c.outdoorHum.digits = {0x65, 2};
    c.dewPoint.set(16.4, u);
    c.chill.set(23.4, u);
    // Written as n.a. in the metric line.
    c.heatIndex.show(qty::State::NotAvailable);
    c.averageWind.set(3.6, u);
    c.averageDirection.set(270, u);
    c.gust.set(5.4, u);
    c.gust.peak = 5.4;
    c.gustDirection.set(280, u);
    c.gustDirection.digits = {0x280, 3};
    c.pressure.set(1013.2, u);
    c.pressureTrend.set(2, u);
    c.rainRate.set(0, u);
    c.rainCounter.set(123.45, u);
    c.indoorTemp.set(21.5, u);
    c.indoorHum.set(45, u);
    c.indoorHum.digits = {0x45, 2};
    return r;
}

Reading metricReading()
{
    return reading(metricUnits());
}

// Adds cases the metric reading lacks: a wind chill error, a heat index given in Fahrenheit, calm
// average wind, a rain rate of 1 and a negative indoor temperature.
Reading imperialReading()
{
    const UnitState u = imperialUnits();
    Reading r = reading(u);
    CurrentConditions& c = r.cc;
    c.chill.error = true;
    c.heatIndex.set(24.0, u);
    c.heatIndex.fahrenheit = 75.2;
    c.averageWind.set(0.05, u, qty::State::Calm);
    c.gust.peak = 12.1;
    c.rainRate.set(1, u);
    c.indoorTemp.set(-18, u);
    return r;
}

class DataLog : public RecordsTest {
protected:
    // Writes "rec d hh:mm" with the shared state, so a line in a file tells which call wrote it;
    // the interval defaults to 15 minutes.
    records::WrtLogResult record(const QDateTime& t, const UnitState& u = metricUnits(), const QString& LogMin = "15")
    {
        ctx.dtvar = t;
        ctx.computerDate = t.date();
        return records::WrtLog(QStringLiteral("rec ") + t.toString("d hh:mm"), u, LogMin, state, ctx);
    }

    records::DataLogState state;
};

TEST_F(DataLog, GoldenLinesInTwoUnitSets)
{
    // Split into lines, the header is seven lines: the title, two empty lines, the column names,
    // an empty line, the units line and an empty line.
    EXPECT_EQ(records::dataLogHeader(metricUnits()),
              QByteArray("This is the Ostrel Log\r\n\r\n\r\n"
                         "DATE,MONTH,TIME,TEMPERATURE,HUMIDITY,DEWPOINT,WINDCHILL,HEAT INDEX,WIND SPEED,WIND DIRECTION,"
                         "GUST SPEED,GUST DIRECTION,BAROMETER,TREND,RAIN RATE,RAIN TOTAL,INDOOR TEMPERATURE,INDOOR HUMIDITY"
                         "\r\n\r\n"
                         ",,, \xB0""C,%, \xB0""C, \xB0""C, \xB0""C,m/S,\xB0,m/S,\xB0,hPa,,mm /hour,mm, \xB0""C,%\r\n\r\n"));
    EXPECT_EQ(records::dataLogUnitsLine(imperialUnits()).toLatin1(),
              QByteArray(",,, \xB0""F,%, \xB0""F, \xB0""F, \xB0""F,MPH,\xB0,MPH,\xB0,In.Hg,,In. /hour,In., \xB0""F,%"));
    // 18 unit fields, one for each of the 18 column names.
    EXPECT_EQ(records::dataLogUnitsLine(metricUnits()).split(',').size(), 18);

    const Reading m = metricReading();
    EXPECT_EQ(records::dataLogRecord(m.clock, months(), m.cc),
              "5,March,14:35,+23.4,65,+16.4,+23.4,n.a.,3.6,270,5.4,280,1013.2,Steady,0,123.45,+21.5,45");
    const Reading i = imperialReading();
    // Converted from the metric values the reading was set with: 23.4 °C becomes +74.1, 1013.2 hPa
    // becomes 29.92 and 123.45 mm becomes 4.86. The peak gust 12.1 and the Fahrenheit heat index
    // 75.2 appear as given, and calm wind appears as 0.
    EXPECT_EQ(records::dataLogRecord(i.clock, months(), i.cc),
              "5,March,14:35,+74.1,65,+61.5,Error,+75.2,0,270,12.1,280,29.92,Steady,0.04,4.86,-0.4,45");
    // A start-of-day load that cleared the day leaves the date field empty.
    Reading cleared = metricReading();
    cleared.clock.logdateCleared = true;
    EXPECT_TRUE(records::dataLogRecord(cleared.clock, months(), cleared.cc).startsWith(",March,14:35,+23.4,"));

    ctx.dtvar = at(2026, 3, 5, 14, 35, 7);
    // Writing into an empty folder creates the log, so the record lands at index 7, after the
    // header.
    ASSERT_TRUE(records::WrtLog(records::dataLogRecord(i.clock, months(), i.cc), imperialUnits(), "15", state, ctx).created);
    const QStringList l = lines("ostrel.dat");
    ASSERT_EQ(l.size(), 8);
    EXPECT_EQ(l[5], records::dataLogUnitsLine(imperialUnits()));
    EXPECT_EQ(l[7], records::dataLogRecord(i.clock, months(), i.cc));
}

TEST_F(DataLog, TimLogCountsMinutes)
{
    records::TimLogInputs in;
    in.logging = true;
    in.LogMin = "15";
    int count = 0;
    QList<int> due;
    // Ticks minutes 1 to 45 with a 15-minute interval, so a record is due on minutes 15, 30 and
    // 45.
    for (int minute = 1; minute <= 45; ++minute)
        if (records::TimLog_Tick(count, in))
            due << minute;
    EXPECT_EQ(due, (QList<int>{15, 30, 45}));

    // Client and closing: the minute is not counted.
    count = 14;
    for (auto* skip : {&in.client, &in.ProgramClosing}) {
        *skip = true;
        EXPECT_FALSE(records::TimLog_Tick(count, in));
        EXPECT_EQ(count, 14);
        *skip = false;
    }
    // The skipped minutes left the count at 14, so this normal tick reaches 15 and is due.
    EXPECT_TRUE(records::TimLog_Tick(count, in));

    // Logging off: the count stays at 0; on again, it starts from 0.
    in.logging = false;
    for (int i = 0; i < 20; ++i)
        EXPECT_FALSE(records::TimLog_Tick(count, in));
    EXPECT_EQ(count, 0);
    in.logging = true;
    in.LogMin = "1";
    // With an interval of 1, the first tick after logging resumes is due.
    EXPECT_TRUE(records::TimLog_Tick(count, in));
}

TEST_F(DataLog, FirstRecordCreatesTheFileLaterOnesAppend)
{
    auto r = record(at(2026, 3, 5, 10, 0, 0));
    // None of these records is the last before a month's end, so nothing rolls.
    EXPECT_TRUE(r.written && r.created && !r.rolled);
    r = record(at(2026, 3, 5, 10, 15, 0));
    EXPECT_TRUE(r.written && !r.created);
    const QStringList l = lines("ostrel.dat");
    // Seven header lines plus the two records.
    ASSERT_EQ(l.size(), 9);
    EXPECT_EQ(l.mid(7), (QStringList{"rec 5 10:00", "rec 5 10:15"}));
    EXPECT_TRUE(logLines.isEmpty());

    // appendUnitsLine adds a units line to the end of an existing log. Once the log is gone, it
    // returns false and creates no file.
    records::appendUnitsLine(imperialUnits(), ctx);
    EXPECT_EQ(lines("ostrel.dat").last(), records::dataLogUnitsLine(imperialUnits()));
    QFile::remove(file("ostrel.dat"));
    EXPECT_FALSE(records::appendUnitsLine(imperialUnits(), ctx));
    EXPECT_FALSE(QFile::exists(file("ostrel.dat")));
}

TEST_F(DataLog, TheLocalFolderNeverStopsTheProgramFoldersRecord)
{
    QTemporaryDir local;
    ctx.LocalSave = true;
    // The local save folder does not exist, so every local write fails while the program folder's
    // log still takes each record.
    ctx.LocalPath = local.path() + "/gone";
    for (int m : {0, 15, 30})
        EXPECT_TRUE(record(at(2026, 3, 5, 10, m, 0)).written);
    // Seven header lines plus three records.
    EXPECT_EQ(lines("ostrel.dat").size(), 10);
    ASSERT_EQ(logLines.size(), 1);  // logged once while it stays the same
    EXPECT_TRUE(logLines[0].contains("Data log record not written to the local save folder: Path not found"));

    // The folder appears: a local copy starts with its header.
    QDir().mkpath(local.path() + "/gone");
    record(at(2026, 3, 5, 10, 45, 0));
    const QStringList copy = QString::fromLatin1(platform::readFile(local.path() + "/gone/ostrel.dat"))
                                 .split("\r\n", Qt::SkipEmptyParts);
    EXPECT_EQ(copy.first(), "This is the Ostrel Log");
    EXPECT_EQ(copy.last(), "rec 5 10:45");

    // A program folder that cannot take the record: logged, the local copy still gets it.
    QFile::remove(file("ostrel.dat"));
    // A folder under the log's name makes the program folder's write fail.
    QDir().mkdir(file("ostrel.dat"));
    logLines.clear();
    EXPECT_FALSE(record(at(2026, 3, 5, 11, 0, 0)).written);
    ASSERT_EQ(logLines.size(), 1);
    EXPECT_TRUE(logLines[0].contains("Data log record not written to ostrel.dat: "));
    EXPECT_TRUE(platform::readFile(local.path() + "/gone/ostrel.dat").endsWith("rec 5 11:00\r\n"));
}

// The changeover's copy of the data log to the local save folder streams it:
// a log larger than the program reads whole is copied whole; a pipe in its
// place is refused at once.
TEST_F(DataLog, TheLocalCopyOfALargeDataLogIsWhole)
{
    QTemporaryDir local;
    ctx.LocalSave = true;
    ctx.LocalPath = local.path();
    QByteArray big = "This is the Ostrel Log\r\n";
    // Grows the log with repeated records until it is larger than platform::kMaxReadBytes.
    while (big.size() <= platform::kMaxReadBytes)
        big += "03/05/2026,10:45,23.4,65,16.4,23.4,---,3.6,270,5.4,280,1013.2,0,123.45,21.5,45\r\n";
    write("ostrel.dat", big);
    // An empty string means success; a failure is returned as text.
    EXPECT_EQ(records::copyDataLogToLocalFolder(ctx), QString());
    QFile copy(local.path() + "/ostrel.dat");
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_TRUE(copy.readAll() == big);

    QFile::remove(file("ostrel.dat"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(file("ostrel.dat")).constData(), 0600), 0);
    // The error text names the destination file in the local folder.
    EXPECT_EQ(records::copyDataLogToLocalFolder(ctx), "Path/File access error: " + local.path() + "/ostrel.dat");
}

TEST_F(DataLog, MonthEndRollOver)
{
    QTemporaryDir local;
    ctx.LocalSave = true;
    ctx.LocalPath = local.path();
    record(at(2026, 1, 31, 23, 35, 0));
    // With 15-minute records, the next after 23:50 would fall at 00:05 on 1 February. This record
    // is therefore the last of January, and the log is archived after it is written.
    auto r = record(at(2026, 1, 31, 23, 50, 0));  // the next would fall on the 1st
    EXPECT_TRUE(r.rolled);
    EXPECT_FALSE(QFile::exists(file("ostrel.dat")));
    EXPECT_EQ(lines("logJanuary26.csv").mid(7), (QStringList{"rec 31 23:35", "rec 31 23:50"}));
    // The archive is also copied to the local save folder.
    EXPECT_TRUE(QFile::exists(local.filePath("logJanuary26.csv")));
    ASSERT_EQ(logLines.size(), 1);
    EXPECT_TRUE(logLines[0].endsWith(" Main log successfully archived and rolled over"));
    EXPECT_EQ(state.archive.fnmonth, "January");

    for (int m : {5, 20, 35}) {
        r = record(at(2026, 2, 1, 0, m, 0));
        EXPECT_FALSE(r.rolled);
    }
    // A new log: seven header lines and the three records of the 1st.
    EXPECT_EQ(lines("ostrel.dat").size(), 10);
    EXPECT_EQ(lines("ostrel.dat")[0], "This is the Ostrel Log");
}

TEST_F(DataLog, RollOverCases)
{
    struct Case {
        const char* name;
        QList<QDateTime> records;  // in order, interval 15
        QStringList archives;      // expected afterwards
        bool logLeft;              // ostrel.dat exists at the end
        const char* archiveEnds = nullptr;  // the last record in the first archive
    };
    // Without a record on the 1st, a log from 30 January is not archived and takes February's
    // records. The first record on 1 February ends up inside the January archive, as archiveEnds
    // shows. 2028 is a leap year, so 00:05 after 23:50 on the 28th falls on the 29th. A December
    // archive takes the ended year, 26.
    const Case cases[] = {
        {"started on 3 February after 30 January",
         {at(2026, 1, 30, 12, 0, 0), at(2026, 2, 3, 9, 0, 0), at(2026, 2, 3, 9, 15, 0)}, {}, true},
        {"started on 1 February, January not archived",
         {at(2026, 1, 30, 12, 0, 0), at(2026, 2, 1, 9, 0, 0), at(2026, 2, 1, 9, 15, 0), at(2026, 2, 1, 9, 30, 0)},
         {"logJanuary26.csv"}, true, "rec 1 09:00"},
        {"leap year: 29 February is no month end",
         {at(2028, 2, 28, 23, 50, 0)}, {}, true},
        {"leap year end of February", {at(2028, 2, 29, 23, 50, 0)}, {"logFebruary28.csv"}, false},
        {"December into the new year", {at(2026, 12, 31, 23, 55, 0)}, {"logDecember26.csv"}, false},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty program folder.
        QDir(home->path()).removeRecursively();
        QDir().mkpath(home->path());
        for (const QDateTime& t : c.records)
            record(t);
        QStringList archives = QDir(home->path()).entryList({"log*.csv"}, QDir::Files);
        EXPECT_EQ(archives, c.archives) << c.name;
        EXPECT_EQ(QFile::exists(file("ostrel.dat")), c.logLeft) << c.name;
        if (c.archiveEnds && !archives.isEmpty()) {
            // archiveEnds is set only where the last line of the archive is not the last record
            // written.
            EXPECT_EQ(lines(archives.first()).last(), c.archiveEnds) << c.name;
        }
    }
}

TEST_F(DataLog, AnExistingArchiveIsNeverReplaced)
{
    // An archive already holds the name the roll-over would use.
    write("logJanuary26.csv", "kept\r\n");
    record(at(2026, 1, 31, 23, 50, 0));
    EXPECT_EQ(read("logJanuary26.csv"), "kept\r\n");
    // The roll-over writes to the name with -2 added instead, and two lines are logged.
    EXPECT_EQ(lines("logJanuary26-2.csv").last(), "rec 31 23:50");
    EXPECT_EQ(logLines.size(), 2);
    // The archive name exists now: the 1st's records do not roll again.
    for (int m : {5, 20})
        EXPECT_FALSE(record(at(2026, 2, 1, 0, m, 0)).rolled);
    // So no third archive appears.
    EXPECT_FALSE(QFile::exists(file("logJanuary26-3.csv")));
}

// The desktop's language changes after the month's end: the records of the
// 1st find last month's archive under its name in the language it was
// written in, and the new month's log is not archived again under last
// month's name in the new language.
TEST_F(DataLog, ALanguageChangeOnTheFirstArchivesTheLogOnce)
{
    const struct {
        const char* before;
        const char* after;
    } changes[] = {{"en_US", "fr_FR"}, {"en_US", "de_DE"}, {"C", "ru_RU"}, {"ru_RU", "C"},
                   {"ko_KR", "C"},     {"pl_PL", "cs_CZ"}, {"de_DE", "ja_JP"}};
    // For each pair, the month ends under the first locale and the records of 1 October come under
    // the second.
    for (const auto& c : changes) {
        SCOPED_TRACE(std::string(c.before) + " to " + c.after);
        QDir(home->path()).removeRecursively();
        QDir().mkpath(home->path());
        {
            // The first locale applies only inside this block, which holds the month-end records.
            LocaleScope before(localeNamed(c.before));
            record(at(2026, 9, 30, 23, 35, 0));
            EXPECT_TRUE(record(at(2026, 9, 30, 23, 50, 0)).rolled);
        }
        const QStringList archived = QDir(home->path()).entryList({"log*.csv"}, QDir::Files);
        // One archive, named in the first language.
        ASSERT_EQ(archived.size(), 1);
        LocaleScope after(localeNamed(c.after));
        for (int m : {5, 20, 35})
            EXPECT_FALSE(record(at(2026, 10, 1, 0, m, 0)).rolled);
        // The archive list is unchanged, and the three records of the 1st stay in the new log.
        EXPECT_EQ(QDir(home->path()).entryList({"log*.csv"}, QDir::Files), archived);
        EXPECT_EQ(lines("ostrel.dat").mid(7), (QStringList{"rec 1 00:05", "rec 1 00:20", "rec 1 00:35"}));
    }
}

// Last month's archive is found under its name in any language; another
// month's or year's is not last month's.
TEST_F(DataLog, LastMonthsArchiveIsFoundInAnyLanguage)
{
    LocaleScope french(localeNamed("fr_FR"));
    // The archive for a record on 1 October 2026 is September's, named in the current French
    // locale.
    const records::ArchiveName september = records::dataLogArchive(at(2026, 10, 1, 0, 5, 0), QDate(2026, 10, 1));
    ASSERT_EQ(september.fileName(), QStringLiteral("logseptembre26.csv"));
    EXPECT_EQ(records::existingArchive(home->path(), september), QString());
    // These names differ in month, year, prefix or extension.
    for (const char* other : {"logAugust26.csv", "logSeptember25.csv", "alSeptember26.csv", "logSeptember26.txt"})
        write(other, "x\r\n");
    EXPECT_EQ(records::existingArchive(home->path(), september), QString());
    write(QStringLiteral("logSeptember26.csv"), "x\r\n");
    // The English name is found although the locale is French.
    EXPECT_EQ(records::existingArchive(home->path(), september), file("logSeptember26.csv"));
    write(QStringLiteral("logseptembre26.csv"), "x\r\n");
    // When both names exist, the name in the current language is returned.
    EXPECT_EQ(records::existingArchive(home->path(), september), file("logseptembre26.csv"));
}

}  // namespace
