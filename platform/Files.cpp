#include "platform/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

bool fileExists(const QString& path)
{
    return !path.isEmpty() && QFileInfo::exists(path);
}

bool isFileInUse(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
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
// toDisk the data reaches the disk before the rename.
bool replaceWithMode(const QString& path, const QByteArray& data, mode_t mode, bool keepMode, bool toDisk = true)
{
    const QByteArray target = QFile::encodeName(path);
    struct stat st{};
    const bool exists = ::stat(target.constData(), &st) == 0;
    if (exists && keepMode)
        mode = st.st_mode & 07777;

    QByteArray tmpl = target + ".XXXXXX";
    const int fd = ::mkstemp(tmpl.data());
    if (fd < 0)
        return false;
    bool ok = ::fchmod(fd, mode) == 0 || !exists;
    qsizetype done = 0;
    while (ok && done < data.size()) {
        const ssize_t n = ::write(fd, data.constData() + done, size_t(data.size() - done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ok = false;
            break;
        }
        done += n;
    }
    ok = ok && (!toDisk || ::fsync(fd) == 0);
    ok = (::close(fd) == 0) && ok;
    if (ok)
        ok = ::rename(tmpl.constData(), target.constData()) == 0;
    if (!ok)
        ::unlink(tmpl.constData());
    return ok;
}

}  // namespace

bool replaceFile(const QString& path, const QByteArray& data, unsigned newFileMode)
{
    return replaceWithMode(path, data, newFileMode ? mode_t(newFileMode) : 0644, true);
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

bool appendToFile(const QString& path, const QByteArray& data)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    const bool ok = f.write(data) == data.size();
    f.close();
    return ok;
}

QByteArray readFile(const QString& path, bool* ok)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (ok)
            *ok = false;
        return {};
    }
    if (ok)
        *ok = true;
    return f.readAll();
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

}  // namespace platform
