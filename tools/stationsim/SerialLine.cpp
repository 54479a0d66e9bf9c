/*
 * Holds one descriptor for the console's end of the line. openPty makes a pseudo-terminal master,
 * sets the slave raw at 9600 baud and can link to it, while openDevice opens a given path. Both
 * call close first, so a second open releases the earlier line and link. write checks for a
 * listener, empties the pty's input and makes one non-blocking write.
 */
#include "tools/stationsim/SerialLine.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace stationsim {
namespace {

QString systemError(const QString& what)
{
    // Must run right after the failing call, before anything else can change errno.
    return what + ": " + QString::fromLocal8Bit(std::strerror(errno));
}

void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

bool makeRaw(int fd)
{
    termios tio{};
    if (::tcgetattr(fd, &tio) != 0)
        return false;
    ::cfmakeraw(&tio);
    ::cfsetispeed(&tio, B9600);
    ::cfsetospeed(&tio, B9600);
    return ::tcsetattr(fd, TCSANOW, &tio) == 0;
}

}  // namespace

SerialLine::~SerialLine()
{
    close();
}

bool SerialLine::openPty(const QString& linkPath, QString* error)
{
    close();
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (master < 0) {
        setError(error, systemError("posix_openpt"));
        return false;
    }
    const char* slaveName = nullptr;
    // The short circuit sets slaveName only after grantpt and unlockpt succeed.
    if (::grantpt(master) != 0 || ::unlockpt(master) != 0 || !(slaveName = ::ptsname(master))) {
        setError(error, systemError("pseudo-terminal"));
        ::close(master);
        return false;
    }
    const QString slave = QString::fromLocal8Bit(slaveName);

    // Raw mode is set on the slave; the setting lasts while the master is
    // open. Closing this descriptor leaves the slave with no listener until
    // the program opens it.
    const int s = ::open(slaveName, O_RDWR | O_NOCTTY);
    // When open fails, the error message reports open's errno.
    const bool raw = s >= 0 && makeRaw(s);
    if (s >= 0)
        ::close(s);
    if (!raw) {
        setError(error, systemError("raw mode on " + slave));
        ::close(master);
        return false;
    }

    if (!linkPath.isEmpty()) {
        const QFileInfo existing(linkPath);
        if (existing.isSymLink()) {
            // An existing symbolic link is replaced wherever it points.
            QFile::remove(linkPath);
        } else if (existing.exists()) {
            setError(error, linkPath + " exists and is not a symbolic link");
            ::close(master);
            return false;
        }
        if (::symlink(slaveName, QFile::encodeName(linkPath).constData()) != 0) {
            setError(error, systemError("symlink " + linkPath));
            ::close(master);
            return false;
        }
    }
    // State is set only after every step succeeds; on any failure the object stays closed.
    fd_ = master;
    pty_ = true;
    path_ = slave;
    link_ = linkPath;
    return true;
}

bool SerialLine::openDevice(const QString& path, QString* error)
{
    close();
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        setError(error, systemError(path));
        return false;
    }
    // A non-tty such as a FIFO is used as it is, and makeRaw's result is not checked.
    if (::isatty(fd))
        makeRaw(fd);
    fd_ = fd;
    pty_ = false;
    path_ = path;
    return true;
}

void SerialLine::close()
{
    // The link is removed only while it still resolves to this slave, so a link that was replaced
    // since is left alone.
    if (!link_.isEmpty() && QFileInfo(link_).symLinkTarget() == QFileInfo(path_).absoluteFilePath())
        QFile::remove(link_);
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    pty_ = false;
    path_.clear();
    link_.clear();
}

bool SerialLine::hasListener() const
{
    if (fd_ < 0)
        return false;
    if (!pty_)
        return true;
    // A timeout of 0 never waits; POLLHUP on the master means no process has the slave open.
    pollfd p{fd_, POLLOUT, 0};
    return ::poll(&p, 1, 0) >= 0 && !(p.revents & POLLHUP);
}

bool SerialLine::write(const QByteArray& bytes)
{
    if (!hasListener())
        return false;
    drainInput();
    // The descriptor is non-blocking, so this returns at once; a short write counts as failure.
    const ssize_t n = ::write(fd_, bytes.constData(), size_t(bytes.size()));
    // EIO (the reader went away) and EAGAIN (nobody reads) are expected on
    // a pseudo-terminal; the console keeps sending either way.
    return n == bytes.size();
}

void SerialLine::drainInput()
{
    // The console ignores whatever the other side writes to it.
    if (!pty_)
        return;
    char buf[256];
    // The non-blocking read returns -1 once nothing is left, which ends the loop.
    while (::read(fd_, buf, sizeof buf) > 0) {
    }
}

}  // namespace stationsim
