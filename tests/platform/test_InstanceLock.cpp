// The program folder's lock: one copy per folder; a lock file left by a copy
// that was killed blocks nothing; a Qt lock file's holder and this lock's
// holder keep each other out; a folder it cannot write is told from a
// running copy; whether a copy runs in a folder is asked without a trace.
#include "platform/InstanceLock.h"
#include "support/ReadOnlyFolder.h"

#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(InstanceLock, OneHolderPerFolderUntilItEnds)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto first = std::make_unique<platform::InstanceLock>(dir.path());
    ASSERT_TRUE(first->acquire());
    EXPECT_TRUE(first->held());
    EXPECT_TRUE(QFile::exists(dir.filePath("Ostrel.lock")));

    platform::InstanceLock second(dir.path());
    EXPECT_FALSE(second.acquire());
    EXPECT_FALSE(second.held());
    EXPECT_TRUE(second.error().isEmpty());  // a running copy, no failure

    first.reset();
    EXPECT_FALSE(QFile::exists(dir.filePath("Ostrel.lock")));
    EXPECT_TRUE(second.acquire());
}

TEST(InstanceLock, AFileLeftByAKilledCopyBlocksNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile left(dir.filePath("Ostrel.lock"));
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    left.write("999999\nOstrel\nsomewhere\n");
    left.close();

    platform::InstanceLock lock(dir.path());
    EXPECT_TRUE(lock.acquire());
}

TEST(InstanceLock, AQtLockAndThisLockKeepEachOtherOut)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    {
        QLockFile qt(dir.filePath("Ostrel.lock"));
        ASSERT_TRUE(qt.tryLock(0));
        platform::InstanceLock lock(dir.path());
        EXPECT_FALSE(lock.acquire());
    }
    platform::InstanceLock lock(dir.path());
    ASSERT_TRUE(lock.acquire());
    QLockFile qt(dir.filePath("Ostrel.lock"));
    qt.setStaleLockTime(0);
    EXPECT_FALSE(qt.tryLock(0));
}

// The question whether a copy runs in a folder (asked before anything is
// started there) follows the lock, and makes, writes and holds nothing.
TEST(InstanceLock, TheFoldersQueryFollowsTheLockAndLeavesTheFolderAlone)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("Ostrel.lock");
    EXPECT_FALSE(platform::InstanceLock::heldInFolder(dir.path()));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(platform::InstanceLock::heldInFolder(dir.filePath("none")));

    {
        QFile left(path);  // left by a copy that was killed
        ASSERT_TRUE(left.open(QIODevice::WriteOnly));
        left.write("999999\nOstrel\nsomewhere\n");
    }
    EXPECT_FALSE(platform::InstanceLock::heldInFolder(dir.path()));

    auto copy = std::make_unique<platform::InstanceLock>(dir.path());
    ASSERT_TRUE(copy->acquire());
    QFile held(path);
    ASSERT_TRUE(held.open(QIODevice::ReadOnly));
    const QByteArray owner = held.readAll();
    EXPECT_TRUE(platform::InstanceLock::heldInFolder(dir.path()));
    EXPECT_TRUE(held.seek(0));
    EXPECT_EQ(held.readAll(), owner);

    // The query holds nothing afterwards: the next copy takes the lock.
    copy.reset();
    EXPECT_FALSE(platform::InstanceLock::heldInFolder(dir.path()));
    platform::InstanceLock next(dir.path());
    EXPECT_TRUE(next.acquire());

    QTemporaryDir other;
    ASSERT_TRUE(other.isValid());
    QLockFile qt(other.filePath("Ostrel.lock"));
    ASSERT_TRUE(qt.tryLock(0));
    EXPECT_TRUE(platform::InstanceLock::heldInFolder(other.path()));
}

TEST(InstanceLock, AFolderItCannotWriteGivesTheSystemsReason)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ReadOnlyFolder readOnly(dir.path());
    if (!readOnly.ok())
        GTEST_SKIP() << "no way to make a folder read-only here";
    platform::InstanceLock lock(dir.path());
    EXPECT_FALSE(lock.acquire());
    EXPECT_FALSE(lock.held());
    EXPECT_EQ(lock.error(), readOnly.reason());
    EXPECT_FALSE(lock.error().isEmpty());
}

}  // namespace
