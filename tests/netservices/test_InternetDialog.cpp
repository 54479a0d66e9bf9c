// The internet settings dialog's routines on the running program's state
// (no widgets): the settings load of the configuration load, activation, the
// pickers and the mail-time list, the browse buttons and "Done".
#include "support/ProgramFixture.h"

#include "app/ConfigLoad.h"
#include "core/ValueHelpers.h"
#include "netservices/InternetActions.h"
#include "netservices/InternetDialog.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Works on the whole program object `p` from ProgramTest. SetUp leaves an ini that holds only
// [Main] HasRun=True.
class InternetDialog : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        writeIni("[Main]\nHasRun=True\n");
    }
    // Rewrites the whole ini and loads it. mainKeys must end with a newline, because "[FTP]"
    // follows straight after it.
    void loadWith(const QByteArray& ftpSection, const QByteArray& mainKeys = {})
    {
        writeIni("[Main]\nHasRun=True\n" + mainKeys + "[FTP]\n" + ftpSection);
        load();
    }
    InternetDialogContext& c() { return p->internet; }
    InternetSettings& s() { return p->settings.internet; }
    // The dialog's activation routine, run here without any window.
    void activate() { OstrelFTPSetup_Form_Activate(c()); }
    QStringList shownTexts() const
    {
        QStringList t;
        for (const ShownBox& b : boxes.shown)
            t << b.text;
        return t;
    }
};

TEST_F(InternetDialog, ConfigurationLoadFillsTheDialogAndTheCopies)
{
    // Passwords are stored encrypted. The WU one is stored with blanks around it and still
    // decrypts, so the value is trimmed first. FTPact=False gives passive mode. "*C" becomes
    // "*CHANGE*", and the list comes back sorted rather than in stored order ('*' sorts before
    // digits).
    loadWith("FTPen=True\nFTPServer=ftp.example.org\nFTPPass=" + helpers::Encrypt("ftp pw", 0).toLatin1()
             + "\nFTPact=False\nWUactive=True\nWUuser=KX1\nWUpass= " + helpers::Encrypt("wu pw", 0).toLatin1()
             + " \nHWuser=HW1\nHWpass=" + helpers::Encrypt("hw", 0).toLatin1()
             + "\nAPRSpass= 1234 \nnumofentries=2\nMailList(0)=18:00\nMailList(1)=*C\n");
    EXPECT_TRUE(s().ftp.FTPen);
    EXPECT_EQ(s().ftp.FTPPass, "ftp pw");
    EXPECT_TRUE(p->publishing.XTFtp1.PassiveMode);  // "Use active mode" is off
    EXPECT_EQ(s().mail.MailList, QStringList({"*CHANGE*", "18:00"}));
    EXPECT_EQ(p->netServices.creds.wunderuser, "KX1");
    EXPECT_EQ(p->netServices.creds.wunderpass, "wu pw");
    EXPECT_EQ(p->netServices.creds.HWuser, "HW1");
    EXPECT_EQ(p->netServices.creds.HWpass, "hw");
    EXPECT_EQ(p->netServices.creds.APRSpass, "1234");
    // The trimmed passcode is also written back to the ini.
    EXPECT_EQ(ini("FTP", "APRSpass"), "1234");
    EXPECT_TRUE(p->netServices.internetDialog.enables.txtWUuser);
    EXPECT_FALSE(p->netServices.internetDialog.enables.ChkHangup);  // dial-up is off
}

TEST_F(InternetDialog, ConfigurationLoadEdgeCases)
{
    // Nothing stored: every switch off, active mode, the passcode stored.
    loadWith("");
    // With an empty [FTP] section every switch is off, active mode is used, and the passcode is
    // written as "-1".
    EXPECT_FALSE(s().ftp.FTPen || s().ftp.LocalSave || s().mail.EMailEn || s().dialup.Dial);
    EXPECT_FALSE(p->publishing.XTFtp1.PassiveMode);
    EXPECT_EQ(ini("FTP", "APRSpass"), "-1");

    // A hand-edited value: the default, with one log line naming the key only.
    loadWith("WUmins=ninety\nFTPPass=\x01\x02\n");
    EXPECT_EQ(s().weathernet.WUmins, "10");
    const QStringList lines = logLines().filter("Internet settings");
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].endsWith(" Internet settings: [FTP] FTPPass is not valid; an empty password is used"));
    EXPECT_TRUE(lines[1].endsWith(" Internet settings: [FTP] WUmins is not valid; 10 is used"));
    EXPECT_FALSE(lines.join("").contains("ninety"));

    // A LAN client reads no key: its pickers take fixed values. (The first
    // load sets the client switch after the internet settings were read.)
    loadWith("FTPen=True\nFTPHours=5\nWUmins=30\nFTPact=True\n", "fromnet=True\n");
    EXPECT_EQ(s().ftp.FTPHours, "5");
    p->publishing.TimerFTP.start();
    initprog(*p);
    EXPECT_TRUE(p->settings.comms.fromnet);
    EXPECT_EQ(s().ftp.FTPHours, "0");
    EXPECT_EQ(s().ftp.FTPMins, "2");
    EXPECT_EQ(s().weathernet.WUmins, "10");
    EXPECT_FALSE(s().ftp.FTPact);
    EXPECT_FALSE(p->publishing.XTFtp1.PassiveMode);
    EXPECT_FALSE(p->publishing.TimerFTP.isActive());
}

TEST_F(InternetDialog, ChangeoverModeChangeRewritesTheSectionOnce)
{
    // cochanged makes initprog rewrite the mail keys once: the list is emptied, mail is turned
    // off, Mailcc is stored as "null" and UploadCount is left alone. The flag is then cleared.
    loadWith("EMailEn=True\nnumofentries=1\nMailList(0)=08:30\nMailcc=x@y\nUploadCount=7\n");
    p->unitsChange.cochanged = true;
    initprog(*p);
    EXPECT_FALSE(p->unitsChange.cochanged);
    EXPECT_TRUE(s().mail.MailList.isEmpty());
    EXPECT_FALSE(s().mail.EMailEn);
    EXPECT_EQ(ini("FTP", "numofentries"), "0");
    EXPECT_EQ(ini("FTP", "EMailEn"), "False");
    EXPECT_EQ(ini("FTP", "Mailcc"), "null");
    EXPECT_EQ(ini("FTP", "UploadCount"), "7");  // not among the rewritten keys
    // Times entered after that load survive the next one.
    s().mail.Mailcc = "";
    // Hour 12 is added and saved with "Done" (Command1), with no message shown. A later initprog
    // keeps "12:00" because cochanged stayed false.
    OstrelFTPSetup_setScroll(c(), 5, 12);
    OstrelFTPSetup_Command2_Click(c());
    OstrelFTPSetup_Command1_Click(c());
    EXPECT_TRUE(boxes.shown.isEmpty());
    initprog(*p);
    EXPECT_EQ(s().mail.MailList, QStringList{"12:00"});
}

TEST_F(InternetDialog, ActivationStopsTheTimersAndEnablesAsTheFieldsAllow)
{
    load();
    // With both FTP and EMailToo on, activation keeps FTP and clears EMailToo because mail sending
    // is off.
    s().ftp.FTPen = true;
    s().mail.EMailToo = true;  // both on: FTP gives way
    s().mail.EMailEn = false;
    s().weathernet.WUactive = true;
    for (platform::Timer* t : {&p->publishing.TimerFTP, &p->netServices.timWU, &p->publishing.TimUI})
        t->start();
    // Activation resets the mail-time pickers: VScroll5 goes back to 0 and the hour text to "00".
    p->netServices.internetDialog.VScroll5 = 7;
    activate();
    EXPECT_FALSE(p->publishing.TimerFTP.isActive());
    EXPECT_FALSE(p->netServices.timWU.isActive());
    EXPECT_FALSE(p->publishing.TimUI.isActive());
    EXPECT_EQ(p->netServices.internetDialog.VScroll5, 0);
    EXPECT_EQ(p->netServices.internetDialog.TxtMailTimeHours, "00");
    EXPECT_TRUE(s().ftp.FTPen);
    EXPECT_FALSE(s().mail.EMailToo);  // cleared: mail sending is off
    EXPECT_FALSE(p->netServices.internetDialog.enables.ChkDoEmailToo);
    EXPECT_TRUE(p->netServices.internetDialog.enables.txtWUuser);
    EXPECT_FALSE(p->netServices.internetDialog.enables.txtHWUser);
}

TEST_F(InternetDialog, ForceButtonsAtActivation)
{
    load();
    struct Case {
        const char* name;
        std::function<void(InternetSettings&)> set;
        bool ftp, mail, upload;
    };
    // A complete FTP setup whose remote name has no extension.
    auto ftp = [](InternetSettings& s) {
        s.ftp.FTPen = true;
        s.ftp.FTPServer = "ftp.example.org";
        s.ftp.FTPRemoteFile = "page";
        s.ftp.FTPUser = "me";
        s.ftp.FTPPass = "pw";
    };
    // Expected enables for FTP, mail and upload, valid only once the station is fully started. A
    // one-character password counts as missing, a remote name with "/" disables FTP,
    // four-character mail fields are enough, a WU user alone still enables upload, and short APRS
    // or WU/HW fields disable it.
    const Case cases[] = {
        {"nothing set", [](InternetSettings&) {}, true, false, true},
        {"FTP complete", ftp, true, false, true},
        {"FTP without password", [&](InternetSettings& s) { ftp(s); s.ftp.FTPPass = "p"; }, false, false, true},
        {"FTP to a folder", [&](InternetSettings& s) { ftp(s); s.ftp.FTPRemoteFile = "a/b.html"; }, false, false, true},
        {"mail fields of 4", [](InternetSettings& s) { s.mail.MailServer = s.mail.MailTo = s.mail.MailMyAddr = "abcd"; },
         true, true, true},
        {"WU name only", [](InternetSettings& s) { s.weathernet.WUactive = true; s.weathernet.WUuser = "KX12"; },
         true, false, true},
        {"WU both short", [](InternetSettings& s) { s.weathernet.WUactive = true; }, true, false, false},
        {"HW both short", [](InternetSettings& s) { s.weathernet.HWactive = true; }, true, false, false},
        {"APRS short", [](InternetSettings& s) { s.weathernet.APRSactive = true; s.weathernet.APRSuser = "AB1"; },
         true, false, false},
    };
    for (bool started : {false, true}) {
        p->stationLink.link.fullystarted = started;
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(k.name) + (started ? " (started)" : ""));
            s() = InternetSettings{};
            k.set(s());
            activate();
            InternetDialogState& d = p->netServices.internetDialog;
            EXPECT_EQ(d.cmdFTP.Enabled, started && k.ftp);
            EXPECT_EQ(d.cmdMail.Enabled, started && k.mail);
            EXPECT_EQ(d.cmdUpload.Enabled, started && k.upload);
            if (!started)
                continue;
            // A station block (the graphs shown) opens them by the same rule.
            s() = InternetSettings{};
            // Run from all-off and from all-on, enableInternetActions gives the same result both
            // times, so it sets each button rather than only opening closed ones.
            k.set(s());
            d.cmdFTP.Enabled = d.cmdMail.Enabled = d.cmdUpload.Enabled = false;
            enableInternetActions(false, true, s(), d);
            EXPECT_EQ(d.cmdFTP.Enabled, k.ftp) << "after a block";
            EXPECT_EQ(d.cmdMail.Enabled, k.mail) << "after a block";
            EXPECT_EQ(d.cmdUpload.Enabled, k.upload) << "after a block";
            d.cmdFTP.Enabled = d.cmdMail.Enabled = d.cmdUpload.Enabled = true;
            enableInternetActions(false, true, s(), d);
            EXPECT_EQ(d.cmdFTP.Enabled, k.ftp) << "after a block";
            EXPECT_EQ(d.cmdMail.Enabled, k.mail) << "after a block";
            EXPECT_EQ(d.cmdUpload.Enabled, k.upload) << "after a block";
        }
    }
    // A remote name without "." gains ".html" when FTP is on.
    EXPECT_EQ(s().ftp.FTPRemoteFile, "");
    // After the loop, s() holds the last case, whose remote name is empty. FTP is filled in here,
    // and activation then appends ".html" to "page".
    ftp(s());
    activate();
    EXPECT_EQ(s().ftp.FTPRemoteFile, "page.html");
    // Never on a LAN client.
    p->settings.comms.fromnet = true;
    // Complete mail fields are given, yet every button stays off on a LAN client. This holds both
    // through activation and through enableInternetActions with true as its first argument.
    s().mail.MailServer = s().mail.MailTo = s().mail.MailMyAddr = "abcd";
    activate();
    EXPECT_FALSE(p->netServices.internetDialog.cmdFTP.Enabled || p->netServices.internetDialog.cmdMail.Enabled
                 || p->netServices.internetDialog.cmdUpload.Enabled);
    enableInternetActions(true, true, s(), p->netServices.internetDialog);
    EXPECT_FALSE(p->netServices.internetDialog.cmdFTP.Enabled || p->netServices.internetDialog.cmdMail.Enabled
                 || p->netServices.internetDialog.cmdUpload.Enabled);
}

TEST_F(InternetDialog, PickersAndTheirRules)
{
    load();
    // Picker numbers used here: 1 is FTP hours, 2 is FTP minutes, 3 is the network interval, 4 is
    // the upload count, and 5 and 6 are the mail hour and minute.
    auto set = [&](int n, int v) { OstrelFTPSetup_setScroll(c(), n, v); };
    set(1, 24);
    EXPECT_EQ(s().ftp.FTPHours, "24");
    EXPECT_EQ(s().ftp.FTPMins, "0");
    set(2, 30);
    EXPECT_EQ(s().ftp.FTPMins, "0");  // 24 hours keeps 0 minutes
    set(1, 0);
    EXPECT_EQ(s().ftp.FTPMins, "1");  // 0:00 cannot stand
    set(2, 0);
    EXPECT_EQ(s().ftp.FTPMins, "1");
    set(1, 99);
    EXPECT_EQ(s().ftp.FTPHours, "24");

    // The network interval: the arrow steps and the APRS notice.
    p->stationLink.link.fullystarted = true;
    // Each step adds the picker's own step to its value, which gives 5, 10, 15, 20, 30, 60. No
    // notice is shown while APRS is off.
    QList<int> up;
    set(3, 5);
    for (int i = 0; i < 6; ++i) {
        up << OstrelFTPSetup_scroll(c(), 3);
        set(3, OstrelFTPSetup_scroll(c(), 3) + OstrelFTPSetup_scrollStep(c(), 3));
    }
    EXPECT_EQ(up, QList<int>({5, 10, 15, 20, 30, 60}));
    EXPECT_EQ(s().weathernet.WUmins, "60");
    EXPECT_TRUE(boxes.shown.isEmpty());
    // With APRS ticked, setting 5 minutes brings up the notice that APRS stays at 10.
    OstrelFTPSetup_setCheck(c(), InternetCheck::chkAPRS, true);
    set(3, 5);
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].title, "Ostrel Information");
    EXPECT_EQ(boxes.shown[0].icon, platform::MsgIcon::Information);
    EXPECT_EQ(boxes.shown[0].text, "Weather Underground and Weatherforyou/Hamweather\r\n"
                                   "will upload at 5 minute intervals but APRSWXNET/CWOP\r\n"
                                   "will remain at a minimum of 10 minute upload intervals.");

    set(4, 0);
    // Zero uploads is raised to 1. The mail minute is shown with two digits.
    EXPECT_EQ(s().ftp.UploadCount, "1");
    set(4, 12);
    EXPECT_EQ(s().ftp.UploadCount, "12");
    set(6, 7);
    EXPECT_EQ(p->netServices.internetDialog.TxtMailTimeMins, "07");
}

TEST_F(InternetDialog, MailTimesAddAndRemove)
{
    load();
    struct Mode {
        const char* name;
        bool midnight, oneHour;
    };
    // Changeover at 9:00, at 10:00 (9:00 plus the added hour), or at midnight.
    const Mode modes[] = {{"9:00 am", false, false}, {"10:00 am", false, true}, {"midnight", true, false}};
    const QString change = QStringLiteral("*CHANGE*");
    // An entry within five minutes either side of the changeover, ends included, is stored as
    // "*CHANGE*". In 9:00 mode, 08:55 and 09:05 become "*CHANGE*" while 08:54 and 09:06 stay as
    // entered. In midnight mode the window wraps: 23:55 and 00:05 match.
    const struct {
        int h, m;
        QString entry[3];  // in the three modes
    } cases[] = {
        {8, 54, {"08:54", "08:54", "08:54"}},
        {8, 55, {change, "08:55", "08:55"}},
        {9, 5, {change, "09:05", "09:05"}},
        {9, 6, {"09:06", "09:06", "09:06"}},
        {9, 58, {"09:58", change, "09:58"}},
        {10, 5, {"10:05", change, "10:05"}},
        {23, 55, {"23:55", "23:55", change}},
        {0, 5, {"00:05", "00:05", change}},
        {0, 6, {"00:06", "00:06", "00:06"}},
    };
    for (int mode = 0; mode < 3; ++mode) {
        ChangeoverSettings& co = p->settings.changeover;
        co.tmidnight = modes[mode].midnight;
        co.tnineam = !modes[mode].midnight;
        co.AddOneHour = modes[mode].oneHour;
        for (const auto& k : cases) {
            SCOPED_TRACE(QStringLiteral("%1 %2:%3").arg(modes[mode].name).arg(k.h).arg(k.m).toStdString());
            s().mail.MailList.clear();
            OstrelFTPSetup_setScroll(c(), 5, k.h);
            OstrelFTPSetup_setScroll(c(), 6, k.m);
            OstrelFTPSetup_Command2_Click(c());
            EXPECT_EQ(s().mail.MailList, QStringList{k.entry[mode]});
        }
    }

    // Sorted, duplicates kept; Remove takes the selected entry only.
    s().mail.MailList = {"07:30"};
    // The hours 18 and 7 are added to an existing "07:30".
    for (int h : {18, 7}) {
        OstrelFTPSetup_setScroll(c(), 5, h);
        OstrelFTPSetup_setScroll(c(), 6, 30);
        OstrelFTPSetup_Command2_Click(c());
    }
    EXPECT_EQ(s().mail.MailList, QStringList({"07:30", "07:30", "18:30"}));
    // With no selection (-1), Remove does nothing. Removing index 2 takes out "18:30" and resets
    // the selection to -1.
    p->netServices.internetDialog.MailListIndex = -1;
    OstrelFTPSetup_Command3_Click(c());
    EXPECT_EQ(s().mail.MailList.size(), 3);
    p->netServices.internetDialog.MailListIndex = 2;
    OstrelFTPSetup_Command3_Click(c());
    EXPECT_EQ(s().mail.MailList, QStringList({"07:30", "07:30"}));
    EXPECT_EQ(p->netServices.internetDialog.MailListIndex, -1);
}

TEST_F(InternetDialog, BrowseButtons)
{
    load();
    MailSettings& m = s().mail;
    FtpSettings& f = s().ftp;
    m.MailAttach = "abc";
    // An empty answer stands for a cancel. The first pick replaces "abc" because it is under four
    // characters, and the next pick is appended after ";".
    fileDialogs.answers = {"", "/var/log/a.log", "/var/log/b.log"};
    OstrelFTPSetup_Command4_Click(c());  // cancelled
    EXPECT_EQ(m.MailAttach, "abc");
    OstrelFTPSetup_Command4_Click(c());  // fewer than 4 characters: replaced
    EXPECT_EQ(m.MailAttach, "/var/log/a.log");
    OstrelFTPSetup_Command4_Click(c());
    EXPECT_EQ(m.MailAttach, "/var/log/a.log;/var/log/b.log");
    f.Additional_Files = "/srv/a.txt";
    fileDialogs.answers = {"/srv/b.txt"};
    // Additional files are joined with "," instead of ";".
    OstrelFTPSetup_Command7_Click(c());
    EXPECT_EQ(f.Additional_Files, "/srv/a.txt,/srv/b.txt");
    EXPECT_EQ(fileDialogs.shown, QStringList({"open", "open", "open", "open"}));

    // The folder picker: a cancel keeps the old folder; the program folder is
    // named and stays in the box for "Done" to refuse.
    fileDialogs.shown.clear();
    f.LocalPath = "/srv/wx";
    // The first pick is cancelled. The second picks the program folder: it is kept in the box with
    // a message, and the old folder is held in existingentry.
    fileDialogs.answers = {"", home->path()};
    OstrelFTPSetup_Command6_Click(c());
    EXPECT_EQ(f.LocalPath, "/srv/wx");
    EXPECT_TRUE(boxes.shown.isEmpty());
    OstrelFTPSetup_Command6_Click(c());
    EXPECT_EQ(f.LocalPath, home->path());
    EXPECT_EQ(p->netServices.internetDialog.existingentry, "/srv/wx");
    EXPECT_EQ(fileDialogs.shown, QStringList(2, "Choose a directory from the list."));
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].text, "You can not local save to the the folder where Ostrel is running.\r\n"
                                   "Please choose a different folder.");
    EXPECT_EQ(boxes.shown[0].title, "Ostrel");
}

TEST_F(InternetDialog, AprsLocationWarning)
{
    load();
    // Returns true when the tick is refused. Once a latitude and longitude are set it returns
    // false and shows no second box.
    EXPECT_TRUE(OstrelFTPSetup_chkAPRS_MouseDown(c()));
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].text, "Can't select upload to APRS as there is\r\nno valid location data entered yet");
    EXPECT_EQ(boxes.shown[0].icon, platform::MsgIcon::None);
    p->settings.location.Latitude = "51.5";
    p->settings.location.Longitude = "-0.12";
    EXPECT_FALSE(OstrelFTPSetup_chkAPRS_MouseDown(c()));
    EXPECT_EQ(boxes.shown.size(), 1);
}

TEST_F(InternetDialog, DoneRefusesWithAMessageOrSavesAndHides)
{
    load();
    p->windows().show(Form::OstrelFTPSetup);
    // The password "p" is one character long and is refused. The dialog stays open, nothing is
    // written to [FTP], yet the remote name already gains ".html".
    s().ftp.FTPen = true;
    s().ftp.FTPServer = "ftp.example.org";
    s().ftp.FTPRemoteFile = "weather";
    s().ftp.FTPUser = "me";
    s().ftp.FTPPass = "p";
    s().ftp.Additional_Files = "/srv/*.jpg";
    OstrelFTPSetup_Command1_Click(c());
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].text, "The FTP Password field has not been completed.");
    EXPECT_EQ(boxes.shown[0].title, "Ostrel");
    EXPECT_EQ(boxes.shown[0].icon, platform::MsgIcon::None);
    EXPECT_TRUE(p->windows().isVisible(Form::OstrelFTPSetup));
    EXPECT_EQ(ini("FTP", "FTPen"), "<missing>");
    EXPECT_EQ(s().ftp.FTPRemoteFile, "weather.html");  // the box keeps its change

    s().ftp.FTPPass = "pw";
    OstrelFTPSetup_Command1_Click(c());
    EXPECT_EQ(boxes.shown.last().text, "You can not use the * character in the filename.\r\nWildcards are not permitted.");
    EXPECT_EQ(p->netServices.internetDialog.filesCaret, 6);

    // The trailing comma is dropped on save. The WU fields are copied into the credentials, and
    // the password is stored encrypted and appears in neither the ini nor the log.
    s().ftp.Additional_Files = "/srv/a.jpg,";
    s().weathernet.WUuser = "KX1";
    s().weathernet.WUpass = "secret";
    p->publishing.upload.doneftp = true;
    const int clicks = int(sound.played.filter("click.WAV").size());
    OstrelFTPSetup_Command1_Click(c());
    EXPECT_EQ(boxes.shown.size(), 2);
    EXPECT_EQ(sound.played.filter("click.WAV").size(), clicks + 1);
    EXPECT_FALSE(p->windows().isVisible(Form::OstrelFTPSetup));
    EXPECT_TRUE(p->publishing.TimerFTP.isActive());
    EXPECT_TRUE(p->publishing.upload.doneftp);  // FTP is on: the schedule goes on
    EXPECT_EQ(p->netServices.creds.wunderuser, "KX1");
    EXPECT_EQ(p->netServices.creds.wunderpass, "secret");
    EXPECT_EQ(ini("FTP", "Additional_Files"), "/srv/a.jpg");
    EXPECT_EQ(ini("FTP", "WUpass"), helpers::Encrypt("secret", 0));
    EXPECT_FALSE(read("Ostrel.ini").contains("secret"));
    EXPECT_FALSE(read("osrprog.log").contains("secret"));

    // FTP off: the next FTP turned on starts with its early first upload.
    p->windows().show(Form::OstrelFTPSetup);
    // Saving with FTP off clears doneftp and leaves the timer stopped.
    p->publishing.TimerFTP.stop();
    s().ftp.FTPen = false;
    p->publishing.upload.doneftp = true;
    OstrelFTPSetup_Command1_Click(c());
    EXPECT_FALSE(p->publishing.upload.doneftp);
    EXPECT_FALSE(p->publishing.TimerFTP.isActive());
}

// The Local Save folder: when [FTP] LocalPath is absent (or empty), the
// folder LocalSave of the program folder, made by Done when local save is
// ticked; a stored value is kept as stored, and Done checks it as it stands.
TEST_F(InternetDialog, LocalSaveFolderDefaultsToOneInTheProgramFolder)
{
    // An absent key and an empty one both give the default folder. A stored path is only trimmed:
    // a Windows path is kept as it is.
    const QString folder = file("LocalSave");
    for (const QByteArray& stored : {QByteArray(), QByteArray("LocalPath=\n")}) {
        loadWith(stored);
        EXPECT_EQ(s().ftp.LocalPath, folder);
    }
    loadWith("LocalPath=C:\\\n");
    EXPECT_EQ(s().ftp.LocalPath, "C:\\");
    loadWith("LocalPath= /srv/wx \n");
    EXPECT_EQ(s().ftp.LocalPath, "/srv/wx");

    loadWith("");
    p->windows().show(Form::OstrelFTPSetup);
    s().ftp.LocalSave = true;
    s().ftp.FTPRemoteFile = "index.html";
    EXPECT_FALSE(QFileInfo::exists(folder));
    // Done creates the default folder only because it is missing and local save is ticked, then
    // saves its path and hides the dialog.
    OstrelFTPSetup_Command1_Click(c());
    EXPECT_TRUE(boxes.shown.isEmpty()) << boxes.shown.value(0).text.toStdString();
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(ini("FTP", "LocalPath"), folder);
    EXPECT_FALSE(p->windows().isVisible(Form::OstrelFTPSetup));

    // Another folder that is not there is refused, not made.
    p->windows().show(Form::OstrelFTPSetup);
    // Any other folder that does not exist is refused with a message and is not created.
    s().ftp.LocalPath = file("elsewhere");
    OstrelFTPSetup_Command1_Click(c());
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].text, "The local save destination can't be found");
    EXPECT_FALSE(QFileInfo::exists(file("elsewhere")));
}

TEST_F(InternetDialog, HangupNowEndsTheFtpSession)
{
    load();
    int quits = 0;
    // Hangup Now calls the FTP quit once and plays a click, and leaves CnxByOTL off because
    // nothing was dialled.
    p->netServices.internetJobs.quitFtp = [&] { ++quits; };
    OstrelFTPSetup_Command5_Click(c());
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(sound.played.filter("click.WAV").size(), 1);
    EXPECT_FALSE(p->netServices.CnxByOTL);  // nothing was dialled
}

}  // namespace
