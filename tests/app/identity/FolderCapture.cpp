/*
 * Reports, as text lines, what changed in a folder tree between calls to changes. changes takes
 * the names inotify reported since the last call. On the first call, or when the kernel's count
 * was lost, it instead takes every file in the tree plus every file seen before. look compares
 * each name, in sorted order, with the normalised content kept in seen_ and emits new, removed or
 * a diff. dirs_ maps each watch to its folder, and folders that appear later are watched as they
 * come.
 */
#include "app/identity/FolderCapture.h"

#include <QFile>

#include <algorithm>
#include <dirent.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace identity {
namespace {

// Each line keeps its '\n', and a last line without one is kept too: "a\nb" -> "a\n", "b"; empty
// text gives no lines.
QList<QByteArray> linesOf(const QByteArray& text)
{
    QList<QByteArray> lines;
    qsizetype from = 0;
    while (from < text.size()) {
        qsizetype end = text.indexOf('\n', from);
        end = end < 0 ? text.size() : end + 1;
        lines << text.mid(from, end - from);
        from = end;
    }
    return lines;
}

// The files under dir (names relative to the top, "sub/name"), and the
// folders in it.
void listFiles(const QByteArray& dir, const QString& prefix, QStringList& out, QStringList* folders = nullptr)
{
    // An unreadable folder adds nothing. Entries are taken in readdir's order, and only those
    // typed DT_DIR or DT_REG are kept, so an entry of any other type, such as DT_UNKNOWN, is
    // skipped.
    DIR* d = ::opendir(dir.constData());
    if (!d)
        return;
    while (const dirent* e = ::readdir(d)) {
        const QByteArray name(e->d_name);
        if (name == "." || name == "..")
            continue;
        const QString rel = prefix + QFile::decodeName(name);
        if (e->d_type == DT_DIR) {
            if (folders)
                *folders << rel + QLatin1Char('/');
            listFiles(dir + '/' + name, rel + QLatin1Char('/'), out, folders);
        } else if (e->d_type == DT_REG) {
            out << rel;
        }
    }
    ::closedir(d);
}

}  // namespace

void FolderCapture::diff(const QByteArray& name, const QByteArray& before, const QByteArray& after,
                         QList<QByteArray>& out)
{
    // Lines added to a file that ended with its line: no need to split it.
    if ((before.isEmpty() || before.endsWith('\n')) && after.startsWith(before)) {
        const QList<QByteArray> added = linesOf(after.mid(before.size()));
        out << "@ " + name + " line " + QByteArray::number(before.count('\n') + 1) + ": -0 +"
                   + QByteArray::number(added.size());
        for (const QByteArray& l : added)
            out << "+ " + l;
        return;
    }
    const QList<QByteArray> a = linesOf(before), b = linesOf(after);
    qsizetype head = 0;
    while (head < a.size() && head < b.size() && a[head] == b[head])
        ++head;
    qsizetype tail = 0;
    while (tail < a.size() - head && tail < b.size() - head && a[a.size() - 1 - tail] == b[b.size() - 1 - tail])
        ++tail;
    out << "@ " + name + " line " + QByteArray::number(head + 1) + ": -" + QByteArray::number(a.size() - head - tail)
               + " +" + QByteArray::number(b.size() - head - tail);
    for (qsizetype i = head; i < a.size() - tail; ++i)
        out << "- " + a[i];
    for (qsizetype i = head; i < b.size() - tail; ++i)
        out << "+ " + b[i];
}

FolderCapture::FolderCapture(QString folder, QStringList skip)
    : folder_(std::move(folder)), skip_(std::move(skip)), inotify_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
{
    // The empty relative name watches the top folder itself.
    watch(QString());
}

FolderCapture::~FolderCapture()
{
    if (inotify_ >= 0)
        ::close(inotify_);
}

void FolderCapture::watch(const QString& rel)
{
    if (inotify_ < 0)
        return;
    const QByteArray path = QFile::encodeName(folder_ + QLatin1Char('/') + rel);
    // Adding a watch for a path already watched returns the same descriptor, so the insert only
    // rewrites its entry.
    const int wd = inotify_add_watch(inotify_, path.constData(),
                                     IN_MODIFY | IN_CLOSE_WRITE | IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO);
    if (wd >= 0)
        dirs_.insert(wd, rel);
}

bool FolderCapture::touched(QSet<QString>& names)
{
    if (inotify_ < 0)
        return false;
    alignas(inotify_event) char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(inotify_, buffer, sizeof buffer);
        // With no events queued, the non-blocking read returns -1, which ends the call as a
        // complete count.
        if (n <= 0)
            return true;  // no more events
        for (ssize_t at = 0; at < n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
            // Each record is the event header followed by len bytes of name.
            at += ssize_t(sizeof(inotify_event) + e->len);
            // Lost events make the caller rescan everything.
            if (e->mask & IN_Q_OVERFLOW)
                return false;
            // Events with no name, which concern the watched folder itself, and events from
            // unknown watches carry no file to report.
            if (!e->len || !dirs_.contains(e->wd))
                continue;
            const QString name = dirs_.value(e->wd) + QFile::decodeName(e->name);
            // Files made in a new folder before its watch existed raise no event, so the folder is
            // listed at once.
            if ((e->mask & IN_ISDIR) && (e->mask & (IN_CREATE | IN_MOVED_TO))) {
                // A new folder: watched from now on, and what it holds already looked at.
                watch(name + QLatin1Char('/'));
                QStringList inside;
                listFiles(QFile::encodeName(folder_ + QLatin1Char('/') + name), name + QLatin1Char('/'), inside);
                for (const QString& f : inside)
                    names.insert(f);
            } else if (!(e->mask & IN_ISDIR)) {
                // Deleted and moved-away files are named too, and look then reports them as
                // removed.
                names.insert(name);
            }
        }
    }
}

void FolderCapture::look(const QString& name, const std::function<QByteArray(QByteArray)>& normalise,
                         QList<QByteArray>& out)
{
    const QByteArray label = name.toUtf8();
    const auto was = seen_.find(name);
    QFile f(folder_ + QLatin1Char('/') + name);
    struct stat st{};
    // A missing path, or one that is not a regular file, counts as gone. Only a name held in seen_
    // prints "removed", so a file never seen that is already gone prints nothing.
    if (::stat(QFile::encodeName(f.fileName()).constData(), &st) != 0 || !S_ISREG(st.st_mode)
        || !f.open(QIODevice::ReadOnly)) {
        if (was != seen_.end()) {
            out << "@ " + label + " removed";
            seen_.erase(was);
        }
        return;
    }
    // Normalising before the comparison means differences the normaliser hides are never reported.
    const QByteArray content = normalise(f.readAll());
    if (was == seen_.end()) {
        out << "@ " + label + " new";
        for (const QByteArray& l : linesOf(content))
            out << "+ " + l;
        seen_.insert(name, content);
    } else if (*was != content) {
        diff(label, *was, content, out);
        *was = content;
    }
}

QList<QByteArray> FolderCapture::changes(const std::function<QByteArray(QByteArray)>& normalise)
{
    QSet<QString> names;
    const bool counted = touched(names);
    // On a full scan, merging the names in seen_ lets a file deleted without an event still be
    // reported as removed.
    if (first_ || !counted) {
        // Every file there is, and every one seen before.
        first_ = false;
        QStringList all, folders;
        listFiles(QFile::encodeName(folder_), QString(), all, &folders);
        // Folders found on a full scan that have no watch yet get one.
        for (const QString& d : folders)
            if (!dirs_.values().contains(d))
                watch(d);
        for (const QString& n : all)
            names.insert(n);
        for (auto it = seen_.cbegin(); it != seen_.cend(); ++it)
            names.insert(it.key());
    }
    QStringList sorted(names.cbegin(), names.cend());
    // Sorting makes the report order independent of event order and of QSet's hashing.
    std::sort(sorted.begin(), sorted.end());
    QList<QByteArray> out;
    for (const QString& name : sorted)
        if (!skip_.contains(name))
            look(name, normalise, out);
    return out;
}

}  // namespace identity
