#include "records/RecordFiles.h"

#include "platform/Files.h"
#include "records/FileWork.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace records {
namespace {

// One write() for the whole buffer; a short write (disk full) is cut back so
// no part of the record stays behind.
bool writeOnce(int fd, off_t oldEnd, const char* data, size_t size, int* err)
{
    ssize_t n;
    do {
        n = ::write(fd, data, size);
    } while (n < 0 && errno == EINTR);
    if (n == ssize_t(size))
        return true;
    *err = n < 0 ? errno : ENOSPC;
    if (n > 0 && ::ftruncate(fd, oldEnd) != 0) {
        // Nothing more to do: the record's start stays, the next append ends its line.
    }
    return false;
}

}  // namespace

AppendResult appendRecord(const QString& path, const QByteArray& record, const QByteArray& headerIfNew)
{
    AppendResult r;
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        r.error = systemErrorText(errno);
        return r;
    }
    struct stat st{};
    if (::fstat(fd, &st) != 0) {
        r.error = systemErrorText(errno);
        ::close(fd);
        return r;
    }
    QByteArray out;
    if (st.st_size == 0) {
        r.created = true;
        out = headerIfNew + record;
    } else {
        char last = '\n';
        if (::pread(fd, &last, 1, st.st_size - 1) == 1 && last != '\n') {
            r.mendedLastLine = true;
            out = QByteArrayLiteral("\r\n") + record;
        } else {
            out = record;
        }
    }
    int err = 0;
    r.ok = writeOnce(fd, st.st_size, out.constData(), size_t(out.size()), &err);
    if (::close(fd) != 0 && r.ok) {
        r.ok = false;
        err = errno;
    }
    if (!r.ok)
        r.error = systemErrorText(err);
    return r;
}

AppendResult appendRecordWhole(const QString& path, const QByteArray& record, const QByteArray& headerIfNew)
{
    AppendResult r;
    QByteArray data;
    if (QFileInfo::exists(path)) {
        bool readable = false;
        data = platform::readFile(path, &readable);
        if (!readable) {
            r.error = QStringLiteral("Permission denied");
            return r;
        }
    }
    if (data.isEmpty()) {
        r.created = true;
        data = headerIfNew;
    } else if (!data.endsWith('\n')) {
        r.mendedLastLine = true;
        data += "\r\n";
    }
    data += record;
    r.ok = platform::replaceFile(path, data);
    if (!r.ok)
        r.error = QStringLiteral("Path/File access error");
    return r;
}

MoveResult moveWithoutReplacing(const QString& src, const QString& folder, const QString& fileName)
{
    MoveResult r;
    const QFileInfo name(fileName);
    const QString stem = name.completeBaseName();
    const QString ext = name.suffix().isEmpty() ? QString() : QLatin1Char('.') + name.suffix();
    const QByteArray from = QFile::encodeName(src);
    for (int n = 1; n < 1000; ++n) {
        const QString candidate = n == 1 ? fileName : stem + QLatin1Char('-') + QString::number(n) + ext;
        const QByteArray to = QFile::encodeName(folder + QLatin1Char('/') + candidate);
        // A hard link fails when the name is taken, so no archive is ever
        // replaced; then the old name goes.
        int rc = ::link(from.constData(), to.constData());
        int err = rc == 0 ? 0 : errno;
        if (rc != 0 && err != EEXIST) {
            // A file system without hard links: rename after a test.
            if (QFileInfo::exists(folder + QLatin1Char('/') + candidate)) {
                err = EEXIST;
            } else {
                rc = ::rename(from.constData(), to.constData());
                err = rc == 0 ? 0 : errno;
                if (rc == 0) {
                    r.ok = true;
                    r.fileName = candidate;
                    r.suffixed = n > 1;
                    return r;
                }
            }
        }
        if (err == EEXIST)
            continue;
        if (rc != 0) {
            r.error = systemErrorText(err);
            return r;
        }
        if (::unlink(from.constData()) != 0) {
            const int uerr = errno;
            ::unlink(to.constData());
            r.error = systemErrorText(uerr);
            return r;
        }
        r.ok = true;
        r.fileName = candidate;
        r.suffixed = n > 1;
        return r;
    }
    r.error = QStringLiteral("File already exists");
    return r;
}

}  // namespace records
