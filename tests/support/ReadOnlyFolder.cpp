/*
 * Makes a folder unwritable for the object's life and checks the result by trying to create a file
 * there. Under root it uses a private read-only bind mount; otherwise it sets mode 0555. The
 * destructor undoes this by unmounting or by setting mode 0700.
 */
#include "support/ReadOnlyFolder.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The error a new file there gets (0: it could be made).
int createError(const QByteArray& folder)
{
    const QByteArray probe = folder + "/.read-only-probe";
    const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return errno;
    ::close(fd);
    ::unlink(probe.constData());
    return 0;
}

}  // namespace

ReadOnlyFolder::ReadOnlyFolder(const QString& path) : path_(path)
{
    const QByteArray native = QFile::encodeName(path);
    if (::geteuid() == 0) {
        // Private mounts, so nothing of this reaches the machine's own.
        mounted_ = ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0
                   && ::mount(native.constData(), native.constData(), nullptr, MS_BIND, nullptr) == 0;
        if (mounted_)
            ::mount(nullptr, native.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr);
    } else {
        ::chmod(native.constData(), 0555);
    }
    const int err = createError(native);
    // ok is true only when creating the file failed; reason_ holds the system's text for that
    // error.
    ok_ = err != 0;
    reason_ = QString::fromLocal8Bit(std::strerror(err));
}

ReadOnlyFolder::~ReadOnlyFolder()
{
    const QByteArray native = QFile::encodeName(path_);
    if (mounted_)
        ::umount2(native.constData(), MNT_DETACH);
    else
        ::chmod(native.constData(), 0700);
}
