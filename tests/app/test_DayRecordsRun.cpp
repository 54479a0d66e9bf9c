// The day records in the running program: station blocks through the block
// pipeline give today's extremes and boxes, the rain alarm goes through the
// station's alarm mechanism, the today file carries the day over a restart,
// and the changeover runs once per day in each mode, catches up a day that
// ended while the program was stopped, and rolls the almanac at the month's
// end.
#include "app/Shutdown.h"
#include "records/ArchiveNames.h"
#include "records/DayFiles.h"
#include "records/DayRecords.h"
#include "platform/DateText.h"
#include "formatting/ReadingFormat.h"
#include "ui/CyclicLine.h"
#include "support/StationProgramFixture.h"

#include <QDir>
#include <QFile>

using records::Box;
using stationtest::Block;

namespace {

enum class Mode { Midnight, NineAm, TenAm };

class DayRecordsRun : public StationProgramTest {
protected:
    void SetUp() override
    {
        StationProgramTest::SetUp();
        prepare();
    }

    // What the main window's load and the configuration load leave.
    void prepare()
    {
        p->settings.location = {QStringLiteral("51.5074"), QStringLiteral("-0.1278")};
        setMode(Mode::NineAm);
    }

    // The program is stopped (its exit save included) and started again on
    // the same program folder.
    void restart()
    {
        SaveExtremes(p->records);
        p = std::make_unique<Program>(nullptr, std::make_unique<FakeCommPort>());
        p->IniFile.File = file("Ostrel.ini");
        for (int m = 1; m <= 12; ++m)
            p->fields.MonthNames[m] = platform::monthName(m);
        p->settings.units.newchill = true;
        setUnits(QStringLiteral("km/h"), QStringLiteral("mB"), QStringLiteral("mm"), QStringLiteral("C"));
        prepare();
        setMode(mode);
    }

    void setMode(Mode m)
    {
        mode = m;
        p->units.tmidnight = m == Mode::Midnight ? QStringLiteral("True") : QStringLiteral("False");
        p->units.tnineam = m == Mode::Midnight ? QStringLiteral("False") : QStringLiteral("True");
        p->settings.changeover.tmidnight = m == Mode::Midnight;
        p->settings.changeover.tnineam = m != Mode::Midnight;
        p->settings.changeover.AddOneHour = m == Mode::TenAm;
    }

    // A block at station time t (the computer's clock with it), with the
    // given values.
    Block blockAt(const QDateTime& t, Block b = Block())
    {
        clock.time = t;
        return b.date(t.date().day(), t.date().month()).time(t.time().hour(), t.time().minute(), t.time().second());
    }
    void at(const QDateTime& t, Block b = Block()) { feedBlock(blockAt(t, b).bytes()); }
    // The first block completes start-up; the next one is the first pass.
    void startAt(const QDateTime& t, Block b = Block()) { start(blockAt(t, b)); }

    QStringList almanacRecords(const QString& name = QStringLiteral("osextreme.log")) const
    {
        QStringList out;
        for (const QString& l : QString::fromLatin1(read(name)).split(QStringLiteral("\r\n")))
            if (!l.isEmpty() && l[0].isDigit())
                out << l;
        return out;
    }
    // The texts of today's and yesterday's record boxes, as the windows
    // show them.
    QString todayBox(records::Box b) const { return fmt::extreme(p->dayRecords.ext.today[b]); }
    QString yesterdayBox(records::Box b) const { return fmt::extreme(p->dayRecords.ext.yesterday[b]); }
    // An item of the large-text window's cyclic line.
    QString cyclicItem(int n) const { return cyclicItemText({p->shownReadings, p->graphing.graph}, n); }

    int changeoverLines() const { return int(logLines().filter(" Changeover process completed successfully").size()); }

    Mode mode = Mode::NineAm;
};

QDateTime t(int y, int mo, int d, int h, int mi, int s)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
}

}  // namespace

TEST_F(DayRecordsRun, BlocksGiveTodaysExtremesBoxesAndSunRows)
{
    startAt(t(2026, 12, 14, 12, 0, 0));
    at(t(2026, 12, 14, 12, 0, 10), Block().outTemp(21.5).outHumidity(45).gust(5.2, 270).pressure(1013));
    at(t(2026, 12, 14, 12, 1, 10), Block().outTemp(23.0).outHumidity(50).gust(7.0, 180).pressure(1015).rainRate(3));
    at(t(2026, 12, 14, 12, 2, 10), Block().outTemp(-1.0).outHumidity(40).gust(1.0, 90).pressure(1009));

    // The day's values in station units, and the boxes' texts in the user's.
    const DayExtremes& e = p->dayRecords.ext;
    EXPECT_EQ(e.maxtemp, 23.0);
    EXPECT_EQ(e.mintemp, -1.0);
    EXPECT_EQ(e.maxwind, 7.0);
    EXPECT_EQ(e.maxwindir, QStringLiteral("180\u00B0"));
    EXPECT_EQ(e.minbar, 1009);
    EXPECT_EQ(todayBox(Box::TempMax), QStringLiteral("+23 \u00B0C at 12:01"));
    EXPECT_EQ(todayBox(Box::TempMin), QStringLiteral("-1 \u00B0C at 12:02"));
    EXPECT_EQ(todayBox(Box::HumMax), "50 % at 12:01");
    EXPECT_EQ(todayBox(Box::GustMax), QStringLiteral("25.2 km/h, 180\u00B0 at 12:01"));
    EXPECT_EQ(todayBox(Box::RainMax), "3 mm/hour at 12:01");
    EXPECT_EQ(todayBox(Box::BarMin), "1009 mB at 12:02");
    EXPECT_EQ(todayBox(Box::Rain), "0 mm");
    EXPECT_FALSE(todayBox(Box::DewMax).isEmpty());  // the day's highest dew point
    EXPECT_EQ(todayBox(Box::HiMax), QStringLiteral("+24.7 \u00B0C at 12:01"));  // the heat index
    // No day files yet: yesterday has no data.
    EXPECT_EQ(yesterdayBox(Box::TempMax), "- No Data Available -");
    EXPECT_EQ(yesterdayBox(Box::Rain), " -- ");
    // The sun rows and the large-text window's sun items (London, December).
    EXPECT_EQ(p->dayRecords.sunDisplay.TxtSunrise.Text.size(), 8);
    EXPECT_EQ(p->dayRecords.sunDisplay.Text19.Text.right(2), " m");
    EXPECT_FALSE(p->dayRecords.sunDisplay.Label26.Visible);
    EXPECT_EQ(p->dayRecords.sunDisplay.DisSunrise, "Sunrise today was at\r\n" + p->dayRecords.sunDisplay.TxtSunrise.Text);
    EXPECT_FALSE(p->dayRecords.sun.websunset.isEmpty());
}

// Every 30th block saves the today file; after a restart within the day the
// first pass brings the day back, boxes included.
TEST_F(DayRecordsRun, TodayFileCarriesTheDayOverARestart)
{
    startAt(t(2026, 12, 14, 12, 0, 0));
    at(t(2026, 12, 14, 12, 0, 10), Block().outTemp(18.5).gust(9.1, 200).rainCounter(1240));
    at(t(2026, 12, 14, 12, 0, 20), Block().outTemp(21.5).rainRate(2).rainCounter(1246));
    for (int i = 0; i < 28 && !QFile::exists(file("ostreTDay.log")); ++i)
        at(t(2026, 12, 14, 12, 1, 0).addSecs(10 * i), Block().outTemp(20.0).rainCounter(1246));
    ASSERT_TRUE(QFile::exists(file("ostreTDay.log")));

    restart();
    startAt(t(2026, 12, 14, 13, 0, 0));
    at(t(2026, 12, 14, 13, 0, 10), Block().outTemp(20.0).rainCounter(1248));
    const DayExtremes& e = p->dayRecords.ext;
    EXPECT_EQ(e.maxtemp, 21.5);
    EXPECT_EQ(todayBox(Box::TempMax), QStringLiteral("+21.5 \u00B0C at 12:00"));
    EXPECT_EQ(todayBox(Box::TempMin), QStringLiteral("+18.5 \u00B0C at 12:00"));
    EXPECT_EQ(todayBox(Box::GustMax), QStringLiteral("32.8 km/h, 200\u00B0 at 12:00"));
    // No yesterday file: rain today carries on from the saved 6 mm (what
    // fell while the program was stopped is counted to no day).
    EXPECT_EQ(e.raintoday, 6);
    at(t(2026, 12, 14, 13, 0, 20), Block().outTemp(20.0).rainCounter(1249));
    EXPECT_EQ(todayBox(Box::Rain), "7 mm");
}

// The rain alarm goes through the station's alarm mechanism: window back,
// sound, reason joined once to the other alarms', the rain box coloured and
// the alarm display timer started.
TEST_F(DayRecordsRun, RainAlarmThroughTheStationsAlarms)
{
    p->alarmSettings.chkARainAm = true;
    p->alarmSettings.ARainAm = 5;
    p->alarmSettings.chkASound = true;
    startAt(t(2026, 12, 14, 12, 0, 0), Block().rainCounter(1000));
    at(t(2026, 12, 14, 12, 0, 10), Block().rainCounter(1000));
    EXPECT_FALSE(p->stationLink.alarm.AlarmCondition);
    p->stationLink.alarm.AlarmReason = QStringLiteral("the outside temperature is above the alarm threshold");
    at(t(2026, 12, 14, 12, 0, 20), Block().rainCounter(1006));
    at(t(2026, 12, 14, 12, 0, 30), Block().rainCounter(1007));
    EXPECT_TRUE(p->stationLink.alarm.AlarmCondition);
    EXPECT_EQ(p->stationLink.alarm.AlarmReason, "the outside temperature is above the alarm threshold and the rainfall amount "
                                    "since 9.00am is above the alarm threshold");
    EXPECT_EQ(p->dayRecords.ext.rainTodayAlarm, AlarmMark::Raised);
    EXPECT_TRUE(p->stationLink.TimAlarm.isActive());
    EXPECT_FALSE(sound.played.isEmpty());
    EXPECT_EQ(cyclicItem(5), "Rainfall Since 9.00am 7 mm");
}

// In each mode a block in the ten seconds before the changeover hour ends the
// day once: a second block in the window and the catch-up minute do nothing.
TEST_F(DayRecordsRun, ChangeoverOncePerDayInEachMode)
{
    struct Case {
        Mode mode;
        int hour;  // the changeover hour
    };
    for (const Case& c : {Case{Mode::NineAm, 9}, Case{Mode::TenAm, 10}, Case{Mode::Midnight, 0}}) {
        SCOPED_TRACE(c.hour);
        restart();
        for (const QString& f : QDir(home->path()).entryList(QDir::Files))
            QFile::remove(file(f));
        setMode(c.mode);
        // The instant's day: midnight closes the 14th at 00:00 of the 15th.
        const QDateTime instant = t(2026, 12, c.hour == 0 ? 15 : 14, c.hour, 0, 1);
        startAt(instant.addSecs(-200));
        at(instant.addSecs(-190), Block().outTemp(3.5).rainCounter(1200));
        at(instant.addSecs(-90), Block().outTemp(4.5).rainCounter(1203));
        EXPECT_EQ(changeoverLines(), 0);
        at(instant.addSecs(-7), Block().outTemp(4.0).rainCounter(1204));  // hh:59:54
        at(instant.addSecs(-3), Block().outTemp(4.0).rainCounter(1204));  // hh:59:58, the same window
        at(instant.addSecs(5), Block().outTemp(4.0).rainCounter(1204));   // the catch-up minute
        at(instant.addSecs(65), Block().outTemp(4.0).rainCounter(1205));  // re-armed
        EXPECT_EQ(changeoverLines(), 1);
        const QStringList records = almanacRecords();
        ASSERT_EQ(records.size(), 1);
        EXPECT_TRUE(records[0].startsWith("14,December,+4.5,")) << records[0].toStdString();
        EXPECT_TRUE(records[0].endsWith(",4,0,4")) << records[0].toStdString();
        const QList<QByteArray> yesterday = read("ostreYDay.log").split('\n');
        EXPECT_EQ(yesterday.size(), 33);  // 32 lines and the end of the last
        EXPECT_EQ(yesterday[1], "4.5\r");
        EXPECT_EQ(yesterdayBox(Box::TempMax), QStringLiteral("+4.5 \u00B0C at ") + instant.addSecs(-90).toString("HH:mm"));
        EXPECT_EQ(yesterdayBox(Box::Rain), "4 mm");
        // The new day: today's values from the blocks after the changeover.
        EXPECT_EQ(p->dayRecords.ext.maxtemp, 4.0);
        EXPECT_EQ(p->dayRecords.ext.raintoday, 1);
        EXPECT_EQ(p->dayRecords.rain.rainatchange, 1204);
        EXPECT_TRUE(read("osextreme.log").contains(
            c.mode == Mode::Midnight ? "This file used Midnight changeover times"
                                     : (c.mode == Mode::TenAm ? "This file used 10.00am changeover times"
                                                              : "This file used 9.00am changeover times")));
    }
}

// No block in the window: the first block of the changeover hour's first
// minute runs it, once.
TEST_F(DayRecordsRun, CatchUpMinuteRunsTheMissedChangeoverOnce)
{
    startAt(t(2026, 12, 14, 8, 50, 0));
    at(t(2026, 12, 14, 8, 50, 10), Block().outTemp(2.0));
    at(t(2026, 12, 14, 9, 0, 7), Block().outTemp(3.0));
    at(t(2026, 12, 14, 9, 0, 17), Block().outTemp(3.0));
    EXPECT_EQ(changeoverLines(), 1);
    EXPECT_EQ(almanacRecords().size(), 1);
    // The block that runs it is the ended day's last reading.
    EXPECT_EQ(yesterdayBox(Box::TempMax), QStringLiteral("+3 \u00B0C at 09:00"));
    EXPECT_EQ(yesterdayBox(Box::TempMin), QStringLiteral("+2 \u00B0C at 08:50"));
}

// The link falls silent across the changeover instant: the first block after
// it closes the day once, dated by that day, with a log line saying why; the
// next day ends in its window as usual. A silence of more than a day closes
// the day held once and counts the changeover times passed.
TEST_F(DayRecordsRun, SilentLinkAcrossTheInstantClosesTheDayLate)
{
    struct Case {
        const char* name;
        QDateTime back;       // the first block after the silence
        int passed;           // changeover times passed unseen
        const char* nextDay;  // the record of the day after, from its window
    };
    const Case cases[] = {
        {"back at 09:01:30", t(2026, 12, 14, 9, 1, 30), 1, "15,December"},
        {"back at 14:00", t(2026, 12, 14, 14, 0, 0), 1, "15,December"},
        {"back the next day at 08:00", t(2026, 12, 15, 8, 0, 0), 1, "15,December"},
        {"back after two days", t(2026, 12, 16, 9, 6, 0), 3, "17,December"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        for (const QString& f : QDir(home->path()).entryList(QDir::Files))
            QFile::remove(file(f));
        startAt(t(2026, 12, 14, 8, 50, 0));
        at(t(2026, 12, 14, 8, 50, 10), Block().outTemp(2.0).rainCounter(1200));
        at(t(2026, 12, 14, 8, 59, 30), Block().outTemp(6.5).rainCounter(1203));  // then silence
        at(c.back, Block().outTemp(1.0).rainCounter(1210));
        at(c.back.addSecs(10), Block().outTemp(1.5).rainCounter(1210));
        at(c.back.addSecs(20), Block().outTemp(1.5).rainCounter(1211));
        EXPECT_EQ(changeoverLines(), 1);
        const QStringList late = logLines().filter(" Changeover ran late: no station data was processed from ");
        ASSERT_EQ(late.size(), 1);
        EXPECT_TRUE(late[0].contains(platform::generalDateText(t(2026, 12, 14, 8, 59, 30)) + " to " +
                                     platform::generalDateText(c.back)))
            << late[0].toStdString();
        EXPECT_EQ(late[0].contains(QString("; %1 changeover times passed").arg(c.passed)), c.passed > 1)
            << late[0].toStdString();
        QStringList records = almanacRecords();
        ASSERT_EQ(records.size(), 1);
        EXPECT_TRUE(records[0].startsWith("14,December,+6.5,")) << records[0].toStdString();
        EXPECT_EQ(yesterdayBox(Box::TempMax), QStringLiteral("+6.5 \u00B0C at 08:59"));
        EXPECT_EQ(p->dayRecords.ext.maxtemp, 1.5);  // the new day
        EXPECT_EQ(p->dayRecords.rain.rainatchange, 1210);
        // One yesterday file; a restart now closes nothing again.
        restart();
        startAt(c.back.addSecs(60));
        at(c.back.addSecs(70), Block().outTemp(1.5).rainCounter(1211));
        EXPECT_EQ(changeoverLines(), 1);

        // The following day ends in its window.
        const QDate next = c.back.addSecs(-9 * 3600 - 1).date().addDays(1);
        at(QDateTime(next, QTime(8, 59, 40)), Block().outTemp(3.0).rainCounter(1212));
        at(QDateTime(next, QTime(8, 59, 50)), Block().outTemp(3.0).rainCounter(1212));
        at(QDateTime(next, QTime(9, 0, 0)), Block().outTemp(3.0).rainCounter(1212));
        EXPECT_EQ(changeoverLines(), 2);
        records = almanacRecords();
        ASSERT_EQ(records.size(), 2);
        EXPECT_TRUE(records[1].startsWith(c.nextDay)) << records[1].toStdString();
        EXPECT_EQ(logLines().filter(" Changeover ran late").size(), 1);
    }
}

// Stopped before the changeover and started after it: the start-of-day load
// closes the stored day once, dated by that day, whatever the gap.
TEST_F(DayRecordsRun, StartAfterAMissedChangeoverCatchesUp)
{
    struct Case {
        const char* name;
        QDateTime restartAt;
        int changeovers;     // changeover lines after the restart
        const char* almanacDay;
        const char* lateLine;  // the end of the "closed late" line, when there is one
    };
    const Case cases[] = {
        {"same day, after the instant", t(2026, 12, 14, 10, 15, 0), 1, "14,December", nullptr},
        {"same day, in the catch-up minute", t(2026, 12, 14, 9, 0, 30), 1, "14,December", nullptr},
        {"next day, before the instant", t(2026, 12, 15, 8, 30, 0), 1, "14,December", nullptr},
        // The today file is past its age limit: the day it held is recorded
        // once all the same, as that day, and nothing for the days between.
        {"two days later", t(2026, 12, 16, 12, 0, 0), 1, "14,December",
         "3 changeover times passed, the day held is recorded once"},
        {"over a weekend, before the instant", t(2026, 12, 16, 8, 58, 0), 1, "14,December",
         "2 changeover times passed, the day held is recorded once"},
        {"same day, before the instant", t(2026, 12, 14, 8, 45, 0), 0, "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        for (const QString& f : QDir(home->path()).entryList(QDir::Files))
            QFile::remove(file(f));
        startAt(t(2026, 12, 14, 8, 30, 0));
        at(t(2026, 12, 14, 8, 30, 10), Block().outTemp(5.5).rainCounter(1300));
        at(t(2026, 12, 14, 8, 40, 0), Block().outTemp(6.5).rainCounter(1302));
        ASSERT_EQ(SaveExtremes(p->records), TodaySave::Written);  // the exit save
        ASSERT_TRUE(QFile::exists(file("ostreTDay.log")));

        restart();
        startAt(c.restartAt);
        at(c.restartAt.addSecs(10), Block().outTemp(1.0).rainCounter(1310));
        at(c.restartAt.addSecs(20), Block().outTemp(1.0).rainCounter(1310));
        EXPECT_EQ(changeoverLines(), c.changeovers);
        const QStringList late = logLines().filter(" Changeover ran late");
        if (c.lateLine) {
            ASSERT_EQ(late.size(), 1);
            EXPECT_TRUE(late[0].contains(" Changeover ran late: the day held in ostreTDay.log (saved "))
                << late[0].toStdString();
            EXPECT_TRUE(late[0].endsWith(QLatin1String(" while Ostrel was not running; ") + c.lateLine))
                << late[0].toStdString();
        } else {
            EXPECT_TRUE(late.isEmpty());
        }
        const QStringList records = almanacRecords();
        ASSERT_EQ(records.size(), c.changeovers);
        if (c.changeovers) {
            EXPECT_TRUE(records[0].startsWith(c.almanacDay)) << records[0].toStdString();
            EXPECT_EQ(yesterdayBox(Box::TempMax), QStringLiteral("+6.5 \u00B0C at 08:40"));
            EXPECT_EQ(p->dayRecords.ext.maxtemp, 1.0);
            // A restart right after does not close the day again.
            restart();
            startAt(c.restartAt.addSecs(60));
            at(c.restartAt.addSecs(70), Block().outTemp(1.0).rainCounter(1310));
            EXPECT_EQ(changeoverLines(), 1);
            EXPECT_EQ(almanacRecords().size(), 1);
        } else if (c.restartAt.date() == QDate(2026, 12, 14)) {
            EXPECT_EQ(p->dayRecords.ext.maxtemp, 6.5);  // the same day goes on
        } else {
            EXPECT_EQ(p->dayRecords.ext.maxtemp, 1.0);  // a new day from the start values
            EXPECT_EQ(yesterdayBox(Box::TempMax), "- No Data Available -");
        }
    }
}

// Day files stamped days ahead of the station's clock (a console clock set
// ahead by mistake, put right while the program was stopped): each is set
// aside with one line naming its stamp, the today file gives no day, and the
// day that really ended is recorded as it would be without them, by the
// start-up catch-up or by a late close.
TEST_F(DayRecordsRun, DayFilesStampedAheadAreSetAside)
{
    struct Case {
        const char* name;
        bool todayAhead, yesterdayAhead;
        QDateTime restartAt;
        QDateTime backAt;  // the first block after a silence across the instant (invalid: none)
        const char* almanacDay;  // the one record (nullptr: none)
        double maxtemp;          // today's highest after the blocks
    };
    const Case cases[] = {
        {"today file ahead", true, false, t(2026, 12, 14, 8, 50, 0), {}, nullptr, 1.0},
        {"yesterday file ahead, started after the instant", false, true, t(2026, 12, 14, 10, 15, 0), {},
         "14,December,+6.5,", 1.0},
        {"yesterday file ahead, started two days later", false, true, t(2026, 12, 16, 12, 0, 0), {},
         "14,December,+6.5,", 1.0},
        {"yesterday file ahead, the link silent across the instant", false, true, t(2026, 12, 14, 8, 50, 0),
         t(2026, 12, 14, 9, 1, 30), "14,December,+6.5,", 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        for (const QString& f : QDir(home->path()).entryList(QDir::Files))
            QFile::remove(file(f));
        startAt(t(2026, 12, 14, 8, 30, 0));
        at(t(2026, 12, 14, 8, 30, 10), Block().outTemp(5.5).rainCounter(1300));
        at(t(2026, 12, 14, 8, 40, 0), Block().outTemp(6.5).rainCounter(1302));
        ASSERT_EQ(SaveExtremes(p->records), TodaySave::Written);
        restart();  // its exit save first, then the files as the clock left them
        records::YesterdayRecord ahead;
        ahead.ext.maxtemp = 12.3, ahead.ext.maxtemptime = "13:00";
        if (c.todayAhead) {
            records::TodayFileRecord today;
            today.stamp = t(2026, 12, 17, 9, 0, 10);
            today.ext = ahead.ext;
            write("ostreTDay.log", records::todayFileText(today));
        }
        if (c.yesterdayAhead) {
            ahead.stamp = t(2026, 12, 17, 8, 59, 0);
            write("ostreYDay.log", records::yesterdayFileText(ahead));
        }
        startAt(c.restartAt);
        at(c.restartAt.addSecs(10), Block().outTemp(1.0).rainCounter(1310));
        if (c.backAt.isValid()) {
            at(t(2026, 12, 14, 8, 59, 30), Block().outTemp(4.0).rainCounter(1311));  // then silence
            at(c.backAt, Block().outTemp(1.5).rainCounter(1312));
        }
        at(clock.time.addSecs(10), Block().outTemp(1.0).rainCounter(1312));

        const QStringList aside = logLines().filter(" was not used: it is stamped 17 Dec 2026 ");
        ASSERT_EQ(aside.size(), 1);
        EXPECT_TRUE(aside[0].contains(c.todayAhead ? " The day file ostreTDay.log was not used: it is stamped "
                                                     "17 Dec 2026 09:00:10, ahead of the station's clock ("
                                                   : " The day file ostreYDay.log was not used: it is stamped "
                                                     "17 Dec 2026 08:59:00, ahead of the station's clock ("))
            << aside[0].toStdString();
        EXPECT_TRUE(aside[0].endsWith(c.todayAhead ? "(kept as ostreTDay.bad)" : "(kept as ostreYDay.bad)"));
        EXPECT_EQ(QFile::exists(file("ostreTDay.bad")), c.todayAhead);
        EXPECT_EQ(QFile::exists(file("ostreYDay.bad")), c.yesterdayAhead);
        EXPECT_EQ(p->dayRecords.ext.maxtemp, c.maxtemp);
        const QStringList records = almanacRecords();
        EXPECT_EQ(changeoverLines(), c.almanacDay ? 1 : 0);
        ASSERT_EQ(records.size(), c.almanacDay ? 1 : 0);
        if (c.almanacDay) {
            EXPECT_TRUE(records[0].startsWith(c.almanacDay)) << records[0].toStdString();
            EXPECT_EQ(yesterdayBox(Box::TempMax), QStringLiteral("+6.5 \u00B0C at 08:40"));
        } else {
            EXPECT_EQ(todayBox(Box::TempMax), QStringLiteral("+1 \u00B0C at 08:50"));
        }
    }
}

// A day held over a stop that is the almanac's last record already (the
// program was killed after the record went in but before the today file was
// rewritten, or the folder came back from a backup), with the yesterday file
// missing or empty: the changeover runs again but the almanac keeps one
// record of the day, and one line says why.
TEST_F(DayRecordsRun, AHeldDayAlreadyInTheAlmanacIsRecordedOnce)
{
    struct Case {
        const char* name;
        QDateTime restartAt;
        bool emptyYesterday;  // else missing
    };
    const Case cases[] = {
        {"two days later, no yesterday file", t(2026, 12, 16, 12, 0, 0), false},
        {"two days later, an empty yesterday file", t(2026, 12, 16, 12, 0, 0), true},
        {"the same day, no yesterday file", t(2026, 12, 14, 10, 15, 0), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        for (const QString& f : QDir(home->path()).entryList(QDir::Files))
            QFile::remove(file(f));
        startAt(t(2026, 12, 14, 8, 30, 0));
        at(t(2026, 12, 14, 8, 30, 10), Block().outTemp(5.5).rainCounter(1300));
        at(t(2026, 12, 14, 8, 40, 0), Block().outTemp(6.5).rainCounter(1302));
        ASSERT_EQ(SaveExtremes(p->records), TodaySave::Written);
        const QByteArray heldDay = read("ostreTDay.log");

        restart();
        startAt(c.restartAt);
        at(c.restartAt.addSecs(10), Block().outTemp(1.0).rainCounter(1310));
        ASSERT_EQ(almanacRecords().size(), 1);
        const QByteArray almanac = read("osextreme.log");

        // The day's record is in; the day files are as they were before it.
        restart();
        write("ostreTDay.log", heldDay);
        if (c.emptyYesterday)
            write("ostreYDay.log", {});
        else
            QFile::remove(file("ostreYDay.log"));
        startAt(c.restartAt.addSecs(60));
        at(c.restartAt.addSecs(70), Block().outTemp(1.0).rainCounter(1310));

        EXPECT_EQ(read("osextreme.log"), almanac);
        const QStringList records = almanacRecords();
        ASSERT_EQ(records.size(), 1);
        EXPECT_TRUE(records[0].startsWith("14,December,+6.5,")) << records[0].toStdString();
        const QStringList already =
            logLines().filter(" The day of 14 December is the almanac's last record already (osextreme.log): "
                              "it is not added again");
        EXPECT_EQ(already.size(), 1);
        EXPECT_EQ(logLines().filter("ostreYDay.log was not used: it is empty (kept as ostreYDay.bad)").size(),
                  c.emptyYesterday ? 1 : 0);
        EXPECT_EQ(yesterdayBox(Box::TempMax), QStringLiteral("+6.5 \u00B0C at 08:40"));
        EXPECT_EQ(p->dayRecords.ext.maxtemp, 1.0);
    }
}

// At the month's end the almanac goes to its archive and the next changeover
// starts a new one.
TEST_F(DayRecordsRun, MonthEndArchivesTheAlmanac)
{
    setMode(Mode::Midnight);
    startAt(t(2026, 1, 30, 23, 59, 0));
    at(t(2026, 1, 30, 23, 59, 10));
    at(t(2026, 1, 30, 23, 59, 55));  // closes the 30th
    at(t(2026, 1, 31, 12, 0, 0));
    at(t(2026, 1, 31, 23, 59, 54));  // closes the 31st: the month is over
    const QString archive = records::almanacArchive(t(2026, 1, 31, 23, 59, 54), clock.time.date()).fileName();
    EXPECT_TRUE(archive.startsWith("alJanuary")) << archive.toStdString();
    EXPECT_FALSE(QFile::exists(file("osextreme.log")));
    EXPECT_EQ(almanacRecords(archive).size(), 2);
    EXPECT_EQ(logLines().filter(" Almanac successfully archived and rolled over").size(), 1);

    at(t(2026, 2, 1, 12, 0, 0));
    at(t(2026, 2, 1, 23, 59, 52));
    const QStringList fresh = almanacRecords();
    ASSERT_EQ(fresh.size(), 1);
    EXPECT_TRUE(fresh[0].startsWith("1,February,"));
    EXPECT_TRUE(read("osextreme.log").startsWith("This is the Ostrel raw almanac file of daily extremes."));
}

// The exit paths save the day before the program ends.
TEST_F(DayRecordsRun, ExitSavesTheDay)
{
    startAt(t(2026, 12, 14, 12, 0, 0));
    at(t(2026, 12, 14, 12, 0, 10), Block().outTemp(7.5));
    ASSERT_FALSE(QFile::exists(file("ostreTDay.log")));
    Form_Unload(*p);
    EXPECT_TRUE(read("ostreTDay.log").startsWith("14 Dec 2026 12:00:20\r\n7.5\r\n"));
}
