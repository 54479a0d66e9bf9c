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

}  // namespace
