/*
 * Tests the smaller windows: About, the days-since-rain editor, the additional data window and the
 * sensor error window. About builds its version and build labels from the [Main] Version stamp,
 * which is split on "|". The editor checks its two entries with OstrelEditDSR_check. Its Done
 * stores them in dayRecords.rain, rewrites the additional window's boxes and saves the day's log.
 * The additional window disables two main buttons only once start-up is complete. Most buttons
 * play click.WAV, which the fixture counts through the fake sound player.
 */
#include "support/ProgramFixture.h"
#include "support/StationClockAt.h"

#include "app/Program.h"
#include "ui/AdditionalDataWindow.h"
#include "ui/DaysSinceRainEditor.h"
#include "ui/SensorErrorWindow.h"
#include "ui/AboutWindow.h"

namespace {

class SecondaryWindows : public ProgramTest {
protected:
    // QStringList::filter matches substrings, so any played name containing click.WAV counts.
    int clicks() const { return int(sound.played.filter(QStringLiteral("click.WAV")).size()); }
};

TEST_F(SecondaryWindows, AboutShowsVersionAndBuildOfTheStamp)
{
    struct Case {
        const char* ini;  // nullptr: no settings file
        const char* version;
        const char* build;
    } cases[] = {
        {"[Main]\nVersion=Ostrel|202|251003\n", "Version 2.02", "Build 251003"},
        {nullptr, "Version 2.02", "Build 251003"},
        {"[Main]\nVersion=Ostrel|305|260101b\n", "Version 3.05", "Build 260101b"},
        {"[Main]\nVersion=Ostrel|1234|7\n", "Version 1.34", "Build 7"},
        {"[Main]\nVersion=Ostrel|202\n", "Version 2.02", "Build unknown"},
        {"[Main]\nVersion=Ostrel\n", "Version unknown", "Build unknown"},
        {"[Main]\nVersion=||\n", "Version unknown", "Build unknown"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.ini ? k.ini : "(none)");
        // The file is removed first so that a case without text cannot read the previous case's
        // file.
        QFile::remove(file("Ostrel.ini"));
        if (k.ini)
            writeIni(k.ini);
        frmAbout_Form_Load(p->ui.aboutWindow);
        EXPECT_EQ(p->desktop.about.Label3, k.version);
        EXPECT_EQ(p->desktop.about.Label4, k.build);
    }
}

TEST_F(SecondaryWindows, AboutCloseUnloadsAndTheNextLoadReadsTheStampAgain)
{
    writeIni("[Main]\nVersion=Ostrel|202|251003\n");
    p->windows().show(Form::frmAbout);
    frmAbout_Form_Load(p->ui.aboutWindow);
    // Closing plays one click and unloads the window, and the next load reads the file again
    // rather than keeping the old labels.
    frmAbout_Command1_Click(p->ui.aboutWindow);
    EXPECT_EQ(clicks(), 1);
    EXPECT_FALSE(p->windows().isLoaded(Form::frmAbout));
    writeIni("[Main]\nVersion=Ostrel|210|260501\n");
    frmAbout_Form_Load(p->ui.aboutWindow);
    EXPECT_EQ(p->desktop.about.Label3, "Version 2.10");
    EXPECT_EQ(p->desktop.about.Label4, "Build 260501");
}

TEST_F(SecondaryWindows, AboutLinksWithoutAnAddressArePlainText)
{
    frmAbout_Form_Load(p->ui.aboutWindow);
    // Links loaded without an address are not links: hovering and clicking neither underline them
    // nor open anything.
    for (AboutLinkId id : {AboutLinkId::lblUrl, AboutLinkId::lblEmail, AboutLinkId::lblForum}) {
        EXPECT_FALSE(p->desktop.about.link(id).isLink);
        frmAbout_link_MouseMove(p->ui.aboutWindow, id);
        frmAbout_link_Click(p->ui.aboutWindow, id);
        EXPECT_FALSE(p->desktop.about.link(id).Underline);
    }
    EXPECT_TRUE(launcher.opened.isEmpty());
}

TEST_F(SecondaryWindows, AboutLinksChangeColourAndOpenTheirTargets)
{
    frmAbout_Form_Load(p->ui.aboutWindow);
    const Rgb green = Rgb::fromBgr(0x00FF00), yellow = Rgb::fromBgr(0x00FFFF);
    AboutLink& web = p->desktop.about.lblUrl;
    web.Caption = QStringLiteral("http://ostrel.example/");
    web.isLink = true;
    AboutLink& mail = p->desktop.about.lblEmail;
    mail.Caption = QStringLiteral("author@ostrel.example");
    mail.isLink = true;
    // A link starts green, hovering underlines it, leaving turns it yellow without an underline,
    // and a click after hovering leaves it yellow.
    EXPECT_EQ(web.ForeColor, green);
    frmAbout_link_MouseMove(p->ui.aboutWindow, AboutLinkId::lblUrl);
    EXPECT_EQ(web.ForeColor, green);
    EXPECT_TRUE(web.Underline);
    frmAbout_link_Leave(p->ui.aboutWindow, AboutLinkId::lblUrl);
    EXPECT_EQ(web.ForeColor, yellow);
    EXPECT_FALSE(web.Underline);
    frmAbout_link_MouseMove(p->ui.aboutWindow, AboutLinkId::lblUrl);
    frmAbout_link_Click(p->ui.aboutWindow, AboutLinkId::lblUrl);
    EXPECT_EQ(web.ForeColor, yellow);
    EXPECT_FALSE(web.Underline);
    frmAbout_link_Click(p->ui.aboutWindow, AboutLinkId::lblEmail);
    // The web link opens as given, while the mail link opens as a mailto address with a subject
    // attached.
    EXPECT_EQ(launcher.opened,
              QStringList({"http://ostrel.example/", "mailto:author@ostrel.example?SUBJECT=Ostrel: "}));
}

TEST_F(SecondaryWindows, EditorChecksBothEntries)
{
    struct Case {
        const char* days;
        const char* amount;
        bool ok;
        int storedDays;
        double storedAmount;
    } cases[] = {
        {"3", "12.5", true, 3, 12.5},
        {"2.5", "0", true, 2, 0},
        {"3.5", "1,5", true, 4, 1.5},
        {" 7 ", " 0.2 ", true, 7, 0.2},
        {"0", "99999", true, 0, 99999},
        {"32767", "1", true, 32767, 1},
        {"32767.5", "1", false, 0, 0},  // rounds to 32768
        {"-1", "1", false, 0, 0},
        {"", "1", false, 0, 0},
        {"abc", "1", false, 0, 0},
        {"3 days", "1", false, 0, 0},
        {"1e9", "1", false, 0, 0},
        {"inf", "1", false, 0, 0},
        {"3", "", false, 0, 0},
        {"3", "lots", false, 0, 0},
        {"3", "-0.5", false, 0, 0},
        {"3", "100000", false, 0, 0},
        {"3", "nan", false, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.days) + " / " + k.amount);
        const DsrEntry e = OstrelEditDSR_check(QString::fromLatin1(k.days), QString::fromLatin1(k.amount));
        EXPECT_EQ(e.ok, k.ok);
        if (k.ok) {
            EXPECT_EQ(e.days, k.storedDays);
            EXPECT_FLOAT_EQ(e.amount, float(k.storedAmount));
        } else {
            EXPECT_FALSE(e.message.isEmpty());
        }
    }
}

TEST_F(SecondaryWindows, EditorDoneStoresShowsAndSavesOrChangesNothing)
{
    p->units.runit = QStringLiteral("mm");
    p->dayRecords.rain.DaySinceRain = 6;
    p->dayRecords.rain.LastRain = 4.2;
    p->windows().show(Form::OstrelEditDSR);
    OstrelEditDSR_Form_Load(p->ui.dsrEditor);
    EXPECT_EQ(p->desktop.editDSR.txtEDSR, "6");
    EXPECT_EQ(p->desktop.editDSR.txtALR, "4.2");

    // A day due for saving: each save writes today's file.
    DayExtremes& day = p->dayRecords.ext;
    day.maxtemp = 5, day.mintemp = 1, day.maxhum = 80, day.minhum = 60, day.maxrain = 0;
    day.maxbar = 1015, day.minbar = 1010, day.maxwind = 3;
    // The fixed clock sets the day, so a save writes today's log, ostreTDay.log.
    testclock::at(p->stationLink.clock, QDateTime(QDate(2026, 12, 14), QTime(12, 0, 0)));
    const QString today = file("ostreTDay.log");
    QFile::remove(today);

    // An invalid amount: a message, nothing stored, the editor stays for a correction.
    p->desktop.editDSR.txtEDSR = QStringLiteral("9");
    p->desktop.editDSR.txtALR = QStringLiteral("a lot");
    // Done returns false on bad input but still plays its click and shows one exclamation box.
    EXPECT_FALSE(OstrelEditDSR_cmdDone_Click(p->ui.dsrEditor));
    EXPECT_EQ(clicks(), 1);
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].text,
              "The amount of the last rain must be a number from 0 to 99999.\r\nNothing has been changed.");
    EXPECT_EQ(boxes.shown[0].icon, platform::MsgIcon::Exclamation);
    EXPECT_EQ(boxes.shown[0].title, "Ostrel");
    EXPECT_EQ(p->dayRecords.rain.DaySinceRain, 6);
    EXPECT_EQ(p->dayRecords.rain.LastRain, 4.2);
    EXPECT_FALSE(QFile::exists(today));  // no save ran
    EXPECT_TRUE(p->windows().isVisible(Form::OstrelEditDSR));
    // The additional window's box is still untouched, which shows that nothing ran past the check.
    EXPECT_EQ(p->dayRecords.additional.txtDSR.Text, "");

    // Corrected: stored, the additional-data window's boxes rewritten (the
    // window never opened), today's file saved with them, the editor hidden.
    p->desktop.editDSR.txtEDSR = QStringLiteral("3.5");
    p->desktop.editDSR.txtALR = QStringLiteral("0.3");
    EXPECT_TRUE(OstrelEditDSR_cmdDone_Click(p->ui.dsrEditor));
    // 3.5 days rounds to 4 before it is stored.
    EXPECT_EQ(p->dayRecords.rain.DaySinceRain, 4);
    EXPECT_FLOAT_EQ(float(p->dayRecords.rain.LastRain), 0.3f);
    EXPECT_EQ(p->dayRecords.additional.txtDSR.Text, "4");
    // The amount box adds the rain unit, set to mm above.
    EXPECT_EQ(p->dayRecords.additional.txtAmtLastRain.Text, "0.3 mm");
    const QList<QByteArray> saved = read("ostreTDay.log").split('\n');
    // The log's lines end in CRLF, so splitting on newline leaves a "\r" on each line. Index 19
    // holds the days since rain and index 32 the last rain.
    ASSERT_EQ(saved.size(), 34);
    EXPECT_EQ(saved[19], "4\r");    // the days since rain
    EXPECT_EQ(saved[32], "0.3\r");  // the last rain
    EXPECT_FALSE(p->windows().isVisible(Form::OstrelEditDSR));

    // Opened again: the stored values, not the text typed.
    OstrelEditDSR_Form_Load(p->ui.dsrEditor);
    EXPECT_EQ(p->desktop.editDSR.txtEDSR, "4");
    EXPECT_EQ(p->desktop.editDSR.txtALR, "0.3");
}

TEST_F(SecondaryWindows, AdditionalWindowBeforeAndAfterStartUp)
{
    p->dayRecords.rainCaptions.Label33.Caption = QStringLiteral("Since 9.00am");
    p->dayRecords.rainCaptions.Label34.Caption = QStringLiteral("24 Hours prior to 9.00am");
    p->dayRecords.rain.DaySinceRain = 12;
    p->dayRecords.rain.LastRain = 7.5;
    p->units.runit = QStringLiteral("mm");

    // Before start-up completes: shown as it is, the buttons left alone.
    p->windows().show(Form::OstrelAdditional);
    // Before fullystarted, Activate returns false: the window is marked open, but the buttons stay
    // enabled and the boxes are not filled.
    EXPECT_FALSE(OstrelAdditional_Form_Activate(p->ui.additionalData));
    EXPECT_TRUE(p->dayRecords.additional.Additional_Open);
    EXPECT_TRUE(p->buttons.fmb[4].Enabled);
    EXPECT_EQ(p->dayRecords.additional.txtDSR.Text, "");
    EXPECT_NE(p->desktop.additionalWindow.Label7.Caption, "Since 9.00am");
    // The buttons are disabled by hand to show that fb1 re-enables both whatever their state.
    p->buttons.fmb[4].Enabled = p->buttons.fmb[5].Enabled = false;
    OstrelAdditional_fb1_Click(p->ui.additionalData);
    EXPECT_TRUE(p->buttons.fmb[4].Enabled);
    EXPECT_TRUE(p->buttons.fmb[5].Enabled);
    EXPECT_FALSE(p->dayRecords.additional.Additional_Open);
    EXPECT_FALSE(p->windows().isVisible(Form::OstrelAdditional));
    EXPECT_EQ(clicks(), 1);

    // Once started: Additional and Reports disabled while it is open.
    p->stationLink.link.fullystarted = true;
    p->windows().show(Form::OstrelAdditional);
    EXPECT_TRUE(OstrelAdditional_Form_Activate(p->ui.additionalData));
    EXPECT_FALSE(p->buttons.fmb[4].Enabled);
    EXPECT_FALSE(p->buttons.fmb[5].Enabled);
    // Label7 and Label8 are copied from the rain captions Label33 and Label34.
    EXPECT_EQ(p->desktop.additionalWindow.Label7.Caption, "Since 9.00am");
    EXPECT_EQ(p->desktop.additionalWindow.Label8.Caption, "24 Hours prior to 9.00am");
    EXPECT_EQ(p->dayRecords.additional.txtDSR.Text, "12");
    EXPECT_EQ(p->dayRecords.additional.txtAmtLastRain.Text, "7.5 mm");
    OstrelAdditional_mnuHide_Click(p->ui.additionalData);
    EXPECT_TRUE(p->buttons.fmb[4].Enabled);
    EXPECT_FALSE(p->dayRecords.additional.Additional_Open);
}

TEST_F(SecondaryWindows, SensorWindowOkHidesWithoutASound)
{
    p->windows().show(Form::OstrelSensor);
    // OK hides the window without playing any sound, unlike the other windows' buttons.
    OstrelSensor_Command1_Click(p->ui.windows);
    EXPECT_FALSE(p->windows().isVisible(Form::OstrelSensor));
    EXPECT_TRUE(sound.played.isEmpty());
    EXPECT_TRUE(OstrelSensor_message().startsWith("Ostrel has detected invalid data"));
    EXPECT_TRUE(OstrelSensor_message().endsWith("detail of times and sensors involved."));
}

}  // namespace
