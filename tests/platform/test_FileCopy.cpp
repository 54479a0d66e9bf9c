#include "platform/FileCopy.h"
#include "platform/Files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

unsigned modeOf(const QString& path)
{
    struct stat st{};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 0777;
}

bool isRegular(const QString& path)
{
    struct stat st{};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
}

void put(const QString& path, const QByteArray& data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(data), data.size());
}

// A file beyond the bound of readFile is copied whole, block by block, over
// an older copy, which keeps its mode; nothing is left beside it.
TEST(FileCopy, LargeFilesAreCopiedWhole)
{
    QTemporaryDir dir;
    const QString src = dir.filePath("ostrel.dat"), dst = dir.filePath("copy.dat");
    QByteArray big;
    for (int i = 0; big.size() <= platform::kMaxReadBytes + 1000; ++i)
        big += "12/14/2026,10:00," + QByteArray::number(i) + ",\xB0" "C\r\n";
    put(src, big);
    put(dst, "an older copy");
    ASSERT_EQ(::chmod(QFile::encodeName(dst).constData(), 0600), 0);
    bool ok = true;
    platform::readFile(src, &ok);
    ASSERT_FALSE(ok);  // too big to read whole

    QString problem = "unset";
    ASSERT_TRUE(platform::streamCopy(src, dst, &problem));
    EXPECT_EQ(contents(dst), big);
    EXPECT_EQ(modeOf(dst), 0600u);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), (QStringList{"copy.dat", "ostrel.dat"}));

    // A new copy is 0644; so is one put where a link to another file was,
    // which is left as it was.
    const QString fresh = dir.filePath("fresh.dat");
    ASSERT_TRUE(platform::streamCopy(src, fresh));
    EXPECT_EQ(modeOf(fresh), 0644u);
    const QString other = dir.filePath("other"), linked = dir.filePath("linked.dat");
    put(other, "left alone");
    ASSERT_EQ(::chmod(QFile::encodeName(other).constData(), 0666), 0);
    ASSERT_TRUE(QFile::link(other, linked));
    ASSERT_TRUE(platform::streamCopy(src, linked));
    EXPECT_TRUE(isRegular(linked));
    EXPECT_EQ(modeOf(linked), 0644u);
    EXPECT_EQ(contents(other), "left alone");
}

// What cannot be copied is refused with its reason, at once (a pipe with no
// writer would hold a plain open for ever), and leaves the old copy alone.
TEST(FileCopy, WhatCannotBeCopiedSaysWhy)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath("fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString dst = dir.filePath("copy");
    put(dst, "kept");
    put(dir.filePath("src"), "data");
    struct Case {
        QString src;
        QString dst;
        QString problem;
    };
    const Case cases[] = {
        {fifo, dst, "not a regular file"},
        {"/dev/zero", dst, "not a regular file"},
        {dir.path(), dst, "not a regular file"},
        {dir.filePath("missing"), dst, "No such file or directory"},
        {dir.filePath("src"), dir.filePath("no/folder/copy"), dir.filePath("no/folder/copy") + ": No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.src.toStdString());
        QString problem;
        EXPECT_FALSE(platform::streamCopy(c.src, c.dst, &problem));
        EXPECT_EQ(problem, c.problem);
        EXPECT_EQ(contents(dst), "kept");
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::System), (QStringList{"copy", "fifo", "src"}));
}

// Only the newest part of a large file: from the first line that begins in
// its last maxBytes, after a first line that names what was left out.
TEST(FileCopy, NewestPartStartsAtALine)
{
    QTemporaryDir dir;
    const QString src = dir.filePath("log"), dst = dir.filePath("copy");
    auto head = [](qint64 skipped) { return "left out " + QByteArray::number(skipped) + "\r\n"; };
    struct Case {
        QByteArray data;
        qint64 maxBytes;
        QByteArray copy;
        qint64 skipped;
    };
    const Case cases[] = {
        {"aaa\r\nbbb\r\n", 10, "aaa\r\nbbb\r\n", 0},              // fits exactly
        {"aaa\r\nbbb\r\nccc\r\n", 10, "left out 5\r\nbbb\r\nccc\r\n", 5},  // starts on a line
        {"aaa\r\nbbb\r\nccc\r\n", 9, "left out 10\r\nccc\r\n", 10},       // mid-line: the next one
        {"aaa\r\nbbb\r\nccc", 4, "left out 10\r\nccc", 10},               // a last line without its end
        {"abcdefghij", 4, "left out 6\r\nghij", 6},                       // one long line: its end
        {"aaa\r\nbbbbbbbb\n", 2, "left out 14\r\n", 14},                  // nothing begins in it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.copy.toStdString());
        put(src, c.data);
        qint64 skipped = -1;
        ASSERT_TRUE(platform::streamCopyNewest(src, dst, c.maxBytes, head, &skipped));
        EXPECT_EQ(contents(dst), c.copy);
        EXPECT_EQ(skipped, c.skipped);
    }
}

}  // namespace
