#pragma once
// The identity run's dump: one text stream of ASCII lines (every other byte
// written as \xHH, a backslash as \\), hashed with SHA-256 as it grows and
// kept in memory or written to a file.
#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QString>
#include <memory>

namespace identity {

class DumpStream {
public:
    // path empty: the dump is kept in memory.
    explicit DumpStream(const QString& path = {});

    void line(const QByteArray& text);
    void line(const QString& text) { line(text.toUtf8()); }

    // The hash of everything written so far, as 64 hex digits.
    QByteArray hash() const;
    qint64 size() const { return size_; }
    // The dump kept in memory (empty when it went to a file).
    const QByteArray& text() const { return text_; }
    bool ok() const { return !file_ || file_->error() == QFile::NoError; }

    static QByteArray escape(const QByteArray& bytes);
    // The bytes of a line of the dump (its line end taken off).
    static QByteArray unescape(const QByteArray& line);

private:
    QCryptographicHash hash_{QCryptographicHash::Sha256};
    std::unique_ptr<QFile> file_;
    QByteArray text_;
    qint64 size_ = 0;
};

}  // namespace identity
