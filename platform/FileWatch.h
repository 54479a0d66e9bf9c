#pragma once
#include <QByteArray>
#include <QString>

namespace platform {

// Tells whether a file may have changed since the last look, without reading
// it: the kernel reports every write, replacement, move or removal in the
// file's folder (inotify), and a look drains those reports without blocking.
// Where the folder cannot be watched, every look answers true.
class FileChangeWatch {
public:
    FileChangeWatch() = default;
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
    void close();

    QString path_;
    QByteArray name_;  // the file's name within its folder
    int fd_ = -1;
    bool looked_ = false;
};

}  // namespace platform
