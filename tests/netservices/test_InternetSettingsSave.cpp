/*
 * Tests the save side of the internet settings dialog: the e-mail address check, checkDone's
 * ordered field checks with their messages and their in-place edits, and Done, which writes the
 * [FTP] section and copies the network credentials, with a getFTP load of the written file to show
 * it reads back. The InternetDialogRules helpers are tested as well: turning mail times near the
 * changeover hour into a marker, keeping the mail list sorted, the FTP and network interval
 * pickers, and InternetRules, whose setters tick, clear and enable boxes by their rules.
 */
#include "netservices/InternetDialogRules.h"
#include "netservices/InternetSettingsLoad.h"
#include "netservices/InternetSettingsSave.h"

#include "core/ValueHelpers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace netservices;

namespace {

TEST(InternetSave, IsValidEmail)
{
    const struct {
        const char* address;
        bool valid;
    } cases[] = {
        {"a@b.cd", true},          // 6 characters with one "@" and one "."
        {"a@b.c", false},          // 5
        {"ab.cd@", true},          // positions are not tested
        {"first_last-1@example.org", true},
        {"a b@example.org", false},
        {"a..b@example.org", false},
        {"a,b@example.org", false},
        {"a\"b@example.org", false},
        {"nobody.example.org", false},
        {"a@example", false},
        {"a@b.c;d@e.f", true},     // ";" separates recipients
        {"a@b.cd\r\nBcc: x@y.z", false},
        {"a@b.cd\n", false},
        {"a@b.cd\t", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsValidEmail(QString::fromLatin1(c.address)), c.valid) << c.address;
    // Each punctuation mark is placed inside an otherwise valid address; QByteArray stops at the
    // literal's end, so the space is the last character tried.
    for (const char ch : QByteArray("!#$%^&*()=+{}[]|\\:'/?>,< ")) {
        EXPECT_FALSE(IsValidEmail(QStringLiteral("ab%1c@example.org").arg(QLatin1Char(ch)))) << ch;
    }
}

class DoneButton : public ::testing::Test {
protected:
    void SetUp() override
    {
        // programFolder is the temporary folder, so the rule that refuses the program folder can
        // be tested without touching the real one.
        ini.File = dir.filePath(QStringLiteral("Ostrel.ini"));
        env.programFolder = dir.path();
        env.FileExists = [](const QString& p) { return QFileInfo::exists(p); };
        // The "save" subfolder gives local save a folder that exists and is not the program
        // folder.
        QDir(dir.path()).mkdir(QStringLiteral("save"));
    }
    QString check()
    {
        return checkDone(s, env);
    }

    QTemporaryDir dir;
    clsIniFile ini;
    DoneEnv env;
    InternetSettings s;
    UploadCredentials copies;
};

TEST_F(DoneButton, ChecksInOrderWithTheirMessages)
{
    const QString missing = QStringLiteral("The %1 field has not been completed.");
    struct Case {
        const char* name;
        std::function<void(InternetSettings&)> setup;
        QString message;
    };
    auto ftpOk = [](InternetSettings& s) {
        s.ftp.FTPen = true;
        s.ftp.FTPServer = "ftp.example.org";
        s.ftp.FTPRemoteFile = "weather";
        s.ftp.FTPUser = "me";
        s.ftp.FTPPass = "pw";
    };
    auto mailOk = [](InternetSettings& s) {
        s.mail.EMailEn = true;
        s.mail.MailServer = "smtp.example.org";
        s.mail.MailTo = "to@example.org";
        s.mail.MailMyAddr = "me@example.org";
        s.mail.MailList = {"07:30"};
    };
    const Case cases[] = {
        {"nothing ticked", [](InternetSettings&) {}, {}},
        {"short server and password: the last failing check",
         [&](InternetSettings& s) { ftpOk(s); s.ftp.FTPServer = "ftp"; s.ftp.FTPPass = "p"; },
         missing.arg("FTP Password")},
        {"one-character user", [&](InternetSettings& s) { ftpOk(s); s.ftp.FTPUser = "m"; },
         missing.arg(" FTP Username")},
        {"remote name with a slash", [&](InternetSettings& s) { ftpOk(s); s.ftp.FTPRemoteFile = "a/b.html"; },
         missing.arg("Remote File Name")},
        {"remote name climbing out", [&](InternetSettings& s) { ftpOk(s); s.ftp.FTPRemoteFile = "..html"; },
         missing.arg("Remote File Name")},
        {"FTP with mail uses the FTP checks",
         [&](InternetSettings& s) { ftpOk(s); s.ftp.FTPen = false; s.mail.EMailToo = true; s.ftp.FTPServer = ""; },
         missing.arg("Remote FTP Server")},
        {"mail without times", [&](InternetSettings& s) { mailOk(s); s.mail.MailList.clear(); },
         missing.arg("Mail Sending Times")},
        {"local save skips the server checks",
         [&](InternetSettings& s) {
             // Local save with EMailToo skips server, user and password checks, and an existing
             // folder makes the whole check pass.
             s.ftp.LocalSave = true;
             s.mail.EMailToo = true;
             s.ftp.FTPRemoteFile = "page";
             s.ftp.LocalPath = QDir::tempPath();
         },
         {}},
        {"local save with a bad name",
         [&](InternetSettings& s) { s.ftp.LocalSave = true; s.ftp.FTPRemoteFile = "a:b.html"; },
         "The remote file name contains invalid characters."},
        {"local save with a short name", [&](InternetSettings& s) { s.ftp.LocalSave = true; s.ftp.FTPRemoteFile = "ab"; },
         missing.arg("Local save destination")},
        {"APRS call sign", [](InternetSettings& s) { s.weathernet.APRSactive = true; s.weathernet.APRSuser = " AB "; },
         missing.arg("CWOP/APRSWXNET Callsign/ID")},
        {"template name", [&](InternetSettings& s) { ftpOk(s); s.ftp.FTPRemoteFile = "MyHtmlPage.htm"; },
         "The remote file name can not be the same as a template file name.\r\n"
         "Please choose a different remote file name."},
        {"missing local folder",
         [](InternetSettings& s) { s.ftp.LocalSave = true; s.ftp.FTPRemoteFile = "page.html"; s.ftp.LocalPath = "/no/such/dir"; },
         "The local save destination can't be found"},
        {"bad recipient", [&](InternetSettings& s) { mailOk(s); s.mail.MailTo = "to@example.org, x@y.z"; },
         "The \"Mail To\" entry appears invalid."},
        {"bad sender", [&](InternetSettings& s) { mailOk(s); s.mail.MailMyAddr = "me at home"; },
         "The \"Your Email Address\" entry appears invalid."},
        {"bad cc", [](InternetSettings& s) { s.mail.Mailcc = "cc@@x"; }, "The \"The cc Email Address\" entry appears invalid."},
        {"cc typed as null is accepted", [](InternetSettings& s) { s.mail.Mailcc = " null "; }, {}},
        {"cc Null is checked", [](InternetSettings& s) { s.mail.Mailcc = "Null"; },
         "The \"The cc Email Address\" entry appears invalid."},
        {"bad bcc", [](InternetSettings& s) { s.mail.MailBcc = "bcc"; }, "The \"The Bcc Email Address\" entry appears invalid."},
        {"wildcard", [](InternetSettings& s) { s.ftp.Additional_Files = "/a.txt,/b*.jpg"; },
         "You can not use the * character in the filename.\r\nWildcards are not permitted."},
        {"password the file cannot hold", [&](InternetSettings& s) { ftpOk(s); s.ftp.FTPPass = QStringLiteral("pässword"); },
         "The FTP Password holds characters that can not be stored."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // s is reset per case; env and the folder stay the same throughout.
        s = InternetSettings{};
        c.setup(s);
        EXPECT_EQ(check(), c.message);
    }
}

TEST_F(DoneButton, BoxEditsStayWhenACheckStops)
{
    s.ftp.FTPen = true;
    s.ftp.FTPServer = "ftp.example.org";
    s.ftp.FTPRemoteFile = "weather";
    s.ftp.FTPUser = "me";
    s.ftp.FTPPass = "pw";
    s.mail.Mailcc = "  ";
    s.mail.MailBcc = "bcc";
    EXPECT_EQ(check(), "The \"The Bcc Email Address\" entry appears invalid.");
    // Edits made before the failing check stay in s: ".html" is appended to a remote name without
    // one, and a blank cc becomes "null".
    EXPECT_EQ(s.ftp.FTPRemoteFile, "weather.html");
    EXPECT_EQ(s.mail.Mailcc, "null");

    int caret = -1;
    s.mail.MailBcc = "";
    s.ftp.Additional_Files = " /a.txt,/b*.jpg";
    EXPECT_FALSE(checkDone(s, env, &caret).isEmpty());
    // The caret points just past the '*' at index 10 of the untrimmed text " /a.txt,/b*.jpg".
    EXPECT_EQ(caret, 11);
}

TEST_F(DoneButton, ProgramFolderIsRefusedForLocalSave)
{
    s.ftp.LocalSave = true;
    s.ftp.FTPRemoteFile = "page.html";
    const QString refused = QStringLiteral("You can not save to the the folder where Ostrel is running.\r\n"
                                           "Please choose a different folder.");
    // The program folder must be refused however it is written; the upper-case spelling may not
    // exist on a case-sensitive file system, hence the existence check.
    for (const QString& path : {dir.path(), dir.path() + "/", dir.path().toUpper(), dir.path() + "/save/.."}) {
        SCOPED_TRACE(path.toStdString());
        s.ftp.LocalPath = path;
        if (QFileInfo::exists(path)) {
            EXPECT_EQ(check(), refused);
        }
    }
    // A subfolder of the program folder is accepted.
    s.ftp.LocalPath = dir.filePath("save");
    EXPECT_EQ(check(), "");
}

TEST_F(DoneButton, WritesTheSectionInOrderAndCopiesTheCredentials)
{
    s.ftp.FTPen = true;
    s.ftp.FTPServer = "ftp.example.org";
    s.ftp.FTPRemDir = "public_html";
    s.ftp.FTPRemoteFile = "weather";
    s.ftp.FTPUser = "me";
    s.ftp.FTPPass = "ftp pw";
    s.ftp.FTPHours = "1";
    s.ftp.FTPMins = "30";
    s.ftp.FTPact = false;
    s.ftp.LocalPath = "/srv/wx";
    s.ftp.Additional_Files = " /a.txt,\n/b.txt, ";
    s.ftp.UploadCount = " 4 ";
    s.mail.EMailEn = true;
    s.mail.MailServer = "smtp.example.org:2525";
    s.mail.MailTo = "to@example.org";
    s.mail.MailAttach = "/a.txt;/b.txt";
    s.mail.MailMyAddr = "me@example.org";
    s.mail.MailList = {"*CHANGE*", "07:30", "18:00"};
    s.mail.MailTitle = "Weather\r\nat home";
    s.mail.Mailcc = "";
    s.mail.MailBcc = "hidden@example.org";
    s.dialup.Dial = true;
    s.dialup.Hangup = true;
    s.weathernet.WUactive = true;
    s.weathernet.WUmins = "15";
    s.weathernet.WUuser = "KXYZ1";
    s.weathernet.WUpass = "wu pw";
    s.weathernet.HWuser = "HW1";
    s.weathernet.HWpass = "hw";
    s.weathernet.APRSactive = true;
    s.weathernet.APRSuser = " CW1234 ";
    s.weathernet.WUhost = "127.0.0.1:8080";
    // Done runs the checks first; it writes only if they pass, and r.message says why when it does
    // not.
    const DoneResult r = netservices::Done(ini, s, copies, env);
    ASSERT_TRUE(r.saved) << r.message.toStdString();
    EXPECT_TRUE(r.startTimerFTP);
    EXPECT_FALSE(r.clearDoneftp);
    EXPECT_EQ(copies.wunderuser, "KXYZ1");
    EXPECT_EQ(copies.wunderpass, "wu pw");
    EXPECT_EQ(copies.HWuser, "HW1");
    EXPECT_EQ(copies.HWpass, "hw");
    // No APRS passcode is entered in the dialog, so the copy gets the default -1.
    EXPECT_EQ(copies.APRSpass, "-1");  // no field in the dialog

    QFile f(ini.File);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The title's CRLF becomes a space, the empty cc becomes null, Additional_Files is joined as
    // "/a.txt, /b.txt" and UploadCount is trimmed; unlike the changeover rewrite, the mail times
    // and UploadCount are written.
    const QByteArray expected =
        "[FTP]\r\n"
        "FTPen=True\r\nFTPServer=ftp.example.org\r\nFTPRemDir=public_html\r\nFTPRemoteFile=weather.html\r\n"
        "FTPUser=me\r\nFTPPass=" + helpers::Encrypt("ftp pw", 0).toLatin1() + "\r\nFTPHours=1\r\nFTPMins=30\r\n"
        "EMailEn=True\r\nMailServer=smtp.example.org:2525\r\nMailTo=to@example.org\r\nMailAttach=/a.txt;/b.txt\r\n"
        "MailMyAddr=me@example.org\r\nnumofentries=3\r\nMailList(0)=*CHANGE*\r\nMailList(1)=07:30\r\n"
        "MailList(2)=18:00\r\nHangup=True\r\nDial=True\r\nEMailToo=False\r\nMailTitle=Weather at home\r\n"
        "FTPact=False\r\nMailcc=null\r\nMailBcc=hidden@example.org\r\nWUactive=True\r\nWUmins=15\r\n"
        "WUuser=KXYZ1\r\nWUpass=" + helpers::Encrypt("wu pw", 0).toLatin1() + "\r\nHWactive=False\r\n"
        "HWuser=HW1\r\nHWpass=" + helpers::Encrypt("hw", 0).toLatin1() + "\r\nAPRSactive=True\r\n"
        "APRSuser=CW1234\r\nAdditional_Files=/a.txt, /b.txt\r\nLocalSave=False\r\nLocalPath=/srv/wx\r\n"
        "LogFTPResponses=False\r\nUploadCount=4\r\nWUhost=127.0.0.1:8080\r\nHWhost=www.weatherforyou.net\r\n"
        "NetCheckHost=time.gov\r\n";
    EXPECT_EQ(f.readAll(), expected);

    // What was written loads back as it was saved.
    InternetSettings loaded;
    InternetEnables enables;
    UploadCredentials back;
    // The load uses a default environment, so no log hook is set and the file is read as a normal
    // client.
    getFTP(ini, loaded, enables, back, {});
    EXPECT_EQ(loaded.ftp.FTPPass, "ftp pw");
    EXPECT_EQ(loaded.ftp.FTPRemoteFile, "weather.html");
    EXPECT_EQ(loaded.mail.MailList, s.mail.MailList);
    EXPECT_EQ(loaded.weathernet.WUpass, "wu pw");
    EXPECT_EQ(loaded.weathernet.WUhost, "127.0.0.1:8080");
    EXPECT_FALSE(loaded.ftp.FTPact);
}

TEST(InternetRules, MailTimeAddInTheThreeChangeoverModes)
{
    // Defaults give a 9:00 changeover; AddOneHour moves it to 10:00, and the midnight flags move
    // it to 0:00.
    ChangeoverSettings nine;  // 9:00 am
    ChangeoverSettings ten;
    ten.AddOneHour = true;
    ChangeoverSettings midnight;
    midnight.tnineam = false;
    midnight.tmidnight = true;
    const QString change = QStringLiteral("*CHANGE*");
    const struct {
        const ChangeoverSettings* mode;
        const char* H;
        const char* M;
        QString entry;
    } cases[] = {
        {&nine, "08", "54", "08:54"}, {&nine, "08", "55", change}, {&nine, "09", "00", change},
        {&nine, "09", "05", change},  {&nine, "09", "06", "09:06"}, {&nine, "10", "00", "10:00"},
        {&ten, "09", "54", "09:54"},  {&ten, "09", "58", change},   {&ten, "10", "05", change},
        {&ten, "10", "06", "10:06"},  {&ten, "08", "58", "08:58"},
        {&midnight, "23", "54", "23:54"}, {&midnight, "23", "55", change}, {&midnight, "00", "05", change},
        {&midnight, "00", "06", "00:06"}, {&midnight, "08", "58", "08:58"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(mailTimeEntry(c.H, c.M, *c.mode), c.entry) << c.H << ":" << c.M << " hour "
                                                              << changeoverHour(*c.mode);
    EXPECT_EQ(mailTimeEntry("", "5", nine), "");  // shorter than 4 characters

    QStringList list;
    // addMailTime keeps the list sorted and allows duplicates; the marker sorts first because '*'
    // comes before the digits.
    for (const QString& e : {QStringLiteral("18:00"), QStringLiteral("07:30"), change, QStringLiteral("07:30")})
        addMailTime(list, e);
    EXPECT_EQ(list, QStringList({change, "07:30", "07:30", "18:00"}));
    // pickerText pads single digits to two characters.
    EXPECT_EQ(pickerText(7), "07");
}

TEST(InternetRules, Pickers)
{
    const struct {
        int h, m, hours, minutes;
    } ftp[] = {{24, 30, 24, 0}, {0, 0, 0, 1}, {23, 59, 23, 59}, {25, -1, 24, 0}, {-2, 0, 0, 1}};
    for (const auto& c : ftp) {
        const FtpInterval i = ftpInterval(c.h, c.m);
        EXPECT_EQ(i.hours, c.hours);
        EXPECT_EQ(i.minutes, c.minutes);
    }

    NetworkIntervalBar bar;
    QList<int> up;
    bar.set(5);
    // The comma runs bar.up() after each read, so the sixth up() starts at 60 and the next loop,
    // reading 60 first, shows it stays there.
    for (int i = 0; i < 6; ++i, bar.up())
        up << bar.value();
    EXPECT_EQ(up, QList<int>({5, 10, 15, 20, 30, 60}));
    QList<int> down;
    for (int i = 0; i < 6; ++i, bar.down())
        down << bar.value();
    EXPECT_EQ(down, QList<int>({60, 30, 20, 15, 10, 5}));
    // 25 and 45 move to the next step up; other values off the steps, such as 13, are kept.
    bar.set(25);
    EXPECT_EQ(bar.value(), 30);
    bar.set(45);
    EXPECT_EQ(bar.value(), 60);
    bar.set(13);
    EXPECT_EQ(bar.value(), 13);
}

TEST(InternetRules, CheckBoxesExcludeAndEnableEachOther)
{
    InternetSettings s;
    InternetEnables e;
    InternetRules rules(s, e);
    int notices = 0;
    // fullystarted is set and the notice hook counts calls, so the APRS interval notice can be
    // observed.
    rules.fullystarted = true;
    rules.aprsIntervalNotice = [&] { ++notices; };

    rules.setChkEnableFTP(true);
    rules.setChkSendMail(true);
    // Ticking EMailToo while FTP is ticked unticks FTP, and ticking FTP again unticks EMailToo.
    rules.setChkDoEmailToo(true);
    EXPECT_FALSE(s.ftp.FTPen);
    rules.setChkEnableFTP(true);
    EXPECT_FALSE(s.mail.EMailToo);
    rules.setChkDoEmailToo(true);
    // Turning mail off clears EMailToo and disables its box.
    rules.setChkSendMail(false);
    EXPECT_FALSE(s.mail.EMailToo);
    EXPECT_FALSE(e.ChkDoEmailToo);

    rules.setChkDial(true);
    s.dialup.Hangup = true;
    // Turning dialling off clears Hangup and disables its box.
    rules.setChkDial(false);
    EXPECT_FALSE(s.dialup.Hangup);
    EXPECT_FALSE(e.ChkHangup);

    rules.setChkWU(true);
    EXPECT_TRUE(e.txtWUuser && e.txtWUpass);
    rules.setChkWU(false);
    EXPECT_FALSE(e.txtWUuser || e.txtWUpass);

    // No notice fires while APRS is off, even at the 5-minute interval.
    rules.setNetworkInterval(5);
    EXPECT_EQ(notices, 0);  // APRS is off
    // Turning APRS on while the interval is 5 fires the notice once; moving to 10 fires none and
    // stores "10" as WUmins.
    rules.setChkAPRS(true);
    EXPECT_EQ(notices, 1);
    rules.setNetworkInterval(10);
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(s.weathernet.WUmins, "10");
}

}  // namespace
