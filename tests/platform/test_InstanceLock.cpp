// The program folder's lock: one copy per folder; a lock file left by a copy
// that was killed blocks nothing; a Qt lock file's holder and this lock's
// holder keep each other out; a folder it cannot write is told from a
// running copy.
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
