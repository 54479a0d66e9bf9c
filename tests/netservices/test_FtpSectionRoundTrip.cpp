// [FTP] loaded and written again, compared byte for byte with files the
// writers produced before they shared one key table: a full section and a
// defaults-only one (no file), through the dialog's Done writer and through
// the rewrite after a change of the changeover mode. A mismatch leaves the
// bytes written beside the build as <name>.actual.
#include "netservices/InternetSettingsLoad.h"
#include "netservices/InternetSettingsSave.h"

#include "core/ValueHelpers.h"

#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace netservices;

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every key of [FTP] away from its default (the passwords stored scrambled).
QByteArray fullSection()
{
    const QByteArray lines[] = {
        "[Main]",
        "Version=2.02",
        "[FTP]",
        "FTPen=True",
        "FTPServer=ftp.example.org",
        "FTPRemDir=/pub/wx",
        "FTPRemoteFile=index.html",
        "FTPUser=me",
        "FTPPass=" + helpers::Encrypt(QStringLiteral("ftp pw"), 0).toLatin1(),
        "FTPHours=1",
        "FTPMins=15",
        "EMailEn=True",
        "MailServer=smtp.example.org",
        "MailTo=to@example.org",
        "MailAttach=/srv/wx/report.txt",
        "MailMyAddr=me@example.org",
        "numofentries=3",
        "MailList(0)=18:00",
        "MailList(1)=*CHANGE*",
        "MailList(2)=07:30",
        "Hangup=False",
        "Dial=True",
        "EMailToo=True",
        "MailTitle=Weather report",
        "FTPact=False",
        "Mailcc=cc@example.org",
        "MailBcc=bcc@example.org",
        "WUactive=True",
        "WUmins=15",
        "WUuser=KXYZ1",
        "WUpass=" + helpers::Encrypt(QStringLiteral("wu pw"), 0).toLatin1(),
        "HWactive=True",
        "HWuser=hw-user",
        "HWpass=" + helpers::Encrypt(QStringLiteral("hw pw"), 0).toLatin1(),
        "APRSactive=True",
        "APRSuser= CW1234 ",
        "APRSpass= 4321 ",
        "LocalSave=True",
        "LocalPath= /srv/wx ",
        "LogFTPResponses=True",
        "Additional_Files= /a.txt,/b.txt ",
        "UploadCount=3",
        "WUhost=127.0.0.1:8081",
        "HWhost=127.0.0.1:8082",
        "NetCheckHost=127.0.0.1:8083",
        "[Alarms]",
        "ATempHi=30",
    };
    QByteArray text;
    for (const QByteArray& l : lines)
        text += l + "\r\n";
    return text;
}

enum class Writer { Done, ChangeoverRewrite };

struct Case {
    const char* name;  // the fixture's file name, without .ini
    bool full;
    Writer writer;
};

class FtpSectionRoundTrip : public ::testing::TestWithParam<Case> {};

TEST_P(FtpSectionRoundTrip, WrittenFileIsByteIdentical)
{
    const Case& c = GetParam();
    // The Local Save folder's default lies in the program folder.
    const QByteArray home = qgetenv("OSTREL_HOME");
    qputenv("OSTREL_HOME", "/home/station/.local/share/Ostrel");
    const auto restore = qScopeGuard([&] {
        if (home.isNull())
            qunsetenv("OSTREL_HOME");
        else
            qputenv("OSTREL_HOME", home);
    });
    QTemporaryDir dir;
    clsIniFile loaded;
    loaded.File = dir.filePath(QStringLiteral("Ostrel.ini"));
    if (c.full) {
        QFile f(loaded.File);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(fullSection());
    }
    InternetSettings s;
    InternetEnables enables;
    UploadCredentials copies;
    InternetLoadEnv env;
    bool cochanged = c.writer == Writer::ChangeoverRewrite;
    env.cochanged = &cochanged;
    getFTP(loaded, s, enables, copies, env);

    QString written = loaded.File;  // the rewrite goes to the loaded file
    if (c.writer == Writer::Done) {
        clsIniFile fresh;
        fresh.File = written = dir.filePath(QStringLiteral("Done.ini"));
        writeFtpSection(fresh, s);
    }
    const QByteArray actual = readAll(written);
    const QString fixture =
        QStringLiteral(OSTREL_SOURCE_DIR "/tests/netservices/ftp_section/%1.ini").arg(QLatin1String(c.name));
    const QByteArray expected = readAll(fixture);
    if (actual != expected) {
        QFile out(QStringLiteral(OSTREL_BUILD_DIR "/%1.actual").arg(QLatin1String(c.name)));
        if (out.open(QIODevice::WriteOnly))
            out.write(actual);
    }
    EXPECT_FALSE(expected.isEmpty()) << fixture.toStdString();
    EXPECT_EQ(actual, expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Writers, FtpSectionRoundTrip,
                         ::testing::Values(Case{"done_full", true, Writer::Done},
                                           Case{"done_defaults", false, Writer::Done},
                                           Case{"rewrite_full", true, Writer::ChangeoverRewrite},
                                           Case{"rewrite_defaults", false, Writer::ChangeoverRewrite}),
                         [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

}  // namespace
