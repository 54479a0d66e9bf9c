// The program folder's lock: one copy per folder; a lock file left by a copy
// that was killed blocks nothing; a Qt lock file's holder and this lock's
// holder keep each other out.
#include "platform/InstanceLock.h"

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

}  // namespace
