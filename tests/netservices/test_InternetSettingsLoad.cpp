/*
 * Tests the loader that fills the internet settings from the [FTP] section of an ini file kept in
 * a temporary folder, and the rewrite of that section after a changeover change. Each test writes
 * raw bytes with section() or QFile, calls load(), which points the environment's log at logLines
 * and passes the fixture's settings, enables, credential copies and environment to getFTP, then
 * checks those structures, the log and the bytes left in the file. getFTP fills its arguments in
 * place, so loops that load several times reset s themselves; enables and copies carry over
 * between loads within one test.
 */
#include "netservices/InternetSettingsLoad.h"

#include "core/ValueHelpers.h"
#include "platform/CodePage.h"
#include "platform/ProgramFolder.h"
#include "support/LocaleScope.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace netservices;

namespace {

class InternetLoad : public ::testing::Test {
protected:
    // The ini path lies inside the QTemporaryDir, so each test starts without a settings file, and
    // the file goes away with the folder. dir is declared before ini, so it already exists here.
    void SetUp() override { ini.File = dir.filePath(QStringLiteral("Ostrel.ini")); }

    // Writes an [FTP] section of key=value lines.
    void section(const QStringList& lines)
    {
        QFile f(ini.File);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Opening WriteOnly truncates, so each call replaces the whole file. Lines are joined with
        // CRLF and converted with toLatin1, so only Latin-1 characters reach the file as typed.
        f.write("[FTP]\r\n" + lines.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
    }
    QByteArray fileText() const
    {
        QFile f(ini.File);
        // A file that cannot be opened gives an empty array, so a test can tell "not written" from
        // any written text.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    InternetLoadResult load()
    {
        // The log hook is set on every call, so a test may change env before load() without losing
        // the capture.
        env.log = [this](const QString& l) { logLines << l; };
        return getFTP(ini, s, enables, copies, env);
    }

    QTemporaryDir dir;
    clsIniFile ini;
    InternetSettings s;
    InternetEnables enables;
    UploadCredentials copies;
    InternetLoadEnv env;
    QStringList logLines;
};

TEST_F(InternetLoad, MissingFileGivesTheDefaultsAndStoresThePasscode)
{
    // Hangup is set first so the check below shows the load clears it rather than leaving it as it
    // was.
    s.dialup.Hangup = true;
    const InternetLoadResult r = load();
    EXPECT_FALSE(s.ftp.FTPen);
    EXPECT_FALSE(s.ftp.LocalSave);
    EXPECT_FALSE(s.mail.EMailEn);
    EXPECT_FALSE(s.mail.EMailToo);
    EXPECT_FALSE(s.dialup.Dial);
    EXPECT_FALSE(s.weathernet.WUactive || s.weathernet.HWactive || s.weathernet.APRSactive);
    EXPECT_FALSE(s.dialup.Hangup);
    EXPECT_FALSE(enables.ChkHangup);
    // FTPact comes out true even though FTP itself stays off.
    EXPECT_TRUE(s.ftp.FTPact);
    EXPECT_FALSE(r.PassiveMode);
    EXPECT_EQ(s.ftp.FTPHours, "0");
    EXPECT_EQ(s.ftp.FTPMins, "2");
    EXPECT_EQ(s.weathernet.WUmins, "10");
    EXPECT_EQ(s.ftp.UploadCount, "1");
    EXPECT_EQ(s.ftp.LocalPath, platform::programFile("LocalSave"));
    EXPECT_EQ(copies.APRSpass, "-1");
    EXPECT_EQ(s.weathernet.WUhost, "weatherstation.wunderground.com");
    EXPECT_EQ(s.weathernet.HWhost, "www.weatherforyou.net");
    EXPECT_TRUE(r.stopTimerFTP);
    // With no file, the load creates one that holds only the default passcode.
    EXPECT_EQ(fileText(), "[FTP]\r\nAPRSpass=-1\r\n");
    EXPECT_TRUE(logLines.isEmpty());
    // The created file must be readable and writable by its owner alone: mode bits 0600, with
    // group and other bits clear.
    struct stat st{};
    ASSERT_EQ(stat(ini.File.toLocal8Bit().constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(InternetLoad, FlagsFollowTheirRules)
{
    // Each case gives the two boxes' values before the load and the values the load must leave.
    struct Case {
        const char* name;
        QStringList lines;
        bool ftpBefore, tooBefore;
        bool ftpAfter, tooAfter;
    };
    const Case cases[] = {
        // Two tests: a lower-case "true" leaves the box as it was.
        {"lower-case FTPen keeps the box", {"FTPen=true"}, true, false, true, false},
        {"lower-case FTPen keeps it clear", {"FTPen=true"}, false, false, false, false},
        // One test: anything but "True" unticks.
        {"lower-case EMailToo unticks", {"EMailEn=True", "EMailToo=true"}, false, true, false, false},
        // EMailToo comes later and its rule unticks FTP.
        {"both on: only EMailToo stays", {"FTPen=True", "EMailEn=True", "EMailToo=True"}, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // s is reset so the previous case's flags cannot leak in; section() rewrites the file for
        // this case.
        s = InternetSettings{};
        s.ftp.FTPen = c.ftpBefore;
        s.mail.EMailToo = c.tooBefore;
        section(c.lines);
        load();
        EXPECT_EQ(s.ftp.FTPen, c.ftpAfter);
        EXPECT_EQ(s.mail.EMailToo, c.tooAfter);
    }
}

TEST_F(InternetLoad, MailTimesAndChangeEntries)
{
    // numofentries says 4 but only keys 0 to 2 exist, and "*Cxyz" is read as the changeover
    // marker.
    section({"numofentries=4", "MailList(0)=18:00", "MailList(1)=07:30", "MailList(2)=*Cxyz"});
    load();
    // Three entries and an empty item for the missing key, in text order.
    EXPECT_EQ(s.mail.MailList, QStringList({"", "*CHANGE*", "07:30", "18:00"}));
}

// Encrypt(x, 0) produces the stored form; the load must return the clear text and copy the network
// credentials into copies.
TEST_F(InternetLoad, PasswordsAreUnscrambledAndCopied)
{
    // WUpass is padded with spaces in the file yet reads back without them, while the FTP
    // password's leading space is part of its clear text and must survive.
    section({"FTPPass=" + helpers::Encrypt(" ftp secret", 0), "WUuser=KXYZ123",
             "WUpass=  " + helpers::Encrypt("wu#pass", 0) + " ", "HWuser=HW1", "HWpass=" + helpers::Encrypt("hw&pass", 0),
             "APRSpass=  12345  "});
    load();
    EXPECT_EQ(s.ftp.FTPPass, " ftp secret");  // not trimmed
    EXPECT_EQ(s.weathernet.WUpass, "wu#pass");
    EXPECT_EQ(copies.wunderuser, "KXYZ123");
    EXPECT_EQ(copies.wunderpass, "wu#pass");
    EXPECT_EQ(copies.HWuser, "HW1");
    EXPECT_EQ(copies.HWpass, "hw&pass");
    EXPECT_EQ(copies.APRSpass, "12345");
    // The trimmed passcode is written back to the file, not only held in copies.
    EXPECT_TRUE(fileText().contains("\r\nAPRSpass=12345\r\n"));
    EXPECT_TRUE(logLines.isEmpty());
}

TEST_F(InternetLoad, UnusableValuesFallBackWithOneLineNamingTheKey)
{
    using Get = QString (*)(const InternetSettings&, const UploadCredentials&);
    const Get hours = [](const InternetSettings& s, const UploadCredentials&) { return s.ftp.FTPHours; };
    const Get minutes = [](const InternetSettings& s, const UploadCredentials&) { return s.ftp.FTPMins; };
    const Get network = [](const InternetSettings& s, const UploadCredentials&) { return s.weathernet.WUmins; };
    const Get uploads = [](const InternetSettings& s, const UploadCredentials&) { return s.ftp.UploadCount; };
    const Get passcode = [](const InternetSettings&, const UploadCredentials& c) { return c.APRSpass; };
    const Get wuhost = [](const InternetSettings& s, const UploadCredentials&) { return s.weathernet.WUhost; };
    const Get times = [](const InternetSettings& s, const UploadCredentials&) {
        return QString::number(s.mail.MailList.size());
    };
    struct Case {
        QString line;
        Get get;
        QString expected;
        QString logLine;  // empty: nothing logged
    };
    // Every fallback logs exactly this line, leading space included, naming the key and the value
    // put in its place.
    const QString bad = QStringLiteral(" Internet settings: [FTP] %1 is not valid; %2 is used");
    const Case cases[] = {
        {"FTPHours=abc", hours, "0", bad.arg("FTPHours", "0")},
        {"FTPHours=25", hours, "24", bad.arg("FTPHours", "24")},
        {"FTPHours=2,5", hours, "2", {}},  // either decimal point, halves to even
        {"FTPHours= 3.5 ", hours, "4", {}},
        {"FTPMins=75", minutes, "59", bad.arg("FTPMins", "59")},
        {"FTPMins=0", minutes, "1", {}},  // 0:00 cannot stand
        {"WUmins=0", network, "5", bad.arg("WUmins", "5")},
        {"WUmins=3", network, "5", bad.arg("WUmins", "5")},
        {"WUmins=90", network, "60", bad.arg("WUmins", "60")},
        {"WUmins=25", network, "30", {}},  // the picker's own rule
        {"WUmins=45", network, "60", {}},
        {"WUmins=7.5", network, "8", {}},
        {"WUmins=ten", network, "10", bad.arg("WUmins", "10")},
        {"UploadCount=abc", uploads, "1", bad.arg("UploadCount", "1")},
        {"UploadCount=5000", uploads, "1440", bad.arg("UploadCount", "1440")},
        {"APRSpass=12 34", passcode, "-1", bad.arg("APRSpass", "-1")},
        {"APRSpass=-1 vers x", passcode, "-1", bad.arg("APRSpass", "-1")},
        {"WUhost=evil@example.org/x", wuhost, "weatherstation.wunderground.com",
         bad.arg("WUhost", "weatherstation.wunderground.com")},
        {"WUhost=127.0.0.1:99999", wuhost, "weatherstation.wunderground.com",
         bad.arg("WUhost", "weatherstation.wunderground.com")},
        {"WUhost=127.0.0.1:8080", wuhost, "127.0.0.1:8080", {}},
        {"numofentries=-4", times, "0", bad.arg("numofentries", "0")},
        {"numofentries=1e9", times, "1440", bad.arg("numofentries", "1440")},
        {"numofentries=two", times, "0", bad.arg("numofentries", "0")},
    };
    // s and logLines are cleared per case, so each case expects at most its own single log line.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        s = InternetSettings{};
        logLines.clear();
        section({c.line});
        load();
        EXPECT_EQ(c.get(s, copies), c.expected);
        EXPECT_EQ(logLines, c.logLine.isEmpty() ? QStringList() : QStringList{c.logLine});
    }
}

TEST_F(InternetLoad, FtpIntervalRulesOnLoad)
{
    // 24 hours forces the minutes to 0, the same rule ftpInterval applies to the pickers: 24 and
    // 30 give 24 and 0.
    section({"FTPHours=24", "FTPMins=30"});
    load();
    EXPECT_EQ(s.ftp.FTPHours, "24");
    EXPECT_EQ(s.ftp.FTPMins, "0");
}

// A password that does not unscramble becomes empty, and the log line names only the key, never
// the stored text.
TEST_F(InternetLoad, BrokenPasswordIsLoggedWithoutItsText)
{
    // A character the scrambler never writes.
    section({"FTPPass=sécret\x01"});
    load();
    EXPECT_EQ(s.ftp.FTPPass, "");
    ASSERT_EQ(logLines.size(), 1);
    EXPECT_EQ(logLines[0], " Internet settings: [FTP] FTPPass is not valid; an empty password is used");
}

TEST_F(InternetLoad, LanClientReadsNothing)
{
    // The file holds values that would change every checked field if it were read.
    section({"FTPen=True", "FTPHours=5", "WUactive=True", "WUmins=30", "FTPServer=ftp.example.org",
             "WUpass=" + helpers::Encrypt("secret", 0)});
    // These values are set first so the checks can tell defaults restored by the load from values
    // it leaves alone.
    s.ftp.FTPHours = "3";
    s.weathernet.WUactive = true;
    s.ftp.FTPServer = "kept";
    copies.wunderpass = "";
    env.lanClient = true;
    const InternetLoadResult r = load();
    // A LAN client gets the interval defaults and turns uploads off, while FTPServer and
    // wunderpass keep what they held.
    EXPECT_EQ(s.ftp.FTPHours, "0");
    EXPECT_EQ(s.ftp.FTPMins, "2");
    EXPECT_EQ(s.weathernet.WUmins, "10");
    EXPECT_FALSE(s.ftp.FTPact);
    EXPECT_FALSE(s.weathernet.WUactive);
    EXPECT_FALSE(enables.txtWUuser);
    EXPECT_FALSE(r.PassiveMode);
    EXPECT_TRUE(r.stopTimerFTP);
    EXPECT_EQ(s.ftp.FTPServer, "kept");
    EXPECT_EQ(copies.wunderpass, "");
    // Unlike a load with no file, nothing is written for the passcode.
    EXPECT_FALSE(fileText().contains("APRSpass"));
}

TEST_F(InternetLoad, ChangeoverModeChangeClearsTheMailTimesOnce)
{
    section({"EMailEn=True", "EMailToo=True", "numofentries=2", "MailList(0)=07:30", "MailList(1)=*CHANGE*",
             "Mailcc=a@bc", "APRSpass= 4321 "});
    // The load reads and clears the flag through this pointer, which is why a second load does not
    // rewrite again.
    bool cochanged = true;
    env.cochanged = &cochanged;
    const InternetLoadResult r = load();
    EXPECT_TRUE(r.rewritten);
    EXPECT_FALSE(cochanged);
    EXPECT_TRUE(s.mail.MailList.isEmpty());
    EXPECT_FALSE(s.mail.EMailEn);
    EXPECT_FALSE(s.mail.EMailToo);
    EXPECT_FALSE(enables.ChkDoEmailToo);
    const QByteArray text = fileText();
    EXPECT_TRUE(text.contains("\r\nEMailEn=False\r\n"));
    EXPECT_TRUE(text.contains("\r\nnumofentries=0\r\n"));
    // "a@bc" has 4 characters, so the rewrite stores the placeholder "null" instead.
    EXPECT_TRUE(text.contains("\r\nMailcc=null\r\n"));  // fewer than 5 characters
    EXPECT_TRUE(text.contains("\r\nAPRSpass=4321\r\n"));

    // Acted on once: mail times stored after that load survive the next one.
    section({"EMailEn=True", "numofentries=1", "MailList(0)=12:00"});
    // The flag is now false, so this load keeps the stored time and reports no rewrite.
    const InternetLoadResult again = load();
    EXPECT_FALSE(again.rewritten);
    EXPECT_EQ(s.mail.MailList, QStringList{"12:00"});
}

TEST_F(InternetLoad, RewriteAfterChangeoverChangeWritesItsKeysInOrder)
{
    // The function is called directly on a filled structure, with no load before it, so the
    // expected text depends only on these values.
    s.ftp.FTPen = true;
    s.ftp.FTPServer = "ftp.example.org";
    s.ftp.FTPRemoteFile = "index.html";
    s.ftp.FTPUser = "me";
    s.ftp.FTPPass = "pw";
    s.ftp.FTPHours = "1";
    s.ftp.FTPMins = "15";
    s.ftp.LocalPath = "/srv/wx";
    s.ftp.Additional_Files = " /a.txt ";
    s.ftp.UploadCount = "3";
    s.mail.MailServer = "smtp.example.org";
    s.mail.MailTo = "to@example.org";
    s.mail.MailMyAddr = "me@example.org";
    s.mail.MailTitle = "Report";
    s.mail.Mailcc = "a@bc";
    s.mail.MailBcc = "bcc@example.org";
    s.dialup.Dial = true;
    s.dialup.Hangup = true;
    s.weathernet.WUactive = true;
    s.weathernet.WUmins = "15";
    s.weathernet.WUuser = "KX1";
    s.weathernet.WUpass = "wupw";
    s.weathernet.APRSactive = true;
    s.weathernet.APRSuser = " CW1234 ";
    copies.APRSpass = " 4321 ";
    writeFtpAfterChangeoverChange(ini, s, copies);
    // The order is fixed: mail is forced off with numofentries=0 and no MailList keys, APRSuser,
    // APRSpass and Additional_Files are trimmed, passwords are scrambled, HW fields are empty
    // because they were never set, and no UploadCount key is written.
    const QByteArray expected =
        "[FTP]\r\n"
        "FTPen=True\r\nFTPServer=ftp.example.org\r\nFTPRemDir=\r\nFTPRemoteFile=index.html\r\nFTPUser=me\r\n"
        "FTPPass=" + helpers::Encrypt("pw", 0).toLatin1() + "\r\nFTPHours=1\r\nFTPMins=15\r\nEMailEn=False\r\n"
        "MailServer=smtp.example.org\r\nMailTo=to@example.org\r\nMailAttach=\r\nMailMyAddr=me@example.org\r\n"
        "numofentries=0\r\nHangup=True\r\nDial=True\r\nEMailToo=False\r\nMailTitle=Report\r\nFTPact=True\r\n"
        "Mailcc=null\r\nMailBcc=bcc@example.org\r\nWUactive=True\r\nWUmins=15\r\nWUuser=KX1\r\n"
        "APRSactive=True\r\nAPRSuser=CW1234\r\nAPRSpass=4321\r\nAdditional_Files=/a.txt\r\n"
        "WUpass=" + helpers::Encrypt("wupw", 0).toLatin1() + "\r\nHWactive=False\r\nHWuser=\r\nHWpass=\r\n"
        "LocalSave=False\r\nLocalPath=/srv/wx\r\nLogFTPResponses=False\r\n"
        "WUhost=weatherstation.wunderground.com\r\nHWhost=www.weatherforyou.net\r\nNetCheckHost=time.gov\r\n";
    EXPECT_EQ(fileText(), expected);
}

// A settings file saved on a Western computer, read on one of another
// language: the scrambled passwords read (they are bytes, and 0xC0 to 0xC2
// lead two-byte characters in the Korean and Chinese code pages, a
// half-width letter in the Japanese), and the rewrite of every [FTP] key
// writes back the bytes of the values as they stood: the name the Korean
// computer cannot read too, and no control byte that was not there
// (Japanese reads a stray byte as one).
TEST_F(InternetLoad, ASectionSavedInOneLanguageReadsAndIsWrittenBackInAnother)
{
    const QString clear = QStringLiteral("pass&word8");
    // The scrambled password's code points are taken as single bytes, the same form the ini file
    // holds.
    const QByteArray scrambled = helpers::Encrypt(clear, 0).toLatin1();
    // Without these bytes in the scrambled text, the lead-byte case described above would not be
    // tested.
    ASSERT_TRUE(scrambled.contains('\xC0') && scrambled.contains('\xC1') && scrambled.contains('\xC2'));
    // The title is stored as raw bytes that are not valid text in several of the locales below.
    const QByteArray title = "Caf\xE9 5 \x80";  // Windows-1252's "Caf\u00E9 5 \u20AC"
    for (const char* locale : {"C", "de_DE", "ru_RU", "el_GR", "ko_KR", "ja_JP", "zh_CN"}) {
        SCOPED_TRACE(locale);
        // The scope switches the process code page for one iteration and restores it when the
        // iteration ends.
        LocaleScope scope(localeNamed(locale));
        {
            QFile f(ini.File);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write("[FTP]\r\nFTPPass=" + scrambled + "\r\nWUpass=" + scrambled + "\r\nMailTitle=" + title + "\r\n");
        }
        logLines.clear();
        load();
        EXPECT_EQ(s.ftp.FTPPass, clear);
        EXPECT_EQ(s.weathernet.WUpass, clear);
        EXPECT_TRUE(logLines.isEmpty()) << logLines.join('|').toStdString();

        // Nothing was edited, so the rewrite must give back the exact bytes that were read, in
        // every locale.
        writeFtpAfterChangeoverChange(ini, s, copies);
        const QByteArray after = fileText();
        EXPECT_TRUE(after.contains("\r\nFTPPass=" + scrambled + "\r\n")) << after.toStdString();
        EXPECT_TRUE(after.contains("\r\nWUpass=" + scrambled + "\r\n")) << after.toStdString();
        EXPECT_TRUE(after.contains("\r\nMailTitle=" + title + "\r\n")) << after.toStdString();
        // 0x1A must not appear, since a stray byte read as a control character would show up as
        // this one.
        EXPECT_FALSE(after.contains('\x1A'));
        // A title the user changes is written in the computer's code page.
        s.mail.MailTitle += QStringLiteral(" x");
        writeFtpAfterChangeoverChange(ini, s, copies);
        const QByteArray changed = fileText();
        EXPECT_FALSE(changed.contains("\r\nMailTitle=" + title + "\r\n"));
        // The ASCII part " 5 " is written the same in every code page, so it must still be there.
        EXPECT_TRUE(changed.contains(" 5 ")) << changed.toStdString();
        for (const char c : changed)
            EXPECT_TRUE(quint8(c) >= 0x20 || c == '\r' || c == '\n') << int(c);
    }
}

// A password an earlier version saved on a Korean or Chinese computer holds
// the Greek capitals Alpha, Beta and Gamma of that code page where others
// hold bytes 0xC0 to 0xC2: it still reads there, and is saved as bytes.
TEST_F(InternetLoad, APasswordAnEarlierVersionSavedInKoreanOrChineseStillReads)
{
    const QString clear = QStringLiteral("pass&word8");
    for (const char* locale : {"ko_KR", "zh_CN"}) {
        SCOPED_TRACE(locale);
        LocaleScope scope(localeNamed(locale));
        // Encrypt gives the scrambled text, whose code points 0xC0 to 0xC2 are then swapped for
        // U+0391 to U+0393.
        QString greek = helpers::Encrypt(clear, 0);
        greek.replace(QChar(0xC0), QChar(0x0391)).replace(QChar(0xC1), QChar(0x0392)).replace(QChar(0xC2), QChar(0x0393));
        {
            QFile f(ini.File);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // toCodePage encodes the altered text in the locale's code page, giving the byte form
            // the load must still accept.
            f.write("[FTP]\r\nFTPPass=" + platform::toCodePage(greek) + "\r\n");
        }
        logLines.clear();
        load();
        EXPECT_EQ(s.ftp.FTPPass, clear);
        EXPECT_TRUE(logLines.isEmpty()) << logLines.join('|').toStdString();
        writeFtpAfterChangeoverChange(ini, s, copies);
        // The rewrite stores the plain scrambled bytes, not the Greek form that was read.
        EXPECT_TRUE(fileText().contains("\r\nFTPPass=" + helpers::Encrypt(clear, 0).toLatin1() + "\r\n"));
    }
}

}  // namespace
