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
    QString readProfileOf(const QString& section, const QString& key)
    {
        return platform::readProfileString(ini.File, section, key, QString());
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
        {"x=before any section\r\n[Main]\r\n", "Main", "x", "dflt"},
        {"[Main]\r\nx=first\r\nX=second\r\n", "Main", "x", "first"},                  // the first one counts
        {"[Main]\r\na=1\r\n[FTP]\r\nx=ftp\r\n[ main ]\r\nx=again\r\n", "Main", "x", "again"},
        {"[Main]\r\nx=\r\n[MAIN]\r\nx=later\r\n", "Main", "x", "dflt"},              // an empty first one
        {"[Main\r\nx=no section\r\n", "Main", "x", "dflt"},
    };
    for (const ReadCase& c : cases) {
        write(QStringLiteral("Ostrel.ini"), c.fileText);
        const QString section = QString::fromLatin1(c.section), key = QString::fromLatin1(c.key);
        EXPECT_EQ(ini.GetSetting(section, key, QStringLiteral("dflt")), QString::fromLatin1(c.expected))
            << c.fileText;
        // Reading the file once for a run of reads gives the same.
        const clsIniFile::ReadOnce once(ini);
        EXPECT_EQ(ini.GetSetting(section, key, QStringLiteral("dflt")), QString::fromLatin1(c.expected))
            << c.fileText;
    }
}

// While a ReadOnce lives, the reads take the file as its first read found
// it, with the store's own writes since; a write the file cannot hold on one
// line makes the next read go to the file again.
TEST_F(SettingsStore, ReadOnceReadsTheFileOnceWithTheStoresOwnWrites)
{
    write("Ostrel.ini", "[Main]\r\na=1\r\nb=1\r\niplist(0)=10.0.0.1\r\n[FTP]\r\nx=1\r\n[main]\r\nd=1\r\n");
    {
        const clsIniFile::ReadOnce once(ini);
        EXPECT_EQ(ini.GetSetting("Main", "a", ""), "1");
        write("Ostrel.ini", "[Main]\r\na=2\r\nb=2\r\niplist(0)=10.0.0.2\r\n");  // behind the store's back
        EXPECT_EQ(ini.GetSetting("Main", "b", ""), "1");
        EXPECT_EQ(ini.GetList("Main", "iplist(", 1), QStringList{"10.0.0.1"});
        ASSERT_EQ(ini.SaveSetting("MAIN", "C", " \"3\" "), 1);
        ASSERT_EQ(ini.SaveSetting("Main", "d", "2"), 1);
        EXPECT_EQ(ini.GetSetting("main", "c", ""), "3");  // as a read of the file gives it
        EXPECT_EQ(ini.GetSetting("Main", "d", ""), "2");
        EXPECT_EQ(ini.GetSetting("Main", "b", ""), "1");
        {
            const clsIniFile::ReadOnce nested(ini);
            EXPECT_EQ(ini.GetSetting("Main", "a", ""), "1");
        }
        ASSERT_EQ(ini.SaveSetting("Main", "e", "two\r\nlines"), 1);
        EXPECT_EQ(ini.GetSetting("Main", "b", ""), "2");  // read again
        EXPECT_EQ(ini.GetSetting("Main", "e", ""), "two");  // what the file now holds
        EXPECT_EQ(readProfileOf("Main", "e"), "two");
        write("Ostrel.ini", "[Main]\r\na=4\r\n");
        EXPECT_EQ(ini.GetSetting("Main", "a", ""), "2");  // still this run's reading
    }
    EXPECT_EQ(ini.GetSetting("Main", "a", ""), "4");  // every read goes to the file again
}

TEST_F(SettingsStore, ListIsReadInOnePassByTheStoreRules)
{
    write("Ostrel.ini", "[FTP]\r\niplist(0)=9.9.9.9\r\n[Main]\r\nIPLIST(0)= \"10.0.0.1\" \r\niplist(2)=\r\n"
                        "iplist(1)=10.0.0.2\r\niplist(1)=10.0.0.3\r\niplist(3)=10.0.0.4\r\n");
    EXPECT_EQ(ini.GetList("Main", "iplist(", 5), (QStringList{"10.0.0.1", "10.0.0.2", "", "10.0.0.4", ""}));
    EXPECT_EQ(ini.GetList("Main", "iplist(", 0), QStringList());
    {
        const clsIniFile::ReadOnce once(ini);
        EXPECT_EQ(ini.GetList("Main", "iplist(", 5), (QStringList{"10.0.0.1", "10.0.0.2", "", "10.0.0.4", ""}));
    }
    // Each item is what a single read of its key gives.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(ini.GetList("Main", "iplist(", 4)[i], ini.GetSetting("Main", QString("iplist(%1)").arg(i), ""));
}

// A value reads back whole, however long: a list of addresses cut at some
// length would end in an address nobody typed.
TEST_F(SettingsStore, AValueOfAnyLengthReadsBackWhole)
{
    QStringList addresses;
    for (int i = 0; addresses.join(";").size() < 100000; ++i)
        addresses << QStringLiteral("friend%1@example.org.au").arg(i);
    const QString list = addresses.join(";");
    for (const QString& value : {list.left(2047), list.left(2048), list.left(2105), list}) {
        ASSERT_EQ(ini.SaveSetting("FTP", "MailTo", value), 1);
        ASSERT_EQ(ini.SaveSetting("FTP", "MailList(0)", value), 1);
        EXPECT_EQ(ini.GetSetting("FTP", "MailTo", ""), value);
        EXPECT_EQ(ini.GetList("FTP", "MailList(", 1), QStringList{value});
        const clsIniFile::ReadOnce once(ini);
        EXPECT_EQ(ini.GetSetting("FTP", "MailTo", ""), value);
        EXPECT_EQ(ini.GetList("FTP", "MailList(", 1), QStringList{value});
    }
}

TEST_F(SettingsStore, DeletedFileReadsDefaultsAndIsRecreated)
{
    ini.SaveSetting("Main", "a", "1");
    QFile::remove(ini.File);
    EXPECT_EQ(ini.GetSetting("Main", "a", "d"), "d");
    ini.SaveSetting("Main", "b", "2");
    EXPECT_EQ(read("Ostrel.ini"), QByteArray("[Main]\r\nb=2\r\n"));
}

// A value the file already holds, written again (the start-up's version
// stamp, every start), leaves the file as it is: no new file, no flush to
// disk. A file others can read is still rewritten to its owner alone.
TEST_F(SettingsStore, TheSameValueAgainLeavesAPrivateFileAsItIs)
{
    write("Ostrel.ini", "[Main]\r\nVersion=Ostrel|202|251003\r\nHasRun=True\r\n");
    const QByteArray path = QFile::encodeName(ini.File);
    ASSERT_EQ(::chmod(path.constData(), 0600), 0);
    struct stat before{}, after{};
    ASSERT_EQ(::stat(path.constData(), &before), 0);
    EXPECT_NE(ini.SaveSetting("Main", "Version", "Ostrel|202|251003"), 0);
    ASSERT_EQ(::stat(path.constData(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);

    // A new value, or the same value in a file others can read, rewrites it.
    EXPECT_NE(ini.SaveSetting("Main", "HasRun", "False"), 0);
    ASSERT_EQ(::stat(path.constData(), &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino);
    ASSERT_EQ(::chmod(path.constData(), 0644), 0);
    EXPECT_NE(ini.SaveSetting("Main", "HasRun", "False"), 0);
    ASSERT_EQ(::stat(path.constData(), &after), 0);
    EXPECT_EQ(after.st_mode & 0777, 0600u);
    EXPECT_EQ(read("Ostrel.ini"), QByteArray("[Main]\r\nVersion=Ostrel|202|251003\r\nHasRun=False\r\n"));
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
