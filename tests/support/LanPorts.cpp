/*
 * Keeps the tests that bind the fixed LAN ports apart with an exclusive flock on a file in /tmp,
 * held from construction to destruction. It also flags a test whose suite is not matched by
 * LAN_PORT_SUITES.
 */
#include "support/LanPorts.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

LanPortsLock::LanPortsLock()
{
    if (const auto* test = ::testing::UnitTest::GetInstance()->current_test_info()) {
        // The optional "word/" prefix lets a parameterised suite's instance name match too.
        static const QRegularExpression named(QStringLiteral("^(?:\\w+/)?(?:" LAN_PORT_SUITES ")$"));
        if (!named.match(QString::fromLatin1(test->test_suite_name())).hasMatch())
            ADD_FAILURE() << "suite " << test->test_suite_name()
                          << " binds the LAN ports: name it in LAN_PORT_SUITES (tests/CMakeLists.txt)";
    }
    fd_ = ::open("/tmp/ostrel-tests-lanports.lock", O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    // If the file cannot be opened, the test goes on without the lock; otherwise flock blocks
    // until any other holder unlocks.
    if (fd_ >= 0)
        ::flock(fd_, LOCK_EX);
}

LanPortsLock::~LanPortsLock()
{
    if (fd_ >= 0) {
        ::flock(fd_, LOCK_UN);
        ::close(fd_);
    }
}
