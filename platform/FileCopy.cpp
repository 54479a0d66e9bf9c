#include "platform/FileCopy.h"

#include "platform/Files.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr size_t kBlock = 256 * 1024;

// A descriptor closed when it goes out of scope.
struct Descriptor {
    int fd = -1;
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    explicit Descriptor(int f) : fd(f) {}
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

ssize_t readSome(int fd, char* buf, size_t n)
{
    ssize_t got;
    do {
        got = ::read(fd, buf, n);
    } while (got < 0 && errno == EINTR);
    return got;
}

bool writeAll(int fd, const char* data, size_t n)
{
    while (n > 0) {
        const ssize_t done = ::write(fd, data, n);
        if (done < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += done;
        n -= size_t(done);
    }
    return true;
}

// Where the copy of a file of size bytes starts: 0 when it holds at most
// maxBytes (or maxBytes < 0), else the first line that begins in its last
// maxBytes; a single line longer than that is copied from its last part.
off_t newestStart(int fd, off_t size, qint64 maxBytes)
{
    if (maxBytes < 0 || size <= maxBytes)
        return 0;
    const off_t from = size - off_t(maxBytes);
    QByteArray buf(qsizetype(kBlock), Qt::Uninitialized);
    // A line begins at from when the byte before it ends one.
    for (off_t at = from - 1; at < size;) {
        const ssize_t n = ::pread(fd, buf.data(), kBlock, at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        if (const void* nl = std::memchr(buf.constData(), '\n', size_t(n)))
            return at + off_t(static_cast<const char*>(nl) - buf.constData()) + 1;
        at += n;
    }
    return from;
}

bool copy(const QString& src, const QString& dst, qint64 maxBytes,
          const std::function<QByteArray(qint64)>& firstLine, qint64* skipped, QString* problem)
{
    auto refused = [problem](const QString& why) {
        if (problem)
            *problem = why;
        return false;
    };
    const QString notRegular = QStringLiteral("not a regular file");
    const QByteArray source = QFile::encodeName(src);
    // The type first, so a device is never opened; the open cannot wait on a
    // pipe put there in between, and the type is checked again on it.
    struct stat st{};
    if (::stat(source.constData(), &st) != 0)
        return refused(systemErrorText(errno));
    if (!S_ISREG(st.st_mode))
        return refused(notRegular);
    const Descriptor in(::open(source.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (in.fd < 0)
        return refused(systemErrorText(errno));
    if (::fstat(in.fd, &st) != 0 || !S_ISREG(st.st_mode))
        return refused(notRegular);
    const off_t start = newestStart(in.fd, st.st_size, maxBytes);
    if (skipped)
        *skipped = start;
    if (start > 0 && ::lseek(in.fd, start, SEEK_SET) != start)
        return refused(systemErrorText(errno));

    // An existing copy keeps its mode; a link in its place is replaced by a
    // file of our own mode, not its target's.
    const QByteArray target = QFile::encodeName(dst);
    mode_t mode = 0644;
    struct stat old{};
    if (::lstat(target.constData(), &old) == 0 && S_ISREG(old.st_mode))
        mode = old.st_mode & 07777;
    QByteArray tmpl = target + ".XXXXXX";
    const int fd = ::mkstemp(tmpl.data());
    if (fd < 0)
        return refused(dst + QStringLiteral(": ") + systemErrorText(errno));
    int err = 0;
    bool sourceFault = false;
    bool ok = ::fchmod(fd, mode) == 0;
    if (ok && start > 0 && firstLine) {
        const QByteArray head = firstLine(qint64(start));
        ok = writeAll(fd, head.constData(), size_t(head.size()));
    }
    QByteArray buf(qsizetype(kBlock), Qt::Uninitialized);
    while (ok) {
        const ssize_t n = readSome(in.fd, buf.data(), kBlock);
        if (n < 0) {
            err = errno;
            sourceFault = true;
            ok = false;
            break;
        }
        if (n == 0)
            break;
        ok = writeAll(fd, buf.constData(), size_t(n));
    }
    if (!ok && !err)
        err = errno;
    if (ok && ::fsync(fd) != 0) {
        err = errno;
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        err = errno;
        ok = false;
    }
    if (ok && ::rename(tmpl.constData(), target.constData()) != 0) {
        err = errno;
        ok = false;
    }
    if (ok)
        return true;
    ::unlink(tmpl.constData());
    const QString why = systemErrorText(err ? err : EIO);
    return refused(sourceFault ? why : dst + QStringLiteral(": ") + why);
}

}  // namespace

bool streamCopy(const QString& src, const QString& dst, QString* problem)
{
    return copy(src, dst, -1, {}, nullptr, problem);
}

bool streamCopyNewest(const QString& src, const QString& dst, qint64 maxBytes,
                      const std::function<QByteArray(qint64 skipped)>& firstLine, qint64* skipped, QString* problem)
{
    return copy(src, dst, maxBytes, firstLine, skipped, problem);
}

}  // namespace platform
