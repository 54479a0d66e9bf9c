/*
 * Tests the menu switch handlers, each of which flips one boolean setting, plays one click and
 * stores the result in Ostrel.ini. Own-key switches (Hide, MinSysTray, Cpop, ErrorPop, CCPop)
 * rewrite only their own key. Notice switches flip a log or pop-up flag, raise one balloon notice
 * and write the whole [Main] section, leaving out the own-key keys. Other tests follow the side
 * effects: the tray mode, the sensor window, the graph panels, the indoor graph count, and a
 * restart reading the flags back. SetUp clears the played sounds and raised notices after load, so
 * each test counts only its own.
 */
#include "support/ProgramFixture.h"

#include "ui/Switches.h"

#include <QFile>

namespace {

class Switches : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        writeIni("[Main]\nHasRun=True\nCpop=True\n");
        load();
        sound.played.clear();
        raised.clear();
    }
    // filter matches "click.WAV" anywhere in an entry, case-sensitively, so every played click
    // counts once.
    int clicks() const { return int(sound.played.filter(QStringLiteral("click.WAV")).size()); }
    // The settings file's lines, but for those of one key.
    QStringList iniLinesWithout(const QString& key) const
    {
        QStringList out;
        // Splitting on "\r\n" keeps every other line whole and in order, so any change to another
        // key, or to the order of keys, shows up. Keys are matched case-insensitively on "key=".
        for (const QString& l : QString::fromLatin1(read(QStringLiteral("Ostrel.ini"))).split(QStringLiteral("\r\n")))
            if (!l.startsWith(key + QLatin1Char('='), Qt::CaseInsensitive))
                out << l;
        return out;
    }
};

// A member pointer into DisplaySettings lets one loop read and check each switch's flag on
// p->settings.display.
struct OwnKey {
    void (*run)(SwitchesContext&);
    bool DisplaySettings::*mark;
    const char* key;
};

const OwnKey kOwnKeys[] = {
    {mnuHide_Click, &DisplaySettings::Hide, "Hide"},
    {mnusystray_Click, &DisplaySettings::MinSysTray, "MinSysTray"},
    {mnuCpop_Click, &DisplaySettings::Cpop, "Cpop"},
    {mnuNoErrorPop_Click, &DisplaySettings::ErrorPop, "ErrorPop"},
    {mnuNoCCPop_Click, &DisplaySettings::CCPop, "CCPop"},
};

TEST_F(Switches, OwnKeySwitchesWriteOnlyTheirKey)
{
    for (const OwnKey& s : kOwnKeys) {
        SCOPED_TRACE(s.key);
        const QString key = QString::fromLatin1(s.key);
        // The reference is bound to the setting itself, so it sees the handler's change.
        bool& mark = p->settings.display.*s.mark;
        // Two rounds write both values, true and false, whichever one the flag starts from.
        for (int round = 0; round < 2; ++round) {
            const bool before = mark;
            const QStringList others = iniLinesWithout(key);
            sound.played.clear();
            s.run(p->commands.switches);
            EXPECT_EQ(mark, !before);
            EXPECT_EQ(ini(QStringLiteral("Main"), key), mark ? QStringLiteral("True") : QStringLiteral("False"));
            // The other lines were read before the click and must come back identical.
            EXPECT_EQ(iniLinesWithout(key), others);  // no other key changes
            EXPECT_EQ(clicks(), 1);
            // The click is the only sound; nothing else is played.
            EXPECT_EQ(sound.played.size(), 1);
            EXPECT_TRUE(raised.isEmpty());
        }
    }
}

TEST_F(Switches, ConversionPopupsTwiceFromOn)
{
    // SetUp wrote Cpop=True, so the first click turns it off.
    ASSERT_TRUE(p->settings.display.Cpop);
    mnuCpop_Click(p->commands.switches);
    EXPECT_EQ(ini(QStringLiteral("Main"), QStringLiteral("Cpop")), QStringLiteral("False"));
    mnuCpop_Click(p->commands.switches);
    EXPECT_EQ(ini(QStringLiteral("Main"), QStringLiteral("Cpop")), QStringLiteral("True"));
}

TEST_F(Switches, SystemTraySwitchSetsTheTrayMode)
{
    ASSERT_TRUE(p->desktop.TrayIcon);
    ASSERT_FALSE(p->settings.display.MinSysTray);
    mnusystray_Click(p->commands.switches);
    // With the flag on, the tray icon's mode becomes 3; turned off again, it goes back to 0.
    EXPECT_EQ(p->desktop.TrayIcon->MinimizeMode(), 3);
    mnusystray_Click(p->commands.switches);
    EXPECT_EQ(p->desktop.TrayIcon->MinimizeMode(), 0);
}

TEST_F(Switches, SensorSwitchesHideTheSensorWindowEitherWay)
{
    // In every round the sensor window is shown before the switch and hidden after it, whichever
    // way the flag went.
    for (auto run : {mnuNoErrorPop_Click, mnuNoCCPop_Click}) {
        for (int round = 0; round < 2; ++round) {
            p->windows().show(Form::OstrelSensor);
            run(p->commands.switches);
            EXPECT_FALSE(p->windows().isVisible(Form::OstrelSensor));
        }
    }
    // Hidden, it stays hidden and nothing else is shown.
    mnuNoErrorPop_Click(p->commands.switches);
    EXPECT_FALSE(p->windows().isVisible(Form::OstrelSensor));
}

// mark is a function, not a member pointer, because these flags live in two different structs,
// settings.log and settings.display.
struct NoticeSwitch {
    void (*run)(SwitchesContext&);
    bool* (*mark)(Program&);
    const char* key;
    const char* title;
    const char* whenOff;
    const char* whenOn;
};

const NoticeSwitch kNoticeSwitches[] = {
    {mnulogFTP_Click, [](Program& p) { return &p.settings.log.mlogftp; }, "mlogftp", "FTP Event Logging",
     "FTP event logging is now OFF.\r\nFTP failure events will continue to be logged.",
     "FTP event logging is now ON.\r\nAll FTP events will be logged."},
    {mnulogMail_Click, [](Program& p) { return &p.settings.log.mlogmail; }, "mlogmail", "Email Event Logging",
     "Email success event logging is now OFF.\r\nEmail failures will continue to be logged.",
     "Email event logging is now ON.\r\nAll email events will be logged."},
    {mnuLogWU_Click, [](Program& p) { return &p.settings.log.WUactive; }, "WUactive", "Weather Underground Logging",
     "Weather Underground event logging is now OFF.",
     "Weather Underground event logging is now ON.\r\nAll events will be logged."},
    {mnuLogHW_Click, [](Program& p) { return &p.settings.log.HWactive; }, "HWactive",
     "Weatherforyou/Hamweather Logging", "Weatherforyou event logging is now OFF.",
     "Weatherforyou event logging is now ON.\r\nAll events will be logged."},
    {mnuLogAPRS_Click, [](Program& p) { return &p.settings.log.LogAPRS; }, "LogAPRS", "APRS Logging",
     "APRS upload event logging is now OFF.", "APRS upload event logging is now ON.\r\nAll events will be logged."},
    {mnuNoFTPPop_Click, [](Program& p) { return &p.settings.display.NoFTPop; }, "NoFTPop", "FTP Pop-ups",
     "All FTP pop-up messages will be displayed.",
     "FTP success pop-up messages will NOT be displayed.\r\nFTP failure message will continue to be displayed."},
    {mnuNoMailPop_Click, [](Program& p) { return &p.settings.display.NoMailPop; }, "NoMailPop", "Email Pop-ups",
     "All Email pop-up messages will be displayed.",
     "Email success pop-up messages will NOT be displayed.\r\nEmail failure messages will continue to be displayed."},
};

TEST_F(Switches, NoticeSwitchesSayWhatChangedAndStoreTheSection)
{
    for (const NoticeSwitch& s : kNoticeSwitches) {
        SCOPED_TRACE(s.key);
        bool& mark = *s.mark(*p);
        for (int round = 0; round < 2; ++round) {
            const bool before = mark;
            // The file is removed before each click, so whatever it holds afterwards is what this
            // handler wrote.
            QFile::remove(file(QStringLiteral("Ostrel.ini")));
            raised.clear();
            sound.played.clear();
            s.run(p->commands.switches);
            EXPECT_EQ(mark, !before);
            EXPECT_EQ(clicks(), 1);
            // ASSERT_EQ stops the round before first() is called on an empty list.
            ASSERT_EQ(raised.size(), 1);
            const BalloonNotice& n = raised.first();
            EXPECT_EQ(n.title, QString::fromLatin1(s.title));
            // The expected text is the one for the flag's new value.
            EXPECT_EQ(n.text, QString::fromLatin1(mark ? s.whenOn : s.whenOff));
            EXPECT_EQ(n.anchor, QStringLiteral("TxtWindChill"));
            EXPECT_EQ(n.icon, QStringLiteral("i"));
            EXPECT_EQ(n.autoCloseMs, 5000);
            EXPECT_FALSE(n.showClose);
            EXPECT_EQ(n.widthTwips, 4680);
            EXPECT_EQ(n.heightTwips, 1620);
            // The whole [Main] section is written, this switch's key with it.
            EXPECT_EQ(ini(QStringLiteral("Main"), QString::fromLatin1(s.key)),
                      mark ? QStringLiteral("True") : QStringLiteral("False"));
            // The test expects ini to give "<missing>" for an absent key. The listed keys must be
            // present, and the own-key keys Cpop, Hide, MinSysTray and CCPop must be absent from
            // the freshly written file.
            for (const char* other : {"fcom1", "LogMin", "numofentries", "ErrorPop", "DrwGrafs", "alRoll", "LogAPRS"})
                EXPECT_NE(ini(QStringLiteral("Main"), QString::fromLatin1(other)), QStringLiteral("<missing>")) << other;
            // ...but not the keys the own-key switches keep.
            for (const char* own : {"Cpop", "Hide", "MinSysTray", "CCPop"})
                EXPECT_EQ(ini(QStringLiteral("Main"), QString::fromLatin1(own)), QStringLiteral("<missing>")) << own;
        }
    }
}

// DrwGrafs true turns graphs off: the panels and their six gLabel12 labels are hidden, Label25 is
// shown, the indoor-graph menu is disabled and drawing stops. The second click undoes each of
// these.
TEST_F(Switches, GraphDisplaySwitch)
{
    ASSERT_FALSE(p->settings.display.DrwGrafs);
    mnuDisableGraphs_Click(p->commands.switches);
    EXPECT_EQ(clicks(), 1);
    EXPECT_TRUE(p->settings.display.DrwGrafs);
    EXPECT_EQ(ini(QStringLiteral("Main"), QStringLiteral("DrwGrafs")), QStringLiteral("True"));
    EXPECT_FALSE(p->graphing.graph.display.panelsVisible);
    for (int i = 0; i < 6; ++i)
        EXPECT_FALSE(p->graphing.graph.panels.gLabel12[i].Visible);
    EXPECT_TRUE(p->graphing.graph.display.Label25Visible);
    EXPECT_FALSE(p->menus.mnuInGraphs.Enabled);
    EXPECT_FALSE(p->graphing.graph.activity.GraphDrawing);

    mnuDisableGraphs_Click(p->commands.switches);
    EXPECT_FALSE(p->settings.display.DrwGrafs);
    EXPECT_EQ(ini(QStringLiteral("Main"), QStringLiteral("DrwGrafs")), QStringLiteral("False"));
    EXPECT_TRUE(p->graphing.graph.display.panelsVisible);
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(p->graphing.graph.panels.gLabel12[i].Visible);
    EXPECT_FALSE(p->graphing.graph.display.Label25Visible);
    EXPECT_TRUE(p->menus.mnuInGraphs.Enabled);
    EXPECT_TRUE(p->graphing.graph.activity.GraphDrawing);
}

TEST_F(Switches, IndoorGraphSwitch)
{
    ASSERT_TRUE(p->settings.display.InGraphs);
    mnuInGraphs_Click(p->commands.switches);
    EXPECT_EQ(clicks(), 1);
    EXPECT_FALSE(p->settings.display.InGraphs);
    // Switching indoor graphs off sets grmax to 7; switching them back on sets it to 9.
    EXPECT_EQ(p->graphing.graph.grmax, 7);
    EXPECT_EQ(ini(QStringLiteral("Main"), QStringLiteral("InGraphs")), QStringLiteral("False"));
    mnuInGraphs_Click(p->commands.switches);
    EXPECT_EQ(p->graphing.graph.grmax, 9);
    EXPECT_EQ(ini(QStringLiteral("Main"), QStringLiteral("InGraphs")), QStringLiteral("True"));
}

TEST_F(Switches, MarksSurviveARestart)
{
    // What a switch stores is what the next configuration load reads.
    mnuHide_Click(p->commands.switches);
    mnuLogWU_Click(p->commands.switches);
    mnuNoMailPop_Click(p->commands.switches);
    mnuCpop_Click(p->commands.switches);
    // The new Program reads the same settings file, and the file is not removed here. The swap
    // makes the fixture's load() fill the new program, while q holds the old one until the test
    // ends.
    auto q = std::make_unique<Program>(nullptr, std::make_unique<FakeCommPort>());
    q->IniFile.File = file(QStringLiteral("Ostrel.ini"));
    std::swap(p, q);
    load();
    EXPECT_TRUE(p->settings.display.Hide);
    EXPECT_TRUE(p->settings.log.WUactive);
    EXPECT_TRUE(p->settings.display.NoMailPop);
    EXPECT_FALSE(p->settings.display.Cpop);
}

}  // namespace
