#include "platform/InstanceLock.h"

#include "platform/Files.h"

#include <QCoreApplication>
#include <QFile>
#include <QSysInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

// The lock is the kernel's lock on Ostrel.lock (flock): it ends with the
// process, so a copy that was killed leaves nothing that blocks the next
// start. The file holds what a Qt lock file holds (process id, program,
// host, machine and boot ids), and Qt's lock takes the same kernel lock, so a
// copy of either kind refuses to run beside the other. The file is not
// flushed to disk: nothing reads it after a crash of the machine, and the
// flush held the start up.
InstanceLock::InstanceLock(const QString& folder) : path_(QFile::encodeName(folder + QLatin1String("/Ostrel.lock")))
{
}

InstanceLock::~InstanceLock()
{
    if (fd_ < 0)
        return;
    ::unlink(path_.constData());  // while still held: no other copy has it yet
    ::close(fd_);
}

bool InstanceLock::acquire()
{
    error_.clear();
    if (fd_ >= 0)
        return true;
    for (int attempt = 0; attempt < 10; ++attempt) {
        const int fd = ::open(path_.constData(), O_RDWR | O_CREAT | O_NOCTTY | O_CLOEXEC, 0644);
        if (fd < 0) {
            error_ = systemErrorText(errno);
            return false;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int err = errno;
            ::close(fd);
            if (err != EWOULDBLOCK)
                error_ = systemErrorText(err);
            return false;  // held by a running copy, unless error_ says otherwise
        }
        // A copy that was closing removed the file between the open and the
        // lock: this lock is on a file nobody else finds; take the new one.
        struct stat opened {}, named {};
        if (::fstat(fd, &opened) == 0 && ::stat(path_.constData(), &named) == 0 && opened.st_dev == named.st_dev
            && opened.st_ino == named.st_ino) {
            fd_ = fd;
            writeOwner();
            return true;
        }
        ::close(fd);
    }
    return false;
}

bool InstanceLock::held() const
{
    return fd_ >= 0;
}

bool InstanceLock::heldInFolder(const QString& folder)
{
    const QByteArray path = QFile::encodeName(folder + QLatin1String("/Ostrel.lock"));
    const int fd = ::open(path.constData(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;  // no file, no copy: a copy keeps it while it runs
    // A shared lock conflicts with the running copy's exclusive one only; it
    // is let go at once with the file.
    const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

void InstanceLock::writeOwner()
{
    const QByteArray owner = QByteArray::number(QCoreApplication::applicationPid()) + '\n'
                             + QCoreApplication::applicationName().toUtf8() + '\n'
                             + QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() + '\n'
                             + QSysInfo::bootUniqueId() + '\n';
    if (::ftruncate(fd_, 0) != 0)
        return;
    const char* data = owner.constData();
    qsizetype left = owner.size();
    while (left > 0) {
        const ssize_t n = ::write(fd_, data, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;  // the lock holds without its description
        data += n;
        left -= n;
    }
}

}  // namespace platform
