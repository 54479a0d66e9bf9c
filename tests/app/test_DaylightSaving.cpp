// The changes to and from daylight saving time in the running program, fed
// station blocks through its serial port on the test's clock. The console is
// kept on standard time (its clock knows no daylight saving), so after the
// spring change its times fall in the hour the computer's zone skipped, and
// after the autumn change in the hour the zone repeated: each is an hour like
// any other for the day files, the changeover, the graphs and the rain since
// midnight. Four zones, two of them (Havana, Beirut) changing at midnight.
#include "publish/PublishWorld.h"
#include "support/StationProgramFixture.h"  // ProgramTest, and QString in the messages

#include "graphs/GraphState.h"
#include "platform/DateText.h"
#include "station/StationRecords.h"

#include <QDir>
#include <QFile>

namespace {

using stationtest::Block;

// A console wall-clock time (no zone rule applies to it).
QDateTime wall(const QDate& d, const QTime& t)
{
    return QDateTime(d, t, Qt::UTC);
}

struct Change {
    QDate day;       // the day the change comes on (at its first instant in Havana and Beirut)
    QDateTime hour;  // the first wall-clock time the computer skips, or repeats
};

struct Zone {
    const char* tz;
    int standardOffset;  // seconds east of Greenwich
    Change spring, autumn;
};

const Zone Zones[] = {
    {"Europe/London", 0, {QDate(2027, 3, 28), wall(QDate(2027, 3, 28), QTime(1, 0))},
     {QDate(2027, 10, 31), wall(QDate(2027, 10, 31), QTime(1, 0))}},
    {"America/New_York", -5 * 3600, {QDate(2027, 3, 14), wall(QDate(2027, 3, 14), QTime(2, 0))},
     {QDate(2027, 11, 7), wall(QDate(2027, 11, 7), QTime(1, 0))}},
    {"America/Havana", -5 * 3600, {QDate(2027, 3, 14), wall(QDate(2027, 3, 14), QTime(0, 0))},
     {QDate(2027, 11, 7), wall(QDate(2027, 11, 7), QTime(0, 0))}},
    {"Asia/Beirut", 2 * 3600, {QDate(2027, 3, 28), wall(QDate(2027, 3, 28), QTime(0, 0))},
     {QDate(2027, 10, 31), wall(QDate(2027, 10, 30), QTime(23, 0))}},
};

enum class Season { Spring, Autumn };

struct Row {
    const Zone& zone;
    Season season;
    const Change& change() const { return season == Season::Spring ? zone.spring : zone.autumn; }
};

QList<Row> rows()
{
    QList<Row> out;
    for (const Zone& z : Zones)
        for (Season s : {Season::Spring, Season::Autumn})
            out.append({z, s});
    return out;
}

std::string rowName(const Row& r)
{
    return std::string(r.zone.tz) + (r.season == Season::Spring ? ", spring" : ", autumn");
}

class DaylightSaving : public ProgramTest {
protected:
    // A new program on an empty program folder in the row's zone; the
    // changeover at midnight or at 9.00 am.
    void begin(const Row& row, bool midnight)
    {
        p.reset();
        for (const QString& f : QDir(home->path()).entryList(QDir::Files))
            QFile::remove(file(f));
        zone_ = &row.zone;
        writeIni(midnight ? "[Main]\nHasRun=True\ntmidnight=True\ntnineam=False\n"
                          : "[Main]\nHasRun=True\ntmidnight=False\ntnineam=True\n");
        startLoaded();
    }
    // The program ends as the desktop closes it (its exit saves) and starts
    // again on the same program folder.
    void restart() { restartLoaded(); }
    // One block with the console's clock at t and the computer's where a
    // console on standard time puts it.
    void block(const QDateTime& t, double outTemp = 10, int rain = 1000)
    {
        clock.time = QDateTime(t.date(), t.time(), Qt::OffsetFromUTC, zone_->standardOffset).toLocalTime();
        const QTime h = t.time();
        port->receive(Block()
                          .date(t.date().day(), t.date().month())
                          .time(h.hour(), h.minute(), h.second())
                          .outTemp(outTemp)
                          .rainCounter(rain)
                          .bytes());
    }
    // A block every 10 s from `from` up to and including `to`.
    void run(const QDateTime& from, const QDateTime& to, double outTemp = 10, int rain = 1000)
    {
        for (QDateTime t = from; t <= to; t = t.addSecs(10))
            block(t, outTemp, rain);
    }

    int changeoverLines() const { return int(logLines().filter(" Changeover process completed successfully").size()); }
    QStringList almanacRecords() const
    {
        QStringList out;
        for (const QString& l : QString::fromLatin1(read("osextreme.log")).split(QStringLiteral("\r\n")))
            if (!l.isEmpty() && l[0].isDigit())
                out << l;
        return out;
    }
    QString label(int point) const { return p->graphing.graph.GraphTimes[point].trimmed(); }

private:
    const Zone* zone_ = nullptr;
};

// Stopped in the hour of the change and started again in it: the today file
// the exit saved there is today's, with the day's highest.
TEST_F(DaylightSaving, ARestartInTheHourOfTheChangeKeepsTodaysFile)
{
    for (const Row& row : rows()) {
        SCOPED_TRACE(rowName(row));
        TimeZoneScope tz(row.zone.tz);
        begin(row, false);
        const QDateTime hour = row.change().hour;
        run(hour.addSecs(-10 * 60), hour.addSecs(2 * 60));
        block(hour.addSecs(2 * 60 + 10), 15.5);
        restart();
        run(hour.addSecs(4 * 60), hour.addSecs(4 * 60 + 30), 5);
        EXPECT_FALSE(QFile::exists(file("ostreTDay.bad")));
        EXPECT_TRUE(logLines().filter(" was not used").isEmpty()) << logLines().join('\n').toStdString();
        EXPECT_EQ(p->dayRecords.ext.maxtemp, 15.5);
        EXPECT_EQ(p->dayRecords.ext.mintemp, 5);
    }
}

// Stopped at 23:58 before the day of the change and started at 00:05 on it,
// the changeover at midnight: the start closes the day that ended.
TEST_F(DaylightSaving, ARestartAfterAMissedMidnightEndsTheDay)
{
    for (const Row& row : rows()) {
        SCOPED_TRACE(rowName(row));
        TimeZoneScope tz(row.zone.tz);
        begin(row, true);
        const QDate day = row.change().day;
        const QDate eve = day.addDays(-1);
        run(wall(eve, QTime(23, 55)), wall(eve, QTime(23, 58, 20)), 7.5);
        restart();
        run(wall(day, QTime(0, 5)), wall(day, QTime(0, 5, 30)), 3);
        EXPECT_EQ(changeoverLines(), 1) << logLines().join('\n').toStdString();
        const QStringList records = almanacRecords();
        ASSERT_EQ(records.size(), 1);
        const QString dayEnded = QString::number(eve.day()) + QLatin1Char(',') + QLocale::c().monthName(eve.month());
        EXPECT_TRUE(records[0].startsWith(dayEnded + QLatin1Char(','))) << records[0].toStdString();
        EXPECT_TRUE(QFile::exists(file("ostreYDay.log")));
        EXPECT_EQ(p->dayRecords.ext.maxtemp, 3);  // the new day
    }
}

// Through the hour of the change, blocks every 10 s: one graph point each
// console minute, labelled with the console's time and date.
TEST_F(DaylightSaving, OneGraphPointEachMinuteThroughTheHourOfTheChange)
{
    for (const Row& row : rows()) {
        SCOPED_TRACE(rowName(row));
        TimeZoneScope tz(row.zone.tz);
        begin(row, false);
        const QDateTime hour = row.change().hour;
        run(hour.addSecs(-2 * 60), hour.addSecs(-10));
        const int before = p->graphing.graph.numsamples;
        run(hour, hour.addSecs(3600 - 10));
        EXPECT_EQ(p->graphing.graph.numsamples, before + 60);
        const QString date = platform::generalDateText(wall(hour.date(), QTime(0, 0)));
        EXPECT_EQ(label(before + 1), hour.addSecs(30).time().toString("HH:mm:ss") + ' ' + date);
        EXPECT_EQ(label(before + 60), hour.addSecs(59 * 60 + 30).time().toString("HH:mm:ss") + ' ' + date);
    }
}

// Midnight on the day of the change (the hour Havana and Beirut skip in
// spring): the reference written at 00:00:00 stays while the counter rises,
// so the rain since midnight counts every millimetre of the first hour, the
// first half minute's too.
TEST_F(DaylightSaving, TheRainReferenceOfMidnightIsKeptThroughTheHour)
{
    for (const Row& row : rows()) {
        SCOPED_TRACE(rowName(row));
        TimeZoneScope tz(row.zone.tz);
        begin(row, false);
        const QDate day = row.change().day;
        run(wall(day.addDays(-1), QTime(23, 58)), wall(day, QTime(0, 0)), 10, 1000);
        const QByteArray reference = read("rnslm.dat");
        const QByteArray midnight = platform::generalDateText(wall(day, QTime(0, 0))).toLatin1();
        ASSERT_EQ(reference.toStdString(), (midnight + "\r\n1000\r\n").toStdString());
        // A millimetre at 00:00:10, before the first minute's graph point,
        // and one at 00:01, 00:11 ... 00:51.
        int rain = 1000;
        for (QDateTime t = wall(day, QTime(0, 0, 10)); t < wall(day, QTime(1, 0)); t = t.addSecs(10)) {
            if (t.time() == QTime(0, 0, 10) || (t.time().minute() % 10 == 1 && t.time().second() == 0))
                ++rain;
            block(t, 10, rain);
        }
        EXPECT_EQ(read("rnslm.dat"), reference);
        EXPECT_EQ(p->graphing.graph.rainslm, 7);
    }
}

// Stopped at hh:58 in the hour after the change back and started two minutes
// later: the graphs fill the two minutes missed.
TEST_F(DaylightSaving, ARestartAfterTheChangeBackFillsTheMinutesMissed)
{
    for (const Row& row : rows()) {
        SCOPED_TRACE(rowName(row));
        TimeZoneScope tz(row.zone.tz);
        begin(row, false);
        const QDateTime hour = row.change().hour;
        run(hour.addSecs(50 * 60), hour.addSecs(58 * 60 + 30));
        const int before = p->graphing.graph.numsamples;
        restart();
        run(hour.addSecs(60 * 60 + 30), hour.addSecs(60 * 60 + 40));
        EXPECT_EQ(p->graphing.graph.numsamples, before + 2 + 1);
        int filled = 0;
        for (int i = 1; i <= p->graphing.graph.numsamples; ++i)
            filled += label(i) == "??";
        EXPECT_EQ(filled, 2);
    }
}

}  // namespace
