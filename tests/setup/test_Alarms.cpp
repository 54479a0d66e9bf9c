/*
 * Covers the alarm settings load, the alarms dialog's value boxes and scroll bars, its Done
 * button, and the alarm timer that ends raised alarm marks. Each test writes a settings file,
 * loads the program through SetupTest::loadWith, then reads AlarmSettings and the dialog state, or
 * calls the dialog's handlers (Form_Activate, setScroll, Command1_Click, TimAlarm_Timer) directly,
 * as the dialog would. Thresholds are reached through alarmThresholdKeys, whose entries pair a
 * settings key with a member pointer into AlarmSettings, so tests can compare them in table order.
 * Tests needing several loads replace p with a fresh Program and point its IniFile at the test
 * file before loading again.
 */
#include "setup/SetupFixture.h"

#include "core/ConfigLoad.h"
#include "setup/AlarmDisplay.h"
#include "setup/AlarmKeys.h"
#include "setup/AlarmLoad.h"
#include "setup/AlarmsDialogRules.h"
#include "support/WaitLimit.h"

#include <QTest>

namespace {

using Alarms = SetupTest;

// Holds thresholds in alarmThresholdKeys order, so a whole load can be checked against one
// expected array.
struct Thresholds {
    float v[13];
};

// Reads each key's member pointer in table order; i is not bounded, so the table must have no more
// than 13 entries, and any slots past its end stay zero from the value-initialisation.
Thresholds thresholdsOf(const AlarmSettings& a)
{
    Thresholds t{};
    int i = 0;
    for (const AlarmThresholdKey& k : alarmThresholdKeys())
        t.v[i++] = a.*k.field;
    return t;
}

TEST_F(Alarms, NoSectionGivesTheDefaults)
{
    loadWith();
    const Thresholds t = thresholdsOf(p->alarmSettings);
    const float expected[13] = {37.8f, 1, 95, 20, 1030, 995, 0, 50, 25, 25, 1, 37.8f, 10};
    for (int i = 0; i < 13; ++i)
        EXPECT_FLOAT_EQ(t.v[i], expected[i]) << i;
    // Positions in the order of the table: VScroll1..8, 13, 9..12.
    const int order[13] = {1, 2, 3, 4, 5, 6, 7, 8, 13, 9, 10, 11, 12};
    // A bar's position is its threshold over the row's step: rows stepped by 0.1 show ten times
    // the value, so the tenth entry's 25 becomes 250 on VScroll9, while whole-number rows keep it,
    // so the ninth entry's 25 stays 25 on VScroll13.
    const int positions[13] = {378, 10, 95, 20, 1030, 995, 0, 50, 25, 250, 10, 378, 100};
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(p->setupDialogs.alarmsDialog.VScroll[order[i]], positions[i]) << order[i];
    for (const AlarmSwitchKey& k : alarmSwitchKeys())
        EXPECT_FALSE(p->alarmSettings.*k.box) << k.key;
    // The load creates the dialog without showing it.
    EXPECT_TRUE(p->windows().isLoaded(Form::frmAlarms));
    EXPECT_FALSE(p->windows().isVisible(Form::frmAlarms));
    EXPECT_EQ(logLines().size(), 1);  // only the start line
}

// Only the exact text True turns a switch on: "true" is refused with one log line that names the
// key and says False was used, while False itself is taken without a log line.
TEST_F(Alarms, SwitchesAreOnOnlyWhenExactlyTrue)
{
    loadWith("", "[Alarms]\nfAOuTempHi=True\nfAOuTempLo=true\nfaDewCu=True\nfaMail=True\nfASound=False\n");
    const AlarmSettings& a = p->alarmSettings;
    EXPECT_TRUE(a.chkAOuTempHi);
    EXPECT_FALSE(a.chkAOuTempLo);
    EXPECT_TRUE(a.chkADewCur);    // written faDewCu, read fADewCu
    EXPECT_TRUE(a.chkAlarmMail);  // written faMail, read fAMail
    EXPECT_FALSE(a.chkASound);
    const QStringList log = logLines();
    ASSERT_EQ(log.size(), 2);
    EXPECT_TRUE(log[1].endsWith(" Setting fAOuTempLo=\"true\" in Ostrel.ini is not valid, False used"));
}

TEST_F(Alarms, HandEditedThresholdsFallBackToTheirDefaults)
{
    struct Case {
        const char* line;
        const char* key;
        float value;
        const char* logged;  // nullptr: accepted
    };
    // Rejected cases cover text, a value above the row's top (59.1), one below its bottom (-39.5),
    // and an overflowing exponent; each is replaced by the row's default, which the log line
    // quotes.
    const Case cases[] = {
        {"ATempHi=abc", "ATempHi", 37.8f, " Setting ATempHi=\"abc\" in Ostrel.ini is not valid, 37.8 used"},
        {"ATempHi=59.1", "ATempHi", 37.8f, " Setting ATempHi=\"59.1\" in Ostrel.ini is not valid, 37.8 used"},
        {"ATempLo=-39.5", "ATempLo", 1, " Setting ATempLo=\"-39.5\" in Ostrel.ini is not valid, 1 used"},
        {"AHumLo=10", "AHumLo", 20, " Setting AHumLo=\"10\" in Ostrel.ini is not valid, 20 used"},
        {"ARainHi=1e9", "ARainHi", 50, " Setting ARainHi=\"1e9\" in Ostrel.ini is not valid, 50 used"},
        {"ATempHi=37,9", "ATempHi", 37.9f, nullptr},  // either decimal point
        {"ATempLo=-39", "ATempLo", -39, nullptr},
        {"ABarLo=796", "ABarLo", 796, nullptr},
        {"AItempHi=0.1", "AItempHi", 0.1f, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Removing the log lets each case count only its own lines: one start line, plus one if
        // the value was refused.
        QFile::remove(file("osrprog.log"));
        // A fresh Program keeps one case's loaded thresholds from showing up in the next.
        p = std::make_unique<Program>(nullptr, std::make_unique<FakeCommPort>());
        p->IniFile.File = file("Ostrel.ini");
        loadWith("", QByteArray("[Alarms]\n") + c.line + "\n");
        // A refused value is only logged: the program neither ends nor shows a box.
        EXPECT_EQ(process.endCount, 0);
        EXPECT_TRUE(boxes.shown.isEmpty());
        float value = 0;
        // If no key matched, value stays 0 and the comparison below fails.
        for (const AlarmThresholdKey& k : alarmThresholdKeys())
            if (QLatin1String(k.key) == QLatin1String(c.key))
                value = p->alarmSettings.*k.field;
        EXPECT_FLOAT_EQ(value, c.value);
        const QStringList log = logLines();
        if (c.logged) {
            ASSERT_EQ(log.size(), 2);
            EXPECT_TRUE(log[1].endsWith(QString::fromLatin1(c.logged))) << log[1].toStdString();
        } else {
            EXPECT_EQ(log.size(), 1);
        }
    }
}

// 37.85 lies between positions 378 and 379 at the 0.1 step. On the first load the bar already
// stands at 378, so it does not move and the field keeps 37.85. Loading 20 moves the bar to 200;
// loading 37.85 again moves it back to 378, and that move sets the field from the bar, 378 × 0.1 =
// 37.8.
TEST_F(Alarms, ThresholdBetweenTwoPositionsKeepsItsValueUntilTheBarMoves)
{
    loadWith("", "[Alarms]\nATempHi=37.85\n");
    // The position 378 is the one the bar already had: the field keeps 37.85.
    EXPECT_EQ(p->setupDialogs.alarmsDialog.VScroll[1], 378);
    EXPECT_FLOAT_EQ(p->alarmSettings.ATempHi, 37.85f);

    writeIni("[Main]\nHasRun=True\n[Alarms]\nATempHi=20\n");
    getalarms(p->setup);
    EXPECT_EQ(p->setupDialogs.alarmsDialog.VScroll[1], 200);
    writeIni("[Main]\nHasRun=True\n[Alarms]\nATempHi=37.85\n");
    getalarms(p->setup);
    EXPECT_EQ(p->setupDialogs.alarmsDialog.VScroll[1], 378);
    EXPECT_FLOAT_EQ(p->alarmSettings.ATempHi, 37.8f);  // the bar moved: the field follows it
}

// Each case loads fresh and checks one box, either the threshold in its own unit or a converted
// one: 12.5 m/s × 3.6 = 45 km/h, and -40 °C shows as -40 °F, since both scales meet there.
TEST_F(Alarms, ValueBoxesShowTheThresholdsAndTheirEquivalents)
{
    struct Case {
        const char* alarms;
        QString AlarmsDialogState::*box;
        const char* shown;
    };
    const Case cases[] = {
        {"", &AlarmsDialogState::TxtAOuTempHi, "37.8 \u00B0C"},
        {"", &AlarmsDialogState::Text2, "100 \u00B0F"},
        {"", &AlarmsDialogState::TxtAOuTempLo, "1 \u00B0C"},
        {"", &AlarmsDialogState::Text4, "33.8 \u00B0F"},
        {"", &AlarmsDialogState::TxtAOuHumHi, "95 %"},
        {"", &AlarmsDialogState::TxtABarHi, "1030 HPA"},
        {"", &AlarmsDialogState::Text8, "30.41 In.Hg"},
        {"", &AlarmsDialogState::Text10, "29.38 In.Hg"},
        {"", &AlarmsDialogState::TxtARainHi, "50 mm/Hr"},
        {"", &AlarmsDialogState::Text16, "1.97 In./Hr"},
        {"", &AlarmsDialogState::TxtARainAm, "25 mm"},
        {"", &AlarmsDialogState::Text3, "0.98 In."},
        {"", &AlarmsDialogState::TxtADewHi, "25 \u00B0C"},
        {"", &AlarmsDialogState::Text18, "77 \u00B0F"},
        {"", &AlarmsDialogState::TxtAInTempLo, "10 \u00B0C"},
        {"", &AlarmsDialogState::Text24, "50 \u00B0F"},
        {"", &AlarmsDialogState::TxtAWindHi, "0 m/s"},
        {"", &AlarmsDialogState::Text12, "0 km/h"},
        {"", &AlarmsDialogState::Text13, "0 MPH"},
        {"", &AlarmsDialogState::Text14, "0 KT"},
        {"AWindHi=12.5\n", &AlarmsDialogState::Text12, "45 km/h"},
        {"AWindHi=12.5\n", &AlarmsDialogState::Text13, "28 MPH"},
        {"AWindHi=12.5\n", &AlarmsDialogState::Text14, "24.6 KT"},
        {"ADewLo=-10\n", &AlarmsDialogState::Text20, "14 \u00B0F"},
        {"ATempHi=-40\n", &AlarmsDialogState::Text2, "-40 \u00B0F"},
        {"ARainHi=998\n", &AlarmsDialogState::Text16, "39.29 In./Hr"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        p = std::make_unique<Program>(nullptr, std::make_unique<FakeCommPort>());
        p->IniFile.File = file("Ostrel.ini");
        loadWith("", QByteArray("[Alarms]\n") + c.alarms);
        // Activation fills the dialog's text fields from the loaded thresholds before the box is
        // read.
        frmAlarms_Form_Activate(p->setup);
        EXPECT_EQ(p->setupDialogs.alarmsDialog.*c.box, QString::fromUtf8(c.shown));
    }
}

// Setting a bar one position up or down moves its threshold by one row step and refreshes both
// unit boxes: 378 + 1 gives 37.9 °C and 100.2 °F, and VScroll5 at 1030 − 1 gives 1029.
TEST_F(Alarms, OneClickUpMovesTheThresholdByOneStep)
{
    loadWith();
    frmAlarms_Form_Activate(p->setup);
    frmAlarms_setScroll(p->setup, 1, p->setupDialogs.alarmsDialog.VScroll[1] + 1);
    EXPECT_FLOAT_EQ(p->alarmSettings.ATempHi, 37.9f);
    EXPECT_EQ(p->setupDialogs.alarmsDialog.TxtAOuTempHi, QStringLiteral("37.9 \u00B0C"));
    EXPECT_EQ(p->setupDialogs.alarmsDialog.Text2, QStringLiteral("100.2 \u00B0F"));
    frmAlarms_setScroll(p->setup, 5, p->setupDialogs.alarmsDialog.VScroll[5] - 1);
    EXPECT_FLOAT_EQ(p->alarmSettings.ABarHi, 1029);
    // The bars stop at their ends.
    frmAlarms_setScroll(p->setup, 4, 5);
    EXPECT_EQ(p->setupDialogs.alarmsDialog.VScroll[4], 11);
    EXPECT_FLOAT_EQ(p->alarmSettings.AHumLo, 11);
    frmAlarms_setScroll(p->setup, 12, 999);
    EXPECT_FLOAT_EQ(p->alarmSettings.AItempLo, 50);
    EXPECT_EQ(read("Ostrel.ini").count("[Alarms]"), 0);  // live at once, stored only by Done
}

// Only tmidnight=True gives the midnight caption; the default and AddOneHour=True both give the
// 9.00am one.
TEST_F(Alarms, RainAmountCaptionFollowsTheChangeoverMode)
{
    struct Case {
        const char* main;
        const char* caption;
    };
    const Case cases[] = {
        {"tmidnight=True\ntnineam=False\n", "Alarm if Rainfall since midnight is more than ..."},
        {"", "Alarm if Rainfall since 9.00am is more than ....."},
        {"AddOneHour=True\n", "Alarm if Rainfall since 9.00am is more than ....."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.main);
        p = std::make_unique<Program>(nullptr, std::make_unique<FakeCommPort>());
        p->IniFile.File = file("Ostrel.ini");
        loadWith(c.main);
        frmAlarms_Form_Activate(p->setup);
        EXPECT_EQ(p->setupDialogs.alarmsDialog.chkARainAmCaption, c.caption);
    }
}

// With fromnet=True, activation forces alarm mail off and disables its box, and Done writes
// faMail=False. Clearing fromnet and redrawing the values leaves the box disabled.
TEST_F(Alarms, LanClientKeepsTheAlarmMailOff)
{
    loadWith("fromnet=True\n", "[Alarms]\nfAMail=True\n");
    frmAlarms_Form_Activate(p->setup);
    EXPECT_FALSE(p->alarmSettings.chkAlarmMail);
    EXPECT_FALSE(p->setupDialogs.alarmsDialog.chkAlarmMailEnabled);
    frmAlarms_Command1_Click(p->setup);
    EXPECT_EQ(ini("Alarms", "faMail"), "False");
    p->settings.comms.fromnet = false;
    frmAlarms_ShowAlarmValues(p->setup);
    EXPECT_FALSE(p->setupDialogs.alarmsDialog.chkAlarmMailEnabled);  // until the program restarts
}

// Done hides the dialog, plays the click and writes every threshold and switch in a fixed key
// order. Positions map back through the row steps: 379 gives 37.9, 125 on the wind row gives 12.5,
// and -25 on VScroll10 gives ADewLo -2.5.
TEST_F(Alarms, DoneWritesTheAlarmsSectionAndTheLoadReadsItBack)
{
    loadWith();
    p->windows().show(Form::frmAlarms);
    frmAlarms_setScroll(p->setup, 1, 379);
    frmAlarms_setScroll(p->setup, 7, 125);
    frmAlarms_setScroll(p->setup, 10, -25);
    AlarmSettings& a = p->alarmSettings;
    a.chkAOuTempHi = a.chkADewCur = a.chkAWindHi = a.chkASound = a.chkAlarmMail = true;
    frmAlarms_Command1_Click(p->setup);
    EXPECT_FALSE(p->windows().isVisible(Form::frmAlarms));
    EXPECT_EQ(sound.played.last(), Program::file("click.WAV"));
    const QString text = iniText();
    const int at = text.indexOf("[Alarms]");
    ASSERT_GE(at, 0);
    EXPECT_EQ(text.mid(at),
              "[Alarms]\n"
              "ATempHi=37.9\n"
              "ATempLo=1\n"
              "AHumHi=95\n"
              "AHumLo=20\n"
              "ABarHi=1030\n"
              "ABarLo=995\n"
              "AWindHi=12.5\n"
              "ARainHi=50\n"
              "ARainAm=25\n"
              "ADewHi=25\n"
              "ADewLo=-2.5\n"
              "AItempHi=37.8\n"
              "AItempLo=10\n"
              "fAOuTempHi=True\n"
              "fAOuTempLo=False\n"
              "fAOuHumHi=False\n"
              "fAOuHumLo=False\n"
              "fABarHi=False\n"
              "fABarLo=False\n"
              "fARainHi=False\n"
              "fARainAm=False\n"
              "fADewHi=False\n"
              "fADewLo=False\n"
              "faDewCu=True\n"
              "fAInTempHi=False\n"
              "fAInTempLo=False\n"
              "fAWindHi=True\n"
              "fASound=True\n"
              "faMail=True\n");

    // load() rather than loadWith, so the file Done wrote is read as it stands and not rewritten.
    p = std::make_unique<Program>(nullptr, std::make_unique<FakeCommPort>());
    p->IniFile.File = file("Ostrel.ini");
    load();
    EXPECT_FLOAT_EQ(p->alarmSettings.ATempHi, 37.9f);
    EXPECT_FLOAT_EQ(p->alarmSettings.AWindHi, 12.5f);
    EXPECT_FLOAT_EQ(p->alarmSettings.ADewLo, -2.5f);
    EXPECT_EQ(p->setupDialogs.alarmsDialog.VScroll[10], -25);
    EXPECT_TRUE(p->alarmSettings.chkADewCur);
    EXPECT_TRUE(p->alarmSettings.chkAlarmMail);
    // The log was not removed between the two loads, so it holds one start line from each.
    EXPECT_EQ(logLines().size(), 2);  // two start lines, nothing refused
}

// TimAlarm_Timer stops the timer, turns Raised marks on the boxes it looks at into Ended, and
// DewRaised into DewEnded; the sound is stopped only when chkASound is set.
TEST_F(Alarms, DisplayEndMarksTheRaisedAlarmsEnded)
{
    loadWith();
    CurrentConditions& c = p->stationLink.cc;
    for (int i : {ValueBox::OutdoorHum, ValueBox::IndoorHum, ValueBox::Gust, ValueBox::Barometer})
        c.marks[i].alarm = AlarmMark::Raised;
    c.marks[ValueBox::IndoorTemp].alarm = AlarmMark::Ended;
    c.marks[ValueBox::AverageWind].alarm = AlarmMark::Raised;  // not a box the display end looks at
    c.peakRainMarks.alarm = AlarmMark::Raised;
    p->dayRecords.ext.rainTodayAlarm = AlarmMark::Raised;
    c.marks[ValueBox::DewPoint].alarm = AlarmMark::DewRaised;
    c.marks[ValueBox::OutdoorTemp].alarm = AlarmMark::DewRaised;
    // The timer is started so the tick can be seen stopping it.
    p->stationLink.TimAlarm.start();
    p->alarmSettings.chkASound = false;
    TimAlarm_Timer(p->setup);
    EXPECT_FALSE(p->stationLink.TimAlarm.isActive());
    EXPECT_EQ(sound.stops, 0);
    for (int i : {ValueBox::OutdoorHum, ValueBox::IndoorHum, ValueBox::Gust, ValueBox::Barometer})
        EXPECT_EQ(c.marks[i].alarm, AlarmMark::Ended) << i;
    EXPECT_EQ(c.marks[ValueBox::IndoorTemp].alarm, AlarmMark::Ended);
    EXPECT_EQ(c.marks[ValueBox::AverageWind].alarm, AlarmMark::Raised);
    EXPECT_EQ(c.peakRainMarks.alarm, AlarmMark::Ended);
    EXPECT_EQ(p->dayRecords.ext.rainTodayAlarm, AlarmMark::Ended);
    EXPECT_EQ(c.marks[ValueBox::DewPoint].alarm, AlarmMark::DewEnded);
    EXPECT_EQ(c.marks[ValueBox::OutdoorTemp].alarm, AlarmMark::DewEnded);

    p->alarmSettings.chkASound = true;
    TimAlarm_Timer(p->setup);
    EXPECT_EQ(sound.stops, 1);
}

// Shows that the timer's own timeout runs the same ending: after the default interval is checked,
// it is cut to 1 ms so the real tick arrives within HungMs.
TEST_F(Alarms, TheAlarmTimerTickEndsTheDisplay)
{
    loadWith();
    p->stationLink.cc.marks[ValueBox::OutdoorTemp].alarm = AlarmMark::Raised;
    ASSERT_EQ(p->stationLink.TimAlarm.interval(), 27000);
    p->stationLink.TimAlarm.setInterval(1);
    p->stationLink.TimAlarm.start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !p->stationLink.TimAlarm.isActive(); }, HungMs));
    EXPECT_EQ(p->stationLink.cc.marks[ValueBox::OutdoorTemp].alarm, AlarmMark::Ended);
}

}  // namespace
