#include "platform/Files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

unsigned modeOf(const QString& path)
{
    struct stat st{};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 0777;
}

TEST(Files, ReplaceWritesWholeFilesAndKeepsPermissions)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("page.html");
    ASSERT_TRUE(platform::replaceFile(path, "one", 0600));
    EXPECT_EQ(modeOf(path), 0600u);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    ASSERT_TRUE(platform::replaceFile(path, "two"));
    EXPECT_EQ(platform::readFile(path), "two");
    EXPECT_EQ(modeOf(path), 0604u);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"page.html"});

    EXPECT_FALSE(platform::replaceFile(dir.filePath("no/such/folder/x"), "x"));
}

// The minute's outputs are replaced the same way: whole, keeping their mode,
// nothing left beside them.
TEST(Files, OutputsAreReplacedWholeAndKeepTheirPermissions)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("OstrelData.txt");
    ASSERT_TRUE(platform::replaceOutputFile(path, "one\r\n"));
    EXPECT_EQ(modeOf(path), 0644u);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(platform::replaceOutputFile(path, "two\r\n"));
    EXPECT_EQ(platform::readFile(path), "two\r\n");
    EXPECT_EQ(modeOf(path), 0600u);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"OstrelData.txt"});
    EXPECT_FALSE(platform::replaceOutputFile(dir.filePath("no/such/folder/x"), "x"));
}

TEST(Files, CopyAndAppend)
{
    QTemporaryDir dir;
    const QString a = dir.filePath("a"), b = dir.filePath("b");
    EXPECT_FALSE(platform::copyFile(a, b));
    ASSERT_TRUE(platform::appendToFile(a, "1\r\n"));
    ASSERT_TRUE(platform::appendToFile(a, "2\r\n"));
    ASSERT_TRUE(platform::copyFile(a, b));
    bool ok = false;
    EXPECT_EQ(platform::readFile(b, &ok), "1\r\n2\r\n");
    EXPECT_TRUE(ok);
    platform::readFile(dir.filePath("missing"), &ok);
    EXPECT_FALSE(ok);
}

// Only the temporaries of the files named go, in the exact form a
// replacement makes them; everything else in the folder stays.
TEST(Files, StaleTemporariesOfTheNamedFilesAreRemoved)
{
    QTemporaryDir dir;
    auto make = [&](const QString& name) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("partial");
    };
    const QStringList stale{"Ostrel.ini.ZZZZZZ", "Ostrel.ini.a1B2c3", "sync.cfg.q9W8e7"};  // in name order
    const QStringList kept{"Ostrel.ini", "sync.cfg", "Ostrel.ini.a1B2c", "Ostrel.ini.a1B2c3d", "Ostrel.ini.a1-2c3",
                           "OSTREL.INI.a1B2c3", "notes.txt.backup", "xOstrel.ini.a1B2c3", "Ostrel.ini.a1B2c3.txt"};
    for (const QString& n : stale + kept)
        make(n);
    QDir(dir.path()).mkdir("sync.cfg.folder");
    ASSERT_TRUE(QFile::link(dir.filePath("Ostrel.ini"), dir.filePath("Ostrel.ini.linked")));

    // A replacement's own temporary name has the form looked for.
    ASSERT_TRUE(platform::replaceFile(dir.filePath("sync.cfg"), "new"));

    EXPECT_EQ(platform::removeStaleTemporaries(dir.path(), {"Ostrel.ini", "sync.cfg"}), stale);
    QStringList left = kept;
    left << "sync.cfg.folder" << "Ostrel.ini.linked";
    left.sort();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name), left);
    EXPECT_EQ(platform::removeStaleTemporaries(dir.path(), {"Ostrel.ini", "sync.cfg"}), QStringList());
}

}  // namespace
