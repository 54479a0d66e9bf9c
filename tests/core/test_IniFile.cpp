#include "platform/ProfileFile.h"

#include "core/IniFile.h"
#include "core/ValueHelpers.h"
#include "platform/CodePage.h"
#include "support/KilledWriter.h"
#include "support/LocaleScope.h"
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

// The file is text in the computer's code page: Windows-1252's quotes,
// dashes and euro sign read as themselves and are written back as the same
// bytes; in Russian the bytes are Windows-1251's. A scrambled password is
// bytes (0xC0 to 0xC2 among them), the same in every locale, and reads back
// in every one.
TEST_F(SettingsStore, ValuesAreTextInTheComputersCodePage)
{
    const QLocale saved;
    write("Ostrel.ini", "[FTP]\r\nMailTo=Caf\xE9 \x93" "Desk\x94 \x80 \x96\r\n");
    const QString name = QStringLiteral("Caf\u00E9 \u201CDesk\u201D \u20AC \u2013");
    EXPECT_EQ(ini.GetSetting("FTP", "MailTo", ""), name);
    {
        clsIniFile::ReadOnce once(ini);
        EXPECT_EQ(ini.GetSetting("FTP", "MailTo", ""), name);
    }
    ini.SaveSetting("FTP", "MailTitle", name);
    EXPECT_EQ(read("Ostrel.ini"), QByteArray("[FTP]\r\nMailTo=Caf\xE9 \x93" "Desk\x94 \x80 \x96\r\n"
                                             "MailTitle=Caf\xE9 \x93" "Desk\x94 \x80 \x96\r\n"));

    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    ini.SaveSetting("FTP", "MailTitle", QStringLiteral("\u041F\u043E\u0433\u043E\u0434\u0430 \u2013 \u20AC"));
    EXPECT_TRUE(read("Ostrel.ini").endsWith("MailTitle=\xCF\xEE\xE3\xEE\xE4\xE0 \x96 \x88\r\n"));
    EXPECT_EQ(ini.GetSetting("FTP", "MailTitle", ""),
              QStringLiteral("\u041F\u043E\u0433\u043E\u0434\u0430 \u2013 \u20AC"));

    QString printable;
    for (int c = 0x20; c <= 0x7E; ++c)
        printable += QChar(c);
    QByteArray scrambledBytes;
    for (const char* locale : {"C", "ru_RU", "el_GR", "pl_PL", "ja_JP", "ko_KR", "zh_CN", "ar_EG"}) {
        SCOPED_TRACE(locale);
        QLocale::setDefault(localeNamed(locale));
        ini.SaveBytes("FTP", "FTPPass", helpers::Encrypt(printable, 0).toLatin1());
        EXPECT_EQ(helpers::Encrypt(QString::fromLatin1(ini.GetBytes("FTP", "FTPPass")), 1), printable);
        const QByteArray bytes = read("Ostrel.ini");
        if (scrambledBytes.isEmpty())
            scrambledBytes = bytes;
        EXPECT_EQ(bytes, scrambledBytes);
        EXPECT_TRUE(bytes.contains('\xC0') && bytes.contains('\xC1') && bytes.contains('\xC2'));
    }
    QLocale::setDefault(saved);
}

// A file from a computer of another code page: each value the user did not
// change is written back as the bytes it was read from, through a ReadOnce
// too, though this computer reads them as other characters or cannot read
// them (told once for each such value); a changed value is written in this
// computer's code page, with no control byte the text did not hold.
TEST_F(SettingsStore, AValueFromAComputerOfAnotherCodePageKeepsItsBytesUnlessChanged)
{
    const QByteArray western = "[FTP]\r\nMailTitle=Caf\xE9 5 \x80\r\nMailTo=\x93" "Desk\x94\r\n"
                               "numofentries=1\r\nMailList(0)=\xC9t\xE9\r\n";
    for (const char* locale : {"ko_KR", "ja_JP", "zh_CN", "ru_RU", "el_GR"}) {
        SCOPED_TRACE(locale);
        LocaleScope scope(localeNamed(locale));
        write("Ostrel.ini", western);
        clsIniFile store;
        store.File = ini.File;
        QStringList told;
        store.unreadable = [&told](const QString& section, const QString& key) { told << section + '/' + key; };
        for (const char* key : {"MailTitle", "MailTo"}) {
            const QString value = store.GetSetting("FTP", key, "");
            EXPECT_FALSE(value.contains(QChar(0x1A))) << key;
            EXPECT_EQ(store.SaveSetting("FTP", key, value), 1);
        }
        {
            clsIniFile::ReadOnce once(store);
            const QStringList list = store.GetList("FTP", "MailList(", 1);
            EXPECT_EQ(store.SaveSetting("FTP", "MailList(0)", list.value(0)), 1);
            EXPECT_EQ(store.SaveSetting("FTP", "MailTitle", store.GetSetting("FTP", "MailTitle", "")), 1);
        }
        EXPECT_EQ(read("Ostrel.ini"), western);
        // Unreadable in the two-byte code pages: told once each.
        const bool twoByte = qstrcmp(locale, "ko_KR") == 0 || qstrcmp(locale, "ja_JP") == 0 || qstrcmp(locale, "zh_CN") == 0;
        if (twoByte) {
            EXPECT_EQ(told.count("FTP/MailTitle"), 1) << told.join(' ').toStdString();
        } else {
            EXPECT_TRUE(told.isEmpty()) << told.join(' ').toStdString();
        }

        const QString changed = store.GetSetting("FTP", "MailTitle", "") + QStringLiteral(" x");
        store.SaveSetting("FTP", "MailTitle", changed);
        const QByteArray after = read("Ostrel.ini");
        EXPECT_NE(after, western);
        EXPECT_EQ(store.GetSetting("FTP", "MailTitle", ""), platform::fromCodePage(platform::toCodePage(changed)));
        for (const char c : after)
            EXPECT_TRUE(quint8(c) >= 0x20 || c == '\r' || c == '\n') << int(c);
    }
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
