#pragma once
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace platform {
class ProfileSnapshot;
}

// The settings store: every read and write goes to the settings file itself,
// nothing is cached, so a value changed on disk is seen by the next read;
// except that while a ReadOnce lives, reads take the file as one reading
// found it, with the writes made through this store since.
class clsIniFile {
public:
    // Full path of the settings file.
    QString File;
    // Told once for each value whose bytes this computer's code page cannot
    // read (a settings file from a computer of another language): the value
    // reads with U+FFFD where those bytes stand, and is written back as it
    // stood unless it was changed.
    std::function<void(const QString& Section, const QString& Key)> unreadable;

    clsIniFile() = default;
    clsIniFile(const clsIniFile& other) : File(other.File) {}
    clsIniFile& operator=(const clsIniFile& other)
    {
        File = other.File;
        return *this;
    }

    // The value of Key in Section, or Default when the file, the section or
    // the key is missing or the value is empty. The value is read whole,
    // however long.
    QString GetSetting(const QString& Section, const QString& Key, const QString& Default) const;

    // The list items Stem + i + ")" for i from 0 to Count - 1, read in one
    // pass over the file; a missing or empty item is an empty entry.
    QStringList GetList(const QString& Section, const QString& Stem, int Count) const;

    // Writes Setting as the value of Key in Section; non-zero on success. A
    // value that still reads as Setting keeps the bytes it was read from,
    // whatever code page the computer that wrote it had.
    long SaveSetting(const QString& Section, const QString& Key, const QString& Setting) const;

    // The value's bytes as the file holds them, read in no code page (the
    // scrambled passwords); empty when missing.
    QByteArray GetBytes(const QString& Section, const QString& Key) const;
    // Writes Bytes as the value of Key in Section; non-zero on success.
    long SaveBytes(const QString& Section, const QString& Key, const QByteArray& Bytes) const;

    // For its lifetime, the file is read once for all the reads of a run
    // (the configuration load reads a hundred keys and more), not once per key.
    class ReadOnce {
    public:
        explicit ReadOnce(const clsIniFile& ini);
        ~ReadOnce();
        ReadOnce(const ReadOnce&) = delete;
        ReadOnce& operator=(const ReadOnce&) = delete;

    private:
        const clsIniFile& ini_;
    };

private:
    // The reading the reads take while a ReadOnce lives; null until the
    // first read.
    const platform::ProfileSnapshot* reading() const;
    // A ReadOnce's reading takes in what a write put into the file.
    void tookIn(const QString& Section, const QString& Key, const QByteArray& written) const;
    // Tells unreadable of a value read, the first time.
    void check(const QString& Section, const QString& Key, const QString& value) const;

    mutable QSet<QString> toldUnreadable_;

    mutable int readOnce_ = 0;
    mutable std::shared_ptr<platform::ProfileSnapshot> snapshot_;
};
