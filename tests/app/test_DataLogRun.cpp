// The data log in the running program: the minute timer TimLog (its ticks
// driven by the test, the station's blocks through the real decoding) writes
// the file with its header in the chosen units, a record every LogMin
// minutes, the units line after a change of units, and rolls the file over
// at the month's end; the station simulator on a pseudo-terminal feeds one
// run across a year's end.
#include "app/ConfigLoad.h"
#include "app/MainLoad.h"
#include "platform/DateText.h"
#include "records/DataLog.h"
#include "setup/CommsFilesDialog.h"
#include "setup/UnitsRules.h"
#include "setup/UnitsSave.h"
#include "support/StationProgramFixture.h"
#include "support/SimulatorProgram.h"
#include "support/WaitLimit.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

using stationtest::Block;

namespace {

QDateTime t(int y, int mo, int d, int h, int mi, int s)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
}

QStringList lines(const QByteArray& text)
{
    QStringList out = QString::fromLatin1(text).split(QStringLiteral("\r\n"));
    if (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    return out;
}

const QString Columns = QStringLiteral(
    "DATE,MONTH,TIME,TEMPERATURE,HUMIDITY,DEWPOINT,WINDCHILL,HEAT INDEX,WIND SPEED,WIND DIRECTION,GUST SPEED,"
    "GUST DIRECTION,BAROMETER,TREND,RAIN RATE,RAIN TOTAL,INDOOR TEMPERATURE,INDOOR HUMIDITY");

QStringList header(const QString& unitsLine)
{
    return {QStringLiteral("This is the Ostrel Log"), {}, {}, Columns, {}, unitsLine, {}};
}

const QString MetricUnits = QStringLiteral(",,, \u00B0C,%, \u00B0C, \u00B0C, \u00B0C,km/h,\u00B0,km/h,\u00B0,mB,,mm /hour,mm, \u00B0C,%");
const QString ImperialUnits =
    QStringLiteral(",,, \u00B0F,%, \u00B0F, \u00B0F, \u00B0F,MPH,\u00B0,MPH,\u00B0,In.Hg,,In. /hour,In., \u00B0F,%");

class DataLogRun : public StationProgramTest {
protected:
    void SetUp() override
    {
        StationProgramTest::SetUp();
        p->settings.comms.fwrtlog = true;
        p->settings.comms.LogMin = QStringLiteral("1");
    }

    // A block at station time t (the computer's clock with it).
    void at(const QDateTime& when, Block b = Block())
    {
        clock.time = when;
        feedBlock(b.date(when.date().day(), when.date().month())
                      .time(when.time().hour(), when.time().minute(), when.time().second())
                      .bytes());
    }
    // A minute of the station: a block at its start, then the timer's tick.
    void minute(const QDateTime& when, Block b = Block())
    {
        at(when, b);
        p->dayRecords.TimLog.tick();
    }
    QStringList log(const QString& name = QStringLiteral("ostrel.dat")) const { return lines(read(name)); }
    // Records: the lines after the header that are not units lines.
    QStringList records(const QString& name = QStringLiteral("ostrel.dat")) const
    {
        const QStringList all = log(name);
        return all.mid(7).filter(QRegularExpression(QStringLiteral("^\\d")));
    }
};

// Two unit sets: the header's units line and the records' texts as the
// station's decoding gives them for the same readings.
struct UnitSetCase {
    const char* wind;
    const char* bar;
    const char* rain;
    const char* temp;
    QString unitsLine;
    const char* record;
};

class DataLogUnitSets : public DataLogRun, public ::testing::WithParamInterface<UnitSetCase> {};

TEST_P(DataLogUnitSets, HeaderAndRecord)
{
    const UnitSetCase& c = GetParam();
    const Block reading = Block().outTemp(-3.5).outHumidity(81).inTemp(20.3).inHumidity(40).pressure(1013)
                              .gust(5.2, 270).average(3.4, 265).rainCounter(1234).rainRate(2);
    setUnits(c.wind, c.bar, c.rain, c.temp);
    start(Block().date(14, 12).time(12, 0, 0));
    at(t(2026, 12, 14, 12, 0, 50), reading);
    minute(t(2026, 12, 14, 12, 1, 0), reading);
    EXPECT_EQ(log().join('\n').toStdString(),
              (header(c.unitsLine) + QStringList{QString::fromLatin1(c.record)}).join('\n').toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Units, DataLogUnitSets,
    ::testing::Values(
        UnitSetCase{"km/h", "mB", "mm", "C", MetricUnits,
                    "14,December,12:01,-3.5,81,-6.3,-8.1,n.a.,12.2,265,18.7,270,1013,Steady,2,1234,+20.3,40"},
        UnitSetCase{"MPH", "In.Hg", "In.", "F", ImperialUnits,
                    "14,December,12:01,+25.7,81,+20.7,+17.4,n.a.,7.6,265,11.6,270,29.91,Steady,0.08,48.58,+68.5,40"}),
    [](const ::testing::TestParamInfo<UnitSetCase>& i) { return std::string(i.param.temp); });

// One record a minute with LogMin 1; every 15th tick with 15; none while
// logging is off, on a LAN client or during a changeover, and an edited
// interval starts the count again.
TEST_F(DataLogRun, OneRecordPerIntervalWhileLoggingIsOn)
{
    start(Block().date(14, 12).time(12, 0, 0));
    for (int m = 1; m <= 3; ++m)
        minute(t(2026, 12, 14, 12, m, 0));
    EXPECT_EQ(records().size(), 3);
    EXPECT_EQ(records().last().section(',', 0, 2), "14,December,12:03");

    p->settings.comms.fwrtlog = false;
    for (int m = 4; m <= 6; ++m)
        minute(t(2026, 12, 14, 12, m, 0));
    p->settings.comms.fwrtlog = true;
    p->settings.comms.fromnet = true;
    minute(t(2026, 12, 14, 12, 7, 0));
    p->settings.comms.fromnet = false;
    at(t(2026, 12, 14, 12, 8, 0));
    EXPECT_EQ(records().size(), 3) << records().join('\n').toStdString();

    p->settings.comms.LogMin = QStringLiteral("15");
    for (int m = 9; m < 9 + 14; ++m)
        minute(t(2026, 12, 14, 12, m, 0));
    EXPECT_EQ(records().size(), 3);
    minute(t(2026, 12, 14, 12, 23, 0));
    EXPECT_EQ(records().size(), 4);
    EXPECT_EQ(records().last().section(',', 0, 2), "14,December,12:23");
}

// With logging off the minute timer's ticks change nothing. Logging turned
// on in the Comms/Files dialog: its next tick writes a record.
TEST_F(DataLogRun, LoggingTurnedOnInTheDialogWritesAtTheNextTick)
{
    start(Block().date(14, 12).time(12, 0, 0));
    at(t(2026, 12, 14, 12, 0, 50));
    p->settings.comms.fwrtlog = false;
    QSignalSpy ticks(&p->dayRecords.TimLog, &platform::Timer::tick);
    p->dayRecords.TimLog.setInterval(5);
    p->dayRecords.TimLog.restart();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks.count() >= 3; }, HungMs));
    EXPECT_EQ(p->dayRecords.dataLog.LogMinCount, 0);
    EXPECT_TRUE(records().isEmpty());

    Form2 dialog(p->setup);
    dialog.show();
    QCoreApplication::processEvents();  // the dialog's activation
    auto* check3 = dialog.findChild<QCheckBox*>(QStringLiteral("Check3"));
    ASSERT_TRUE(check3);
    check3->click();
    ASSERT_TRUE(p->settings.comms.fwrtlog);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !records().isEmpty(); }, HungMs));
    p->dayRecords.TimLog.stop();
    EXPECT_EQ(records().value(0).section(',', 0, 2), "14,December,12:00");
}

// A change of units in the Units dialog: the next block's start-of-day load
// appends the units line, and the records after it are in the new units.
TEST_F(DataLogRun, UnitsChangeAppendsTheUnitsLine)
{
    write("Ostrel.ini", "[Main]\r\nHasRun=True\r\nfWindkph=True\r\nfBarmb=True\r\nfRainmm=True\r\nfTempC=True\r\n"
                        "fwrtlog=True\r\nLogMin=1\r\n");
    initprog(*p);
    start(Block().date(14, 12).time(12, 0, 0));
    minute(t(2026, 12, 14, 12, 1, 0), Block().outTemp(10.0));

    frmSetupUnits_selectTemp(p->setup, TempUnit::F);
    frmSetupUnits_unitOption_Click(p->setup, false);
    frmSetupUnits_selectWind(p->setup, WindUnit::mph);
    frmSetupUnits_unitOption_Click(p->setup, false);
    frmSetupUnits_selectBar(p->setup, PressureUnit::inhg);
    frmSetupUnits_unitOption_Click(p->setup, false);
    frmSetupUnits_selectRain(p->setup, RainUnit::in);
    frmSetupUnits_unitOption_Click(p->setup, true);
    frmSetupUnits_Command1_Click(p->setup);
    initprog(*p);
    minute(t(2026, 12, 14, 12, 2, 0), Block().outTemp(10.0));

    const QStringList all = log();
    ASSERT_EQ(all.size(), 10) << all.join('\n').toStdString();
    EXPECT_EQ(all.mid(0, 7), header(MetricUnits));
    EXPECT_EQ(all[7].section(',', 2, 3), "12:01,+10");
    EXPECT_EQ(all[8], ImperialUnits);
    EXPECT_EQ(all[9].section(',', 2, 3), "12:02,+50");
    EXPECT_FALSE(p->unitsChange.ChangesMade);
}

// The month's last record rolls the file over to the month's archive; the
// next record starts a new file with its header. The interval's scroll bar
// is disabled by the roll-over and enabled again by the new file.
TEST_F(DataLogRun, MonthEndRollsTheLogOver)
{
    clock.time = t(2027, 1, 31, 23, 57, 0);
    start(Block().date(31, 1).time(23, 57, 0));
    minute(t(2027, 1, 31, 23, 58, 0));
    EXPECT_TRUE(p->dayRecords.dataLog.VScroll1Enabled);
    minute(t(2027, 1, 31, 23, 59, 0));
    EXPECT_FALSE(QFile::exists(file("ostrel.dat")));
    EXPECT_FALSE(p->dayRecords.dataLog.VScroll1Enabled);
    EXPECT_EQ(records("logJanuary27.csv").size(), 2);
    EXPECT_EQ(log("logJanuary27.csv").mid(0, 7), header(MetricUnits));
    EXPECT_TRUE(logLines().last().endsWith(" Main log successfully archived and rolled over"));

    minute(t(2027, 2, 1, 0, 0, 0));
    EXPECT_TRUE(p->dayRecords.dataLog.VScroll1Enabled);
    EXPECT_EQ(log().mid(0, 7), header(MetricUnits));
    EXPECT_EQ(records(), QStringList{records().value(0)});
    EXPECT_EQ(records().value(0).section(',', 0, 2), "1,February,00:00");
    minute(t(2027, 2, 1, 0, 1, 0));
    EXPECT_EQ(records().size(), 2);
    EXPECT_EQ(records("logJanuary27.csv").size(), 2);
}

// With Local Save on, every record goes to the local folder's copy too; a
// local folder that has gone never stops the program folder's record and is
// logged once.
TEST_F(DataLogRun, LocalSaveCopyAndAMissingLocalFolder)
{
    QDir(home->path()).mkdir("local");
    p->settings.internet.ftp.LocalSave = true;
    p->settings.internet.ftp.LocalPath = "  " + file("local") + " ";
    start(Block().date(14, 12).time(12, 0, 0));
    minute(t(2026, 12, 14, 12, 1, 0));
    EXPECT_EQ(read("local/ostrel.dat"), read("ostrel.dat"));

    QDir(file("local")).removeRecursively();
    minute(t(2026, 12, 14, 12, 2, 0));
    minute(t(2026, 12, 14, 12, 3, 0));
    EXPECT_EQ(records().size(), 3);
    EXPECT_EQ(logLines().filter("local save folder").size(), 1);
}

// The station simulator on a pseudo-terminal plays the console across the
// year's end, a block every 10 s of its clock; the test ticks TimLog at each
// new station minute. A record a minute; December's log is archived after
// its last record, and January's starts with the header.
class DataLogSimulator : public SimulatorProgram {
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        const QDateTime begin = t(2026, 12, 31, 23, 57, 30);
        stationsim::Reading r = stationsim::readingAt(begin);
        r.outTemp = 4.5;
        start(begin, r, {}, "fwrtlog=True\r\nLogMin=1\r\n");
    }
    // The next block, and TimLog's tick when the station's minute turns.
    void nextBlock()
    {
        const int minuteBefore = clock.time.time().minute();
        sendNextBlock();
        if (clock.time.time().minute() != minuteBefore && p->run.fullystarted)
            p->dayRecords.TimLog.tick();
    }
};

TEST_F(DataLogSimulator, ARecordAMinuteAcrossTheYearsEnd)
{
    while (clock.time < t(2027, 1, 1, 0, 1, 5))
        nextBlock();
    const QStringList december = lines(read("logDecember26.csv"));
    ASSERT_GE(december.size(), 8);
    EXPECT_EQ(december.mid(0, 7),
              header(QStringLiteral(",,, \u00B0C,%, \u00B0C, \u00B0C, \u00B0C,m/S,\u00B0,m/S,\u00B0,hPa,,mm /hour,mm, \u00B0C,%")));
    QStringList times;
    for (const QString& l : december.mid(7))
        times << l.section(',', 0, 2);
    EXPECT_EQ(times, (QStringList{"31,December,23:58", "31,December,23:59"}));
    EXPECT_EQ(december.last().section(',', 3, 3), "+4.5");

    const QStringList january = lines(read("ostrel.dat"));
    ASSERT_EQ(january.size(), 9);
    EXPECT_EQ(january[7].section(',', 0, 2), "1,January,00:00");
    EXPECT_EQ(january[8].section(',', 0, 2), "1,January,00:01");
}

}  // namespace
