/*
 * Tests the units setup dialog's handlers: activation, the midnight or 9am changeover mode, the
 * rollover and one-hour options with their file-age guards, the unit options, and Done, which
 * writes the settings file. Each test loads settings through loadWith, usually marks start-up with
 * started(), then calls a frmSetupUnits_ handler on p->setup. It then checks the unitsChange
 * flags, the dialog's enabled states, the boxes recorded in boxes.shown and the files in the test
 * home. Answers for the boxes a handler will show are queued in boxes.answers before the call.
 * Tests that loop over cases build a fresh Program for each case, and touch ages a file so a guard
 * sees it as written that many seconds ago.
 */
#include "records/Almanac.h"
#include "platform/Clock.h"
#include "platform/Services.h"
#include <QFileInfo>
#include "setup/SetupFixture.h"

#include "app/ConfigLoad.h"
#include "platform/DateText.h"
#include "setup/UnitsRules.h"
#include "setup/UnitsSave.h"
#include "formatting/ReadingFormat.h"
#include "support/LocaleScope.h"
#include "support/ValueBoxes.h"

namespace {

using UnitsDialog = SetupTest;
using records::Box;

// What a box of the day's records shows.
QString shown(const qty::ShownExtreme& box)
{
    return fmt::extreme(box);
}

// The warning texts are compared exactly, CR LF breaks included, so any change to the dialog's
// wording must be copied here.
const QString LogWarning = QStringLiteral(
    "Logging is enabled and changing units will affect the log file.\r\n"
    "You may wish to close and save your log before proceeding");
const QString AlmanacWarning = QStringLiteral(
    "Changing the units will affect your almanac.\r\n"
    "You may wish to archive your almanac file (osextreme.log) before proceeding");
const QString RolloverRefused = QStringLiteral(
    "The almanac has been rolled over and\r\narchived within the last 24 hours.\r\n"
    "To avoid a multiple rollover, please wait\r\nmore than 24 hours from the last\r\n"
    "changeover before altering this setting.");
const QString OneHourNotice = QStringLiteral(
    "Please ensure you understand the implications of changing this setting!.\r\n\r\n"
    "You should consult the Ostrel help file for details of the correct sequence to\r\n"
    "to follow when altering this setting in conjunction with changes to daylight saving.");
const QString OneHourRefused = QStringLiteral(
    "Daily changeover has already taken\r\nplace within the last hour.\r\n"
    "To avoid a multiple changeover, please wait\r\nuntil after 10.00am current local time\r\n"
    "before altering this setting.");
// Yesterday's boxes show this text after an accepted changeover mode change.
const QString NoData = QStringLiteral("- No data available yet -");

// The archive name the almanac's roll-over gives at this reading.
QString archiveName(const QDateTime& reading)
{
    // Takes the station's reading and the fake clock's date, as the roll-over does. The name
    // follows the current locale's month names, which is why the language test below needs
    // almanacArchivePath.
    return records::almanacArchive(reading, platform::clock().now().date()).fileName();
}

TEST_F(UnitsDialog, ActivationWarnsAboutTheLogAndTheAlmanacEveryTime)
{
    loadWith("fwrtlog=True\n");
    write("osextreme.log", "x\r\n");
    // All three flags are set first, so the expectations below show that activation cleared them.
    p->unitsChange.ChangesMade = p->unitsChange.cochanged = p->unitsChange.UnitsChanged = true;
    // Two passes: the warnings come again on the second activation, even though the first pass
    // cleared the change flags.
    for (int i = 0; i < 2; ++i) {
        boxes.shown.clear();
        frmSetupUnits_Form_Activate(p->setup);
        EXPECT_EQ(boxTexts(), (QStringList{LogWarning, AlmanacWarning}));
        // The size is asserted before indexing, so a missing box fails the test instead of reading
        // past the end.
        ASSERT_EQ(boxes.shown.size(), 2);
        EXPECT_EQ(boxes.shown[0].icon, platform::MsgIcon::Information);
        EXPECT_EQ(boxes.shown[0].title, "Ostrel");
    }
    EXPECT_FALSE(p->unitsChange.ChangesMade);
    EXPECT_FALSE(p->unitsChange.cochanged);
    EXPECT_FALSE(p->unitsChange.UnitsChanged);
    EXPECT_TRUE(p->setupDialogs.unitsDialog.Frame5Enabled);
}

TEST_F(UnitsDialog, ActivationOnALanClientLocksTheChangeoverOptions)
{
    loadWith("fromnet=True\nAddOneHour=True\n");
    write("osextreme.log", "x\r\n");
    // Asserting that the load took AddOneHour shows that the later false comes from activation.
    ASSERT_TRUE(p->settings.changeover.AddOneHour);
    frmSetupUnits_Form_Activate(p->setup);
    EXPECT_TRUE(boxes.shown.isEmpty());  // no data log, no almanac warning on a client
    EXPECT_FALSE(p->setupDialogs.unitsDialog.Frame5Enabled);
    EXPECT_FALSE(p->settings.changeover.AddOneHour);
    EXPECT_FALSE(p->setupDialogs.unitsDialog.optonehourEnabled);
}

TEST_F(UnitsDialog, ActivationDuringALoadShowsNothingAndKeepsUnitsChanged)
{
    loadWith("fwrtlog=True\n");
    p->unitsChange.UnitsChanged = true;
    // With initflag set, activation shows no warning and leaves UnitsChanged as it was.
    p->run.initflag = true;
    frmSetupUnits_Form_Activate(p->setup);
    EXPECT_TRUE(boxes.shown.isEmpty());
    EXPECT_TRUE(p->unitsChange.UnitsChanged);
}

TEST_F(UnitsDialog, MidnightPinsTheRolloverToTheFirstDayUntilTheNextActivation)
{
    loadWith("tmidnight=True\ntnineam=False\n");
    started();
    // Every state starts opposite to what midnight mode gives, so each expectation after
    // activation is a change that activation made.
    p->settings.changeover.OptFirst = false;
    p->setupDialogs.unitsDialog.OptFirstEnabled = p->setupDialogs.unitsDialog.OptLastEnabled = p->setupDialogs.unitsDialog.optonehourEnabled = true;
    p->settings.changeover.AddOneHour = true;
    frmSetupUnits_Form_Activate(p->setup);
    EXPECT_TRUE(p->settings.changeover.OptFirst);
    EXPECT_FALSE(p->setupDialogs.unitsDialog.OptFirstEnabled);
    EXPECT_FALSE(p->setupDialogs.unitsDialog.OptLastEnabled);
    EXPECT_FALSE(p->settings.changeover.AddOneHour);
    EXPECT_FALSE(p->setupDialogs.unitsDialog.optonehourEnabled);

    // OK accepts the reset warning that selectNineam shows. The mode changes, but the options stay
    // disabled.
    boxes.answers = {platform::MsgResult::OK};
    frmSetupUnits_selectNineam(p->setup);
    EXPECT_TRUE(p->settings.changeover.tnineam);
    EXPECT_FALSE(p->setupDialogs.unitsDialog.OptFirstEnabled);  // not until Done or the next activation
    frmSetupUnits_Form_Activate(p->setup);
    EXPECT_TRUE(p->setupDialogs.unitsDialog.OptFirstEnabled);
    EXPECT_TRUE(p->setupDialogs.unitsDialog.optonehourEnabled);
}

TEST_F(UnitsDialog, ChangeoverModeCancelRestoresAndOkResets)
{
    struct Case {
        platform::MsgResult answer;
        bool toMidnight;
    };
    // Each answer is tried in each direction. toMidnight starts from the empty settings, whose
    // mode is 9am (Cancel restores tmidnight false); the other cases start from midnight.
    for (const Case c : {Case{platform::MsgResult::Cancel, true}, Case{platform::MsgResult::OK, true},
                         Case{platform::MsgResult::Cancel, false}, Case{platform::MsgResult::OK, false}}) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.toMidnight).arg(int(c.answer)).toStdString());
        // A new Program has no settings path, so it is set again before loading.
        p = std::make_unique<Program>(nullptr, std::make_unique<FakeCommPort>());
        p->IniFile.File = file("Ostrel.ini");
        loadWith(c.toMidnight ? "" : "tmidnight=True\ntnineam=False\n");
        started();
        // An accepted change must delete this file and a cancelled one must keep it.
        write("ostreYDay.log", "yesterday\r\n");
        DayExtremes& e = p->dayRecords.ext;
        // Today's and yesterday's boxes are filled so the reset has something to clear. The rain
        // total is expected to survive an OK.
        e.today.set(Box::TempMax, 20.1, QStringLiteral("14:35"), p->units);
        e.maxtemp = 20.1;
        e.minbar = 1001;
        e.today.set(Box::DewMax, 5.0, QStringLiteral("13:10"), p->units);
        e.today.set(Box::Rain, 2.5, QString(), p->units);
        e.yesterday.set(Box::TempMax, 18.5, QStringLiteral("15:05"), p->units);
        // The handler beeps once with its warning, whatever the answer.
        const int beeps = sound.beeps;
        // Snapshot of the settings file: an accepted change must leave it unchanged, since only
        // Done stores.
        const QByteArray before = read("Ostrel.ini");
        boxes.answers = {c.answer};
        if (c.toMidnight)
            frmSetupUnits_selectMidnight(p->setup);
        else
            frmSetupUnits_selectNineam(p->setup);
        // One box, the reset warning, for either answer; its text depends on the direction only.
        ASSERT_EQ(boxes.shown.size(), 1);
        EXPECT_EQ(boxes.shown[0].buttons, platform::MsgButtons::OKCancel);
        EXPECT_EQ(boxes.shown[0].title, "Click OK to Continue, Cancel to abort change.");
        EXPECT_EQ(boxes.shown[0].text,
                  c.toMidnight ? "Changing this setting will reset the graphs as well as all accumulated data for "
                                 "Today & Yesterday.\r\nIt will also disable email sending and clear email "
                                 "sending times."
                               : "Changing this setting will reset the accumulated data for Today & Yesterday\r\n"
                                 "as well as disabling email sending and clearing email sending times.");
        EXPECT_EQ(sound.beeps, beeps + 1);
        const auto& co = p->settings.changeover;
        const auto& d = p->setupDialogs.unitsDialog;
        const auto& u = p->unitsChange;
        EXPECT_FALSE(d.RstChanged);
        if (c.answer == platform::MsgResult::Cancel) {
            EXPECT_EQ(co.tmidnight, !c.toMidnight);  // back to the loaded mode
            EXPECT_EQ(co.tnineam, c.toMidnight);
            EXPECT_FALSE(u.ChangesMade);
            EXPECT_FALSE(u.cochanged);
            // Cancel leaves the boxes as they were formatted: 20.1 shows as "+20.1 °C at 14:35",
            // and 5.0 as "+5 °C".
            EXPECT_EQ(shown(e.today[Box::TempMax]), "+20.1 \u00B0C at 14:35");
            EXPECT_EQ(shown(e.today[Box::DewMax]), "+5 \u00B0C at 13:10");
            EXPECT_EQ(shown(e.yesterday[Box::TempMax]), "+18.5 \u00B0C at 15:05");
            EXPECT_DOUBLE_EQ(e.maxtemp, 20.1);
            EXPECT_TRUE(QFile::exists(file("ostreYDay.log")));
        } else {
            EXPECT_EQ(co.tmidnight, c.toMidnight);
            EXPECT_TRUE(u.ChangesMade);
            EXPECT_TRUE(u.cochanged);
            // Today's boxes empty but rain today's; yesterday's say there is
            // no data yet (the main window's and the additional window's).
            EXPECT_EQ(shown(e.today[Box::TempMax]), "");
            EXPECT_EQ(shown(e.today[Box::DewMax]), "");
            EXPECT_EQ(shown(e.today[Box::Rain]), "2.5 mm");
            // The values the reset leaves in the running extremes, checked exactly.
            EXPECT_DOUBLE_EQ(e.maxtemp, -999);
            EXPECT_DOUBLE_EQ(e.minbar, 9999);
            EXPECT_DOUBLE_EQ(e.mintemp, 999);
            EXPECT_EQ(shown(e.yesterday[Box::TempMax]), NoData);
            EXPECT_EQ(shown(e.yesterday[Box::RainMax]), NoData);
            // Yesterday's rain shows " -- " rather than the no-data text that the other yesterday
            // boxes get.
            EXPECT_EQ(shown(e.yesterday[Box::Rain]), " -- ");
            EXPECT_EQ(shown(e.yesterday[Box::InMin]), NoData);
            EXPECT_FALSE(QFile::exists(file("ostreYDay.log")));
            EXPECT_EQ(read("Ostrel.ini"), before);  // stored only by Done
        }
        // Cleared so the next case's size check counts only its own box.
        boxes.shown.clear();
    }
}

TEST_F(UnitsDialog, ClicksBeforeStartUpOrDuringALoadChangeNothing)
{
    // Variant 0 is before start-up; variant 1 has started but is in a load (initflag).
    for (int variant = 0; variant < 2; ++variant) {
        SCOPED_TRACE(variant);
        p = std::make_unique<Program>(nullptr, std::make_unique<FakeCommPort>());
        p->IniFile.File = file("Ostrel.ini");
        loadWith();
        write("osextreme.log", "x\r\n");
        // A 60-second-old almanac would make the one-hour option refuse, so the empty box list
        // shows the guard never ran.
        touch("osextreme.log", 60);
        if (variant == 1) {
            started();
            p->run.initflag = true;
        }
        frmSetupUnits_selectMidnight(p->setup);
        frmSetupUnits_setOneHour(p->setup, true);
        frmSetupUnits_selectWind(p->setup, WindUnit::knots);
        EXPECT_TRUE(boxes.shown.isEmpty());
        EXPECT_FALSE(p->unitsChange.cochanged);
        // The clicked options keep their new values, but no box is shown and cochanged stays
        // false.
        EXPECT_TRUE(p->settings.changeover.tmidnight);
        EXPECT_TRUE(p->settings.changeover.AddOneHour);
        // A unit option tests start-up only, not the load.
        EXPECT_EQ(p->unitsChange.ChangesMade, variant == 1);
    }
}

TEST_F(UnitsDialog, UnitOptionsMarkTheChangeAndRainEmptiesItsBox)
{
    loadWith();
    started();
    qty::RainLastHour& rain = p->stationLink.rainRing.hour;
    rain.sum = 1.2f;
    rain.shown.set(1.2f, p->units);
    ASSERT_EQ(valueBoxText(p->stationLink, ValueBox::RainLastHour), "1.2 mm");
    // kph is the loaded wind unit, so selecting it again does not count as a change.
    frmSetupUnits_selectWind(p->setup, WindUnit::kph);  // already selected: no click
    EXPECT_FALSE(p->unitsChange.ChangesMade);
    frmSetupUnits_selectTemp(p->setup, TempUnit::F);
    EXPECT_TRUE(p->unitsChange.ChangesMade);
    // A temperature change leaves the rain box's text and its boxEmptied flag alone.
    EXPECT_EQ(valueBoxText(p->stationLink, ValueBox::RainLastHour), "1.2 mm");
    EXPECT_FALSE(rain.boxEmptied);
    // The box's text was in the old rain unit: the main window empties it
    // until the ring is shown again (the window's own test sees it go).
    frmSetupUnits_selectRain(p->setup, RainUnit::in);
    EXPECT_TRUE(rain.boxEmptied);
    EXPECT_TRUE(boxes.shown.isEmpty());
}

TEST_F(UnitsDialog, FirstDayRolloverGuardLooksAtTheArchiveOfTwoDaysBack)
{
    struct Case {
        qint64 ageSeconds;  // < 0: in the future; 0: no archive
        bool refused;
    };
    // The boundaries bracket the 24-hour window: ages of 2 and 86400 seconds are refused, while 1,
    // 86401, no archive and a future time are accepted.
    const Case cases[] = {{600, true}, {86400, true}, {2, true}, {1, false}, {86401, false},
                          {25 * 3600, false}, {0, false}, {-3600, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ageSeconds);
        p = std::make_unique<Program>(nullptr, std::make_unique<FakeCommPort>());
        p->IniFile.File = file("Ostrel.ini");
        loadWith("alRoll=1445\n");
        started();
        const QString name = archiveName(p->stationLink.clock.dtvar);
        // Removed first so an archive from an earlier case cannot count; an age of 0 then leaves
        // none.
        QFile::remove(file(name));
        if (c.ageSeconds != 0)
            touch(name, c.ageSeconds);
        frmSetupUnits_selectRollover(p->setup, true);
        // OptFirst is set only when the guard lets it through; a refusal shows exactly one box.
        EXPECT_EQ(p->settings.changeover.OptFirst, !c.refused);
        EXPECT_EQ(boxTexts(), c.refused ? QStringList{RolloverRefused} : QStringList{});
    }
}

// The guard tests the very file the almanac's roll-over writes: the month of
// the changeover's reading less 25 days, the year of the computer's date less
// one day (the station's clock may be a year out).
TEST_F(UnitsDialog, GuardTestsTheArchiveTheRollOverWrote)
{
    loadWith();
    started();
    // On 1 January, less 25 days falls in December of the year before; on 1 March it falls in
    // February of the same year.
    for (const QDateTime& reading : {QDateTime(QDate(2027, 1, 1), QTime(8, 59, 55)),
                                     QDateTime(QDate(2026, 3, 1), QTime(0, 0, 7))}) {
        SCOPED_TRACE(reading.toString().toStdString());
        p->stationLink.clock.dtvar = reading;
        // An almanac file is written so RollAlmanac has something to archive.
        write("osextreme.log", "1,January\r\n");
        records::AlmanacState state;
        records::FileWork work;
        work.folder = home->path();
        work.dtvar = reading;
        work.computerDate = platform::clock().now().date();
        // The roll-over is run directly, with the reading and computer date the program uses. The
        // check is that almanacArchivePath names the file it wrote.
        records::RollAlmanac(5, state, work);
        // If the almanac did not move, the archive checks below would prove nothing.
        ASSERT_FALSE(QFile::exists(file("osextreme.log")));
        EXPECT_TRUE(QFile::exists(almanacArchivePath(p->stationLink.clock.dtvar)));
        EXPECT_TRUE(QFileInfo(almanacArchivePath(p->stationLink.clock.dtvar)).fileName().startsWith(
            reading.date().month() == 1 ? "alDecember" : "alFebruary"));
        // Removed so the second reading cannot pass on the first reading's file.
        QFile::remove(almanacArchivePath(p->stationLink.clock.dtvar));
    }
}

// An archive the roll-over wrote before a change of the desktop's language
// is found under its name in the language it was written in.
TEST_F(UnitsDialog, GuardFindsTheArchiveWrittenInAnotherLanguage)
{
    loadWith();
    started();
    const QDateTime reading(QDate(2026, 3, 1), QTime(0, 0, 7));
    p->stationLink.clock.dtvar = reading;
    {
        // The archive is written while the English locale is in force; LocaleScope restores the
        // locale at the end of the block.
        LocaleScope english(localeNamed("en_US"));
        write(archiveName(reading), "1,February\r\n");
    }
    LocaleScope french(localeNamed("fr_FR"));
    // Asserts that under French the computed name differs, so the expectation below cannot pass by
    // the name alone.
    ASSERT_EQ(archiveName(reading).left(9), QStringLiteral("alf\u00E9vrier"));
    EXPECT_EQ(QFileInfo(almanacArchivePath(reading)).fileName(), QStringLiteral("alFebruary26.csv"));
}

TEST_F(UnitsDialog, OneHourOffsetRefusedWithin62MinutesOfTheAlmanac)
{
    struct Case {
        qint64 ageSeconds;  // 0: no almanac
        bool refused;
    };
    // 3719 seconds is refused and 3720 seconds (62 minutes) is accepted. The notice box comes
    // first in every case, and the refusal follows only inside the window.
    for (const Case& c : {Case{61 * 60, true}, Case{3719, true}, Case{3720, false}, Case{63 * 60, false},
                          Case{0, false}}) {
        SCOPED_TRACE(c.ageSeconds);
        p = std::make_unique<Program>(nullptr, std::make_unique<FakeCommPort>());
        p->IniFile.File = file("Ostrel.ini");
        loadWith();
        started();
        // With 0, the almanac is absent rather than new.
        QFile::remove(file("osextreme.log"));
        if (c.ageSeconds)
            touch("osextreme.log", c.ageSeconds);
        frmSetupUnits_setOneHour(p->setup, true);
        EXPECT_EQ(p->settings.changeover.AddOneHour, !c.refused);
        EXPECT_EQ(boxTexts(), c.refused ? (QStringList{OneHourNotice, OneHourRefused}) : QStringList{OneHourNotice});
    }
}

TEST_F(UnitsDialog, DoneWritesTheMainKeysInItsOwnOrder)
{
    loadWith("FTPPort=2121\nWebComment=Hello\n");
    started();
    frmSetupUnits_selectWind(p->setup, WindUnit::mph);
    frmSetupUnits_selectBar(p->setup, PressureUnit::inhg);
    frmSetupUnits_selectTemp(p->setup, TempUnit::F);
    frmSetupUnits_selectRain(p->setup, RainUnit::in);
    p->settings.units.newchill = false;
    frmSetupUnits_setOneHour(p->setup, true);
    p->settings.comments.WebComment = "Edited";
    // Done stores the empty placeholder for WebComment2 whatever this holds, as the expected text
    // shows.
    p->settings.comments.WebComment2 = "Not stored";
    // The port typed in the dialog's field is what Done stores.
    p->fields.FTPPort = "2222";
    p->settings.comms.iplist = {"10.0.0.1", "10.0.0.2", "10.0.0.3"};
    p->settings.log.LogAPRS = true;
    // The form is shown so the test can see Done hide it.
    p->windows().show(Form::frmSetupUnits);
    frmSetupUnits_Command1_Click(p->setup);
    EXPECT_FALSE(p->windows().isVisible(Form::frmSetupUnits));
    EXPECT_TRUE(p->unitsChange.UnitsChanged);
    // The whole file is compared, so the order of the keys and every default the load supplied
    // must match. UpTime comes from the fake clock.
    EXPECT_EQ(iniText(),
              "[Main]\n"
              "HasRun=True\n"
              "FTPPort=2222\n"
              "WebComment=Edited\n"
              "UpTime=12/14/2026 10:00:00 AM\n"
              "APRSserver=cwop.aprs.net\n"
              "APRSport=23\n"
              "APRS_server_responds=yes\n"
              "APRS2server=rotate.aprs.net\n"
              "APRS2port=23\n"
              "APRS_2server_responds=yes\n"
              "ErrorPop=False\n"
              "AddOneHour=True\n"
              "fcom1=True\n"
              "fcom2=False\n"
              "fcom3=False\n"
              "fcom4=False\n"
              "bcastnet=False\n"
              "fromnet=False\n"
              "fwrtlog=False\n"
              "fBarhpa=False\n"
              "fBarinhg=True\n"
              "fBarmb=False\n"
              "fRainin=True\n"
              "fRainmm=False\n"
              "fTempC=False\n"
              "fTempF=True\n"
              "fWindknots=False\n"
              "fWindkph=False\n"
              "fWindmph=True\n"
              "fWindms=False\n"
              "tmidnight=False\n"
              "tnineam=True\n"
              "LogMin=15\n"
              "numofentries=3\n"
              "iplist(0)=10.0.0.1\n"
              "iplist(1)=10.0.0.2\n"
              "iplist(2)=10.0.0.3\n"
              "mlogftp=False\n"
              "mlogmail=False\n"
              "InGraphs=True\n"
              "NoFTPop=False\n"
              "NoMailPop=False\n"
              "WebComment2=<!--empty-->\n"
              "DrwGrafs=False\n"
              "WUactive=False\n"
              "HWactive=False\n"
              "newchill=False\n"
              "alRoll=5\n"
              // The internet settings load stores the APRS passcode it read.
              "[FTP]\n"
              "APRSpass=-1\n");
    // 9am mode with AddOneHour set gives captions at 10:00 am.
    EXPECT_EQ(p->dayRecords.rainCaptions.Label33.Caption, "Since 10:00 am");
    EXPECT_EQ(p->dayRecords.rainCaptions.Label34.Caption, "24 Hours prior to 10:00 am");
    EXPECT_EQ(p->settings.comms.iplist.size(), 3);

    // Reloading from the written file and checking the derived unit texts shows that the stored
    // flags round-trip.
    initprog(*p);
    EXPECT_EQ(p->units.wunit, "MPH");
    EXPECT_EQ(p->units.bunit, "In.Hg");
    EXPECT_EQ(p->units.runit, "In.");
    EXPECT_EQ(p->units.tunit, QStringLiteral(" \u00B0F"));
    EXPECT_FALSE(p->settings.units.newchill);
    EXPECT_TRUE(p->settings.changeover.AddOneHour);
    EXPECT_EQ(p->dayRecords.rainCaptions.lblRainT.Caption, "Rainfall so far today since 10:00 am");
}

TEST_F(UnitsDialog, DoneSettlesTheRolloverForTheChangeoverMode)
{
    struct Case {
        const char* settings;
        qint64 archiveAge;  // 0: none
        const char* alRoll;
        bool enabled;
        const char* caption;
    };
    // In midnight mode the stored alRoll depends on the archive for the reading: none gives 5, a
    // 600-second-old one gives 1445, and both disable the rollover options. 9am mode keeps 1445
    // and enables them.
    const Case cases[] = {
        {"tmidnight=True\ntnineam=False\n", 0, "5", false, "Since Midnight"},
        {"tmidnight=True\ntnineam=False\n", 600, "1445", false, "Since Midnight"},
        {"alRoll=1445\n", 600, "1445", true, "Since 10:00 am"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        p = std::make_unique<Program>(nullptr, std::make_unique<FakeCommPort>());
        p->IniFile.File = file("Ostrel.ini");
        loadWith(c.settings);
        started();
        p->settings.changeover.OptFirst = false;  // the last day chosen in the dialog
        p->settings.changeover.AddOneHour = true;  // left selected with midnight
        const QString name = archiveName(p->stationLink.clock.dtvar);
        // Removed so only the case's own archive, if any, is seen.
        QFile::remove(file(name));
        if (c.archiveAge)
            touch(name, c.archiveAge);
        frmSetupUnits_Command1_Click(p->setup);
        EXPECT_EQ(ini("Main", "alRoll"), c.alRoll);
        EXPECT_EQ(p->setupDialogs.unitsDialog.OptFirstEnabled, c.enabled);
        EXPECT_EQ(p->setupDialogs.unitsDialog.OptLastEnabled, c.enabled);
        EXPECT_EQ(p->dayRecords.rainCaptions.Label33.Caption, c.caption);
    }
}

TEST_F(UnitsDialog, DoneWithAnErrorPendingOrOnAClient)
{
    loadWith();
    const QByteArray before = read("Ostrel.ini");
    // With a fatal error reported, Done leaves the file untouched but still sets UnitsChanged,
    // sets the captions and hides the form.
    p->policy().fatalReported();
    p->settings.changeover.tmidnight = true;
    p->settings.changeover.tnineam = false;
    p->windows().show(Form::frmSetupUnits);
    frmSetupUnits_Command1_Click(p->setup);
    EXPECT_EQ(read("Ostrel.ini"), before);
    EXPECT_TRUE(p->unitsChange.UnitsChanged);
    EXPECT_EQ(p->dayRecords.rainCaptions.Label33.Caption, "Since Midnight");
    EXPECT_FALSE(p->windows().isVisible(Form::frmSetupUnits));

    // Once the error is cleared, Done writes again: fromnet is stored, but the captions stay as
    // loaded.
    p->policy().fatalCleared();
    p->settings.comms.fromnet = true;
    p->settings.changeover.tmidnight = false;
    p->settings.changeover.tnineam = true;
    frmSetupUnits_Command1_Click(p->setup);
    EXPECT_EQ(p->dayRecords.rainCaptions.Label33.Caption, "Since Midnight");  // a client's captions are the load's
    EXPECT_EQ(ini("Main", "fromnet"), "True");
}

TEST_F(UnitsDialog, StoredCommentsAndPortFollowTheirRules)
{
    struct Case {
        const char* stored;
        const char* editor;
        const char* port;
        const char* expectComment;
        const char* expectPort;
    };
    // No stored comment gives the placeholder even when text is typed. A stored comment is
    // replaced by the editor's text, and an empty editor leaves the key missing. A missing port is
    // stored as 21, and 990 is kept.
    const Case cases[] = {
        {"", "Typed", "", "<!--empty-->", "21"},
        {"WebComment=Old\n", "New", "FTPPort=21\n", "New", "21"},
        {"WebComment=Old\n", "", "FTPPort=990\n", "", "990"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.editor);
        p = std::make_unique<Program>(nullptr, std::make_unique<FakeCommPort>());
        p->IniFile.File = file("Ostrel.ini");
        loadWith(QByteArray(c.stored) + c.port);
        p->settings.comments.WebComment = QString::fromLatin1(c.editor);
        frmSetupUnits_Command1_Click(p->setup);
        // An empty expectation stands for the key being absent, which ini reports as "<missing>".
        EXPECT_EQ(ini("Main", "WebComment"), c.expectComment[0] ? c.expectComment : "<missing>");
        EXPECT_EQ(ini("Main", "FTPPort"), c.expectPort);
    }
}

}  // namespace
