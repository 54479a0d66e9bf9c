// The watch inside the running event loop: the loop reads the kernel's
// reports as they come, and a look tells the same as a look that reads them.
#include "platform/FileWatch.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

void put(const QString& path, const QByteArray& data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(data);
}

// Runs each step from inside a running event loop, the loop serving its
// events between two steps.
void inLoop(const std::vector<std::function<void()>>& steps)
{
    QEventLoop loop;
    size_t next = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        if (next < steps.size())
            steps[next++]();
        else
            loop.quit();
    });
    tick.start(5);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);  // a stuck loop fails the checks, not the run
    loop.exec();
    EXPECT_EQ(next, steps.size());
}

TEST(FileChangeWatchInLoop, TheLoopReportsEveryChangeOfTheFileAndNoneOfItsNeighbours)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Ostrel.ini"));
    const QString other = dir.filePath(QStringLiteral("osrprog.log"));
    put(path, "[Main]\r\nUpTime=1\r\n");
    platform::FileChangeWatch w;
    inLoop({
        [&] { EXPECT_TRUE(w.changed(path)); },  // the first look
        [&] { EXPECT_FALSE(w.changed(path)); },
        [&] { put(other, "a neighbour written\r\n"); },
        [&] { EXPECT_FALSE(w.changed(path)); },
        [&] { put(path, "[Main]\r\nUpTime=2\r\n"); },
        [&] { EXPECT_TRUE(w.changed(path)); },
        [&] { EXPECT_FALSE(w.changed(path)); },
        [&] {
            const QString temp = dir.filePath(QStringLiteral("Ostrel.ini.tmp"));
            put(temp, "[Main]\r\nUpTime=3\r\n");
            ASSERT_TRUE(QDir().rename(temp, path) || (QFile::remove(path) && QDir().rename(temp, path)));
        },
        [&] { EXPECT_TRUE(w.changed(path)); },
        [&] { EXPECT_FALSE(w.changed(path)); },
        [&] { ASSERT_TRUE(QFile::remove(path)); },
        [&] { EXPECT_TRUE(w.changed(path)); },
    });
    // Outside the loop a look reads the reports itself, at once.
    put(path, "[Main]\r\nUpTime=4\r\n");
    EXPECT_TRUE(w.changed(path));
    EXPECT_FALSE(w.changed(path));
}

TEST(FileChangeWatchInLoop, AChangeReadByTheLoopIsToldToALookOutsideIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Ostrel.ini"));
    put(path, "x");
    platform::FileChangeWatch w;
    EXPECT_TRUE(w.changed(path));
    inLoop({[&] { put(path, "y"); }, [] {}});
    EXPECT_TRUE(w.changed(path));
    EXPECT_FALSE(w.changed(path));
}

}  // namespace
