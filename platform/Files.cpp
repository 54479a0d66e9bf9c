#include "platform/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

QString systemErrorText(int err)
{
    return QString::fromLocal8Bit(std::strerror(err));
}

bool fileExists(const QString& path)
{
    return !path.isEmpty() && QFileInfo::exists(path);
}

bool isFileInUse(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    // Non-blocking: a pipe of that name must not hold the program here.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool inUse = false;
    // A BSD lock held by anybody else...
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        inUse = (errno == EWOULDBLOCK);
    } else {
        ::flock(fd, LOCK_UN);
        // ...or a POSIX record lock of another process.
        struct flock fl{};
        fl.l_type = F_WRLCK;
        fl.l_whence = SEEK_SET;
        if (::fcntl(fd, F_GETLK, &fl) == 0 && fl.l_type != F_UNLCK)
            inUse = true;
    }
    ::close(fd);
    return inUse;
}

namespace {

// Writes data beside path and renames it over path; the new file gets mode,
// or the old file's mode when keepMode is set and the file exists. With
// toDisk the data reaches the disk before the rename. On a failure *error
// (when given) gets the system's reason.
bool replaceWithMode(const QString& path, const QByteArray& data, mode_t mode, bool keepMode, bool toDisk = true,
                     QString* error = nullptr)
{
    const QByteArray target = QFile::encodeName(path);
    struct stat st{};
    const bool exists = ::stat(target.constData(), &st) == 0;
    // Only a regular file's mode is kept: a name that is a link to a device
    // becomes a regular file of the program's own mode, not the device's.
    if (exists && keepMode && S_ISREG(st.st_mode))
        mode = st.st_mode & 07777;

    int err = 0;
    auto failed = [&err](int e) {
        if (!err)
            err = e;
        return false;
    };
    QByteArray tmpl = target + ".XXXXXX";
    const int fd = ::mkstemp(tmpl.data());
    if (fd < 0) {
        if (error)
            *error = systemErrorText(errno);
        return false;
    }
    bool ok = ::fchmod(fd, mode) == 0 || !exists || failed(errno);
    qsizetype done = 0;
    while (ok && done < data.size()) {
        const ssize_t n = ::write(fd, data.constData() + done, size_t(data.size() - done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ok = failed(errno);
            break;
        }
        done += n;
    }
    ok = ok && (!toDisk || ::fsync(fd) == 0 || failed(errno));
    ok = (::close(fd) == 0 || failed(errno)) && ok;
    if (ok)
        ok = ::rename(tmpl.constData(), target.constData()) == 0 || failed(errno);
    if (!ok) {
        ::unlink(tmpl.constData());
        if (error)
            *error = systemErrorText(err ? err : EIO);
    }
    return ok;
}

// One write() for the whole buffer; a short write (a full disk) is cut back
// to oldEnd, so no part of it stays behind. *err gets the reason of a failure.
bool writeWhole(int fd, off_t oldEnd, const QByteArray& data, int* err)
{
    ssize_t n;
    do {
        n = ::write(fd, data.constData(), size_t(data.size()));
    } while (n < 0 && errno == EINTR);
    if (n == ssize_t(data.size()))
        return true;
    *err = n < 0 ? errno : ENOSPC;
    if (n > 0 && ::ftruncate(fd, oldEnd) != 0) {
        // Nothing more to do: the start stays, the next append ends its line.
    }
    return false;
}

}  // namespace

bool replaceFile(const QString& path, const QByteArray& data, unsigned newFileMode, QString* error)
{
    return replaceWithMode(path, data, newFileMode ? mode_t(newFileMode) : 0644, true, true, error);
}

bool replaceOutputFile(const QString& path, const QByteArray& data)
{
    return replaceWithMode(path, data, 0644, true, false);
}

bool replacePrivateFile(const QString& path, const QByteArray& data)
{
    return replaceWithMode(path, data, 0600, false);
}

bool copyFile(const QString& src, const QString& dst)
{
    bool ok = false;
    const QByteArray data = readFile(src, &ok);
    return ok && replaceFile(dst, data);
}

AppendResult appendLines(const QString& path, const QByteArray& lines, const QByteArray& headerIfNew)
{
    AppendResult r;
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDWR | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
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
        out = headerIfNew + lines;
    } else {
        char last = '\n';
        if (::pread(fd, &last, 1, st.st_size - 1) == 1 && last != '\n') {
            r.mendedLastLine = true;
            out = QByteArrayLiteral("\r\n") + lines;
        } else {
            out = lines;
        }
    }
    int err = 0;
    r.ok = writeWhole(fd, st.st_size, out, &err);
    if (::close(fd) != 0 && r.ok) {
        r.ok = false;
        err = errno;
    }
    if (!r.ok)
        r.error = systemErrorText(err);
    return r;
}

QByteArray readFile(const QString& path, bool* ok, QString* problem)
{
    auto refused = [ok, problem](const QString& why) {
        if (ok)
            *ok = false;
        if (problem)
            *problem = why;
        return QByteArray();
    };
    const QByteArray native = QFile::encodeName(path);
    const QString tooLarge = QStringLiteral("larger than %1 bytes").arg(kMaxReadBytes);
    const QString notRegular = QStringLiteral("not a regular file");
    // The type first, so a device is never opened; the open cannot wait on a
    // pipe put there in between, and the type is checked again on it.
    struct stat st{};
    if (::stat(native.constData(), &st) != 0)
        return refused(systemErrorText(errno));
    if (!S_ISREG(st.st_mode))
        return refused(notRegular);
    if (st.st_size > kMaxReadBytes)
        return refused(tooLarge);
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return refused(systemErrorText(errno));
    QByteArray data;
    QString why;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        why = notRegular;
    } else {
        // Read to the end, whatever the size said (files of /proc say 0).
        data.resize(qsizetype(std::min<qint64>(std::max<qint64>(st.st_size, 4096), kMaxReadBytes + 1)));
        qsizetype have = 0;
        for (;;) {
            if (have == data.size()) {
                if (have > kMaxReadBytes)
                    break;
                data.resize(qsizetype(std::min<qint64>(qint64(have) * 2, kMaxReadBytes + 1)));
            }
            const ssize_t n = ::read(fd, data.data() + have, size_t(data.size() - have));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                why = systemErrorText(errno);
                break;
            }
            if (n == 0)
                break;
            have += n;
        }
        data.truncate(have);
        if (why.isEmpty() && have > kMaxReadBytes)
            why = tooLarge;
    }
    ::close(fd);
    if (!why.isEmpty())
        return refused(why);
    if (ok)
        *ok = true;
    if (problem)
        problem->clear();
    return data;
}

QStringList removeStaleTemporaries(const QString& folder, const QStringList& names)
{
    static const QRegularExpression temporary(QStringLiteral("^(.+)\\.[A-Za-z0-9]{6}$"));
    QStringList removed;
    const QDir dir(folder);
    for (const QString& entry : dir.entryList(QDir::Files | QDir::NoSymLinks, QDir::Name)) {
        const QRegularExpressionMatch m = temporary.match(entry);
        if (m.hasMatch() && names.contains(m.captured(1)) && QFile::remove(dir.filePath(entry)))
            removed << entry;
    }
    return removed;
}

QStringList removeNamedFiles(const QString& folder, const QStringList& names)
{
    QStringList removed;
    const QDir dir(folder);
    for (const QString& entry : dir.entryList(QDir::Files | QDir::NoSymLinks, QDir::Name))
        if (names.contains(entry) && QFile::remove(dir.filePath(entry)))
            removed << entry;
    return removed;
}

}  // namespace platform
