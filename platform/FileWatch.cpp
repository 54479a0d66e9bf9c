/*
 * Tells whether a file may have changed by watching its folder through inotify. watch opens a
 * non-blocking descriptor on the folder and, on the application's thread, a socket notifier whose
 * activations drain reports into pending_. changed either drains itself or uses pending_. It
 * restarts the watch, answering true, for a new path, a descriptor that failed to open, or a
 * folder that went away.
 */
#include "platform/FileWatch.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QThread>

#include <cstring>
#include <sys/inotify.h>
#include <unistd.h>

namespace platform {

FileChangeWatch::FileChangeWatch() = default;

FileChangeWatch::~FileChangeWatch()
{
    close();
}

void FileChangeWatch::close()
{
    notifier_.reset();
    pending_ = false;
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

void FileChangeWatch::watch(const QString& path)
{
    // Any earlier descriptor and unread change are dropped. looked_ is set even for an empty path,
    // so later looks at that path answer false.
    close();
    path_ = path;
    looked_ = true;
    if (path.isEmpty())
        return;
    const QFileInfo info(path);
    name_ = QFile::encodeName(info.fileName());
    fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ < 0)
        return;
    const uint32_t events = IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_MOVED_FROM | IN_MOVED_TO | IN_CREATE
                            | IN_DELETE | IN_DELETE_SELF | IN_MOVE_SELF;
    // The folder is watched rather than the file, so a file replaced by rename, or created later,
    // still reports under its name.
    if (::inotify_add_watch(fd_, QFile::encodeName(info.absolutePath()).constData(), events) < 0) {
        close();
        return;
    }
    const QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() == app->thread()) {
        notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] { reportsWaiting(); });
    }
}

void FileChangeWatch::reportsWaiting()
{
    // Or-ed in, so a change read earlier stays until changed clears it.
    pending_ = drain() || pending_;
}

// Reads every waiting report; true when one concerns the file, or the folder
// itself went away (the watch then starts again at the next look).
bool FileChangeWatch::drain()
{
    bool hit = false;
    alignas(inotify_event) char buf[4096];
    for (;;) {
        const ssize_t n = ::read(fd_, buf, sizeof buf);
        if (n <= 0)
            break;
        for (ssize_t at = 0; at + ssize_t(sizeof(inotify_event)) <= n;) {
            inotify_event e;
            std::memcpy(&e, buf + at, sizeof e);
            const char* name = buf + at + sizeof e;
            const auto size = size_t(name_.size());
            if (e.mask & (IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF)) {
                hit = true;
                // The watch is gone; the next changed call starts it afresh and answers true.
                looked_ = false;
            } else if (e.mask & IN_Q_OVERFLOW) {
                hit = true;  // reports were lost
            } else if (e.len > size && std::memcmp(name, name_.constData(), size) == 0 && name[size] == '\0') {
                hit = true;
            }
            at += ssize_t(sizeof e + e.len);
        }
    }
    return hit;
}

bool FileChangeWatch::changed(const QString& path)
{
    if (!looked_ || path != path_) {
        watch(path);
        return true;
    }
    if (path.isEmpty())
        return false;
    if (fd_ < 0) {
        watch(path);  // the folder may exist by now
        return true;
    }
    // Inside the running loop the reports have been read as they came.
    const bool hit = (notifier_ && QThread::currentThread()->loopLevel() > 0 ? false : drain()) || pending_;
    pending_ = false;
    return hit;
}

}  // namespace platform
