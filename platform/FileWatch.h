#pragma once
#include <QByteArray>
#include <QString>

#include <memory>

class QSocketNotifier;

namespace platform {

// Tells whether a file may have changed since the last look, without reading
// it: the kernel reports every write, replacement, move or removal in the
// file's folder (inotify). Made on the windows' thread, the watch has the
// event loop read those reports as they come, so a look from inside the
// running loop costs no system call; any other look drains them itself,
// without blocking. Where the folder cannot be watched, every look answers
// true.
class FileChangeWatch {
public:
    FileChangeWatch();
    ~FileChangeWatch();
    FileChangeWatch(const FileChangeWatch&) = delete;
    FileChangeWatch& operator=(const FileChangeWatch&) = delete;

    // True on the first look at a path (the watch starts before the caller
    // reads the file, so no change slips between), on a look at another path
    // than the last, and when the file may have changed since the last look.
    // An empty path names no file and never changes after its first look.
    bool changed(const QString& path);

private:
    void watch(const QString& path);
    bool drain();
    void reportsWaiting();
    void close();

    QString path_;
    QByteArray name_;  // the file's name within its folder
    int fd_ = -1;
    bool looked_ = false;
    std::unique_ptr<QSocketNotifier> notifier_;  // the event loop's reader
    bool pending_ = false;                        // a change it has read
};

}  // namespace platform
