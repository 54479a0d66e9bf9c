#include "platform/ProfileFile.h"

#include "core/IniFile.h"
#include "support/KilledWriter.h"
#include "support/TestEnv.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <sys/stat.h>

namespace {

class SettingsStore : public TestEnv {
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        ini.File = file(QStringLiteral("Ostrel.ini"));
    }
    clsIniFile ini;
};

struct ReadCase {
    const char* fileText;
    const char* section;
    const char* key;
    const char* expected;
};

TEST_F(SettingsStore, ReadsValuesByTheStoreRules)
{
    const ReadCase cases[] = {
        {"[Main]\r\nfcom1=True\r\n", "Main", "fcom1", "True"},
        {"[Main]\r\nfcom1=True\r\n", "MAIN", "FCOM1", "True"},              // names ignore case
        {"[Marquee]\r\nDisHi=False\r\n", "Marquee", "DisHI", "False"},
        {"[Main]\r\nLogMin=\r\n", "Main", "LogMin", "dflt"},                  // empty value
        {"[Main]\r\nLogMin=   \r\n", "Main", "LogMin", "dflt"},
        {"[Main]\r\nOther=1\r\n", "Main", "LogMin", "dflt"},                  // missing key
        {"[FTP]\r\nLogMin=3\r\n", "Main", "LogMin", "dflt"},                  // other section
        {"[Main]\r\n  Latitude  =   51.5  \r\n", "Main", "Latitude", "51.5"}, // blanks around
        {"[Main]\r\nWebComment=\"<b>hi</b>\"\r\n", "Main", "WebComment", "<b>hi</b>"},
        {"[Main]\r\nx='a b'\r\n", "Main", "x", "a b"},
        {"[Main]\r\nx=\"a b'\r\n", "Main", "x", "\"a b'"},                    // unmatched quotes stay
        {"[Main]\r\niplist(0)=192.168.01.1\r\n", "Main", "iplist(0)", "192.168.01.1"},
        {"[Main]\r\nx=a=b\r\n", "Main", "x", "a=b"},
        {"[Main]\nx=unix line ends\n", "Main", "x", "unix line ends"},
        {"[FTP]\r\nnumofentries=2\r\n[Main]\r\nnumofentries=5\r\n", "Main", "numofentries", "5"},
    };
    for (const ReadCase& c : cases) {
        write(QStringLiteral("Ostrel.ini"), c.fileText);
        EXPECT_EQ(ini.GetSetting(QString::fromLatin1(c.section), QString::fromLatin1(c.key),
                                 QStringLiteral("dflt")),
                  QString::fromLatin1(c.expected))
            << c.fileText;
    }
}

TEST_F(SettingsStore, MissingFileGivesDefaultsAndFirstWriteCreatesIt)
{
    EXPECT_EQ(ini.GetSetting("Main", "HasRun", "False"), "False");
    EXPECT_NE(ini.SaveSetting("Main", "Version", "Ostrel|202|251003"), 0);
    EXPECT_EQ(read("Ostrel.ini"), QByteArray("[Main]\r\nVersion=Ostrel|202|251003\r\n"));
    struct stat st{};
    ASSERT_EQ(::stat(QFile::encodeName(ini.File).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);  // it holds scrambled passwords
}

TEST_F(SettingsStore, LongValueIsCutAt2047Characters)
{
    const QString longValue(3000, QLatin1Char('x'));
    ini.SaveSetting("Main", "Long", longValue);
    EXPECT_EQ(ini.GetSetting("Main", "Long", ""), longValue.left(2047));
}

TEST_F(SettingsStore, WritesKeepEveryOtherLine)
{
    write("Ostrel.ini",
          "; my notes\r\n[Main]\r\nfcom1=True\r\nLogMin=15\r\n\r\n[FTP]\r\nHost=example\r\n");
    ini.SaveSetting("main", "LOGMIN", "30");             // rewritten in place
    ini.SaveSetting("Main", "bcastnet", "False");        // appended to its section
    ini.SaveSetting("Alarms", "ATempHi", "37.8");        // new section at the end
    ini.SaveSetting("Main", "iplist(0)", "10.0.0.1");    // parentheses are plain characters
    EXPECT_EQ(read("Ostrel.ini"),
              QByteArray("; my notes\r\n[Main]\r\nfcom1=True\r\nLOGMIN=30\r\nbcastnet=False\r\n"
                         "iplist(0)=10.0.0.1\r\n\r\n[FTP]\r\nHost=example\r\n"
                         "[Alarms]\r\nATempHi=37.8\r\n"));
    EXPECT_EQ(ini.GetSetting("Main", "iplist(0)", ""), "10.0.0.1");
}

TEST_F(SettingsStore, KeepsTheDegreeSignAsOneByte)
{
    ini.SaveSetting("Main", "unit", QStringLiteral(" \u00B0C"));
    EXPECT_EQ(read("Ostrel.ini"), QByteArray("[Main]\r\nunit= \xB0" "C\r\n"));
    // The blank before it is trimmed on reading, as every value's.
    EXPECT_EQ(ini.GetSetting("Main", "unit", ""), QStringLiteral("\u00B0C"));
}

// A write that cannot be made reports 0 and leaves what is on disk as it was:
// a read-only file (root may write it anyway: that case then proves nothing
// and is left out), a file whose temporary sibling's name is too long for the
// file system, and a settings path whose folder is a regular file. The last
// two fail for every user, root included.
TEST_F(SettingsStore, FailedWriteLeavesTheFileAsItWas)
{
    const QByteArray text("[Main]\r\nfcom1=True\r\n");
    struct Case {
        const char* name;
        QString iniName;   // the settings file, in the test's folder
        QString diskName;  // the file whose text must stay
        bool readOnly;
    };
    const QString longName(250, QLatin1Char('o'));  // the name fits, name + ".XXXXXX" does not
    const Case cases[] = {
        {"read-only file", QStringLiteral("Ostrel.ini"), QStringLiteral("Ostrel.ini"), true},
        {"temporary name too long", longName, longName, false},
        {"folder is a regular file", QStringLiteral("plain/Ostrel.ini"), QStringLiteral("plain"), false},
    };
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write(c.diskName, text);
        ini.File = file(c.iniName);
        if (c.readOnly) {
            QFile::setPermissions(ini.File, QFile::ReadOwner);
            if (QFileInfo(ini.File).isWritable())
                continue;  // permissions that ignore read-only files
        }
        EXPECT_EQ(ini.SaveSetting("Main", "fcom1", "False"), 0);
        EXPECT_EQ(read(c.diskName), text);
        ++run;
    }
    EXPECT_GE(run, 2);
    // Nothing was left beside them.
    QStringList expected{QStringLiteral("Ostrel.ini"), longName, QStringLiteral("plain")};
    expected.sort();
    EXPECT_EQ(QDir(home->path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
}

// The file holds scrambled passwords: whatever mode an existing file had
// (copied in, restored from a backup), a write leaves it to its owner alone.
TEST_F(SettingsStore, RewriteIsAllOrNothingAndLeavesTheFileToItsOwner)
{
    write("Ostrel.ini", "[Main]\r\na=1\r\n");
    ASSERT_EQ(::chmod(QFile::encodeName(ini.File).constData(), 0644), 0);
    ini.SaveSetting("Main", "b", "2");
    struct stat st{};
    ASSERT_EQ(::stat(QFile::encodeName(ini.File).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(read("Ostrel.ini"), QByteArray("[Main]\r\na=1\r\nb=2\r\n"));
    // No temporary file is left beside it.
    QDir dir(home->path());
    EXPECT_EQ(dir.entryList(QDir::Files), QStringList{"Ostrel.ini"});
}

TEST_F(SettingsStore, FolderOfThatNameIsNeverReplaced)
{
    ASSERT_TRUE(QDir(home->path()).mkdir("Ostrel.ini"));
    ASSERT_TRUE(QDir(ini.File).exists());
    EXPECT_TRUE(platform::profileUnreadable(ini.File));
    EXPECT_EQ(ini.GetSetting("Main", "a", "d"), "d");
    EXPECT_EQ(ini.SaveSetting("Main", "a", "1"), 0);
    EXPECT_TRUE(QFileInfo(ini.File).isDir());
    EXPECT_EQ(QDir(home->path()).entryList(QDir::Files), QStringList());
    EXPECT_FALSE(platform::profileUnreadable(file("missing.ini")));
}

TEST_F(SettingsStore, ListIsReadInOnePassByTheStoreRules)
{
    write("Ostrel.ini", "[FTP]\r\niplist(0)=9.9.9.9\r\n[Main]\r\nIPLIST(0)= \"10.0.0.1\" \r\niplist(2)=\r\n"
                        "iplist(1)=10.0.0.2\r\niplist(1)=10.0.0.3\r\niplist(3)=10.0.0.4\r\n");
    EXPECT_EQ(ini.GetList("Main", "iplist(", 5), (QStringList{"10.0.0.1", "10.0.0.2", "", "10.0.0.4", ""}));
    EXPECT_EQ(ini.GetList("Main", "iplist(", 0), QStringList());
    // Each item is what a single read of its key gives.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(ini.GetList("Main", "iplist(", 4)[i], ini.GetSetting("Main", QString("iplist(%1)").arg(i), ""));
}

TEST_F(SettingsStore, DeletedFileReadsDefaultsAndIsRecreated)
{
    ini.SaveSetting("Main", "a", "1");
    QFile::remove(ini.File);
    EXPECT_EQ(ini.GetSetting("Main", "a", "d"), "d");
    ini.SaveSetting("Main", "b", "2");
    EXPECT_EQ(read("Ostrel.ini"), QByteArray("[Main]\r\nb=2\r\n"));
}

}  // namespace

namespace {

// A writer killed at any moment leaves either the old or the new file: every
// key it wrote before the last complete write is there, in order.
TEST_F(SettingsStore, WriterKilledMidwayNeverLeavesHalfAFile)
{
    for (int round = 0; round < 5; ++round) {
        QFile::remove(ini.File);
        ASSERT_TRUE(killWriterAfterFirstWrite(
            [&](unsigned i) {
                ini.SaveSetting("Main", QStringLiteral("k%1").arg(i % 200), QString(100, QLatin1Char('v')));
            },
            unsigned(3000 + round * 7000)))
            << round;
        const QByteArray text = read("Ostrel.ini");
        ASSERT_TRUE(text.startsWith("[Main]\r\n")) << round;
        ASSERT_TRUE(text.endsWith("\r\n")) << round;
        const QList<QByteArray> lines = text.trimmed().split('\n');
        for (int i = 1; i < lines.size(); ++i)
            EXPECT_EQ(lines[i].trimmed(), "k" + QByteArray::number(i - 1) + "=" + QByteArray(100, 'v'));
    }
}

}  // namespace
