// The watch that spares the program re-reading an unchanged file: every kind
// of change to the file counts, changes to its neighbours do not.
#include "platform/FileWatch.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void put(const QString& path, const QByteArray& data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(data);
}

TEST(FileChangeWatch, SeesEveryChangeOfItsFileAndNoneOfItsNeighbours)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Ostrel.ini"));
    const QString other = dir.filePath(QStringLiteral("osrprog.log"));
    put(path, "[Main]\r\nUpTime=1\r\n");
    platform::FileChangeWatch w;
    EXPECT_TRUE(w.changed(path));  // the first look
    EXPECT_FALSE(w.changed(path));

    put(other, "a neighbour written\r\n");
    EXPECT_FALSE(w.changed(path));

    // Rewritten in place with text of the same length, at once.
    put(path, "[Main]\r\nUpTime=2\r\n");
    EXPECT_TRUE(w.changed(path));
    EXPECT_FALSE(w.changed(path));

    // Replaced through a temporary file and a rename.
    const QString temp = dir.filePath(QStringLiteral("Ostrel.ini.tmp"));
    put(temp, "[Main]\r\nUpTime=3\r\n");
    ASSERT_TRUE(QDir().rename(temp, path) || (QFile::remove(path) && QDir().rename(temp, path)));
    EXPECT_TRUE(w.changed(path));
    EXPECT_FALSE(w.changed(path));

    ASSERT_TRUE(QFile::remove(path));
    EXPECT_TRUE(w.changed(path));
    put(path, "");
    EXPECT_TRUE(w.changed(path));

    // Another path is a first look again.
    EXPECT_TRUE(w.changed(other));
    EXPECT_FALSE(w.changed(other));
}

TEST(FileChangeWatch, AFolderThatGoesAwayStartsTheWatchAgain)
{
    QTemporaryDir outer;
    const QString folder = outer.filePath(QStringLiteral("home"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/Ostrel.ini");
    put(path, "x");
    platform::FileChangeWatch w;
    EXPECT_TRUE(w.changed(path));
    ASSERT_TRUE(QDir(folder).removeRecursively());
    EXPECT_TRUE(w.changed(path));
    ASSERT_TRUE(QDir().mkpath(folder));
    put(path, "y");
    EXPECT_TRUE(w.changed(path));  // the watch of the new folder begins
    put(path, "z");
    EXPECT_TRUE(w.changed(path));
    EXPECT_FALSE(w.changed(path));
}

TEST(FileChangeWatch, NoFileNameNeverChanges)
{
    platform::FileChangeWatch w;
    EXPECT_TRUE(w.changed(QString()));
    EXPECT_FALSE(w.changed(QString()));
}

}  // namespace
