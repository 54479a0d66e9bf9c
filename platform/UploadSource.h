#pragma once
// A local file the program sends away (an FTP upload, a mail attachment). Only
// a regular file is sent, after its links are resolved, and only up to a size
// cap: a path that names a device, a pipe, a folder or a huge file is refused
// instead of blocking or filling memory.
#include <QByteArray>
#include <QString>

namespace platform {

// The cap the program uses for files it sends.
constexpr qint64 kMaxSendBytes = 16 * 1024 * 1024;

class UploadSource {
public:
    // Resolves and opens path; ok() tells whether it may be sent.
    UploadSource(const QString& path, qint64 maxBytes = kMaxSendBytes);
    ~UploadSource();
    UploadSource(const UploadSource&) = delete;
    UploadSource& operator=(const UploadSource&) = delete;

    bool ok() const { return fd_ >= 0; }
    // Why the file is refused (empty when ok()).
    QString problem() const { return problem_; }
    // The path with its links resolved (the path as given while unresolved).
    QString resolvedPath() const { return resolved_; }
    // The size found when the file was opened; reads stop there.
    qint64 size() const { return size_; }

    // Reads the next bytes, at most max; 0 at the end, -1 on a read error.
    qint64 read(char* data, qint64 max);
    // The whole file (empty with *ok false on a read error).
    QByteArray readAll(bool* ok = nullptr);

private:
    int fd_ = -1;
    qint64 size_ = 0;
    qint64 done_ = 0;
    QString resolved_;
    QString problem_;
};

}  // namespace platform
