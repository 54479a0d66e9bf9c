/*
 * Opens a file once, after resolving its links, and checks the open descriptor: it must be a
 * regular file no larger than the cap. On any failure problem_ says why and fd_ stays -1, which
 * ok(), read and readAll all test. Reads count done_ against the size found at open, so a file
 * that grows afterwards is read only up to that size.
 */
#include "platform/UploadSource.h"

#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

UploadSource::UploadSource(const QString& path, qint64 maxBytes) : resolved_(path)
{
    // The canonical path is empty when the path, or a link in it, leads to no existing file.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (canonical.isEmpty()) {
        problem_ = QStringLiteral("File not found: %1").arg(path);
        return;
    }
    resolved_ = canonical;
    // Non-blocking, so a pipe without a writer cannot hold us at the open.
    const int fd = ::open(QFile::encodeName(canonical).constData(),
                          O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        problem_ = QStringLiteral("Cannot open %1: %2").arg(canonical, QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    struct stat st {};
    // fstat on the descriptor checks the very file that was opened, not whatever the path names
    // later.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        problem_ = QStringLiteral("Not a regular file: %1").arg(canonical);
        return;
    }
    if (st.st_size > maxBytes) {
        ::close(fd);
        problem_ = QStringLiteral("File larger than %1 bytes: %2").arg(maxBytes).arg(canonical);
        return;
    }
    fd_ = fd;
    size_ = st.st_size;
}

UploadSource::~UploadSource()
{
    if (fd_ >= 0)
        ::close(fd_);
}

qint64 UploadSource::read(char* data, qint64 max)
{
    if (fd_ < 0)
        return -1;
    // For example, size 100, done 90 and max 64 give want 10; at the size, 0 ends the reading.
    const qint64 want = std::min(max, size_ - done_);
    if (want <= 0)
        return 0;
    for (;;) {
        const ssize_t n = ::read(fd_, data, size_t(want));
        // An interrupted read is tried again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        done_ += n;
        return n;
    }
}

QByteArray UploadSource::readAll(bool* ok)
{
    QByteArray out;
    if (fd_ < 0) {
        if (ok)
            *ok = false;
        return out;
    }
    out.resize(size_ - done_);
    qint64 have = 0;
    while (have < out.size()) {
        const qint64 n = read(out.data() + have, out.size() - have);
        if (n < 0) {
            if (ok)
                *ok = false;
            return {};
        }
        if (n == 0)
            break;  // the file shrank since it was opened
        have += n;
    }
    out.truncate(have);
    if (ok)
        *ok = true;
    return out;
}

}  // namespace platform
