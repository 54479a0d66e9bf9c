#pragma once
#include <QString>
#include <QStringList>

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

    // Writes Setting as the value of Key in Section; non-zero on success.
    long SaveSetting(const QString& Section, const QString& Key, const QString& Setting) const;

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

    mutable int readOnce_ = 0;
    mutable std::shared_ptr<platform::ProfileSnapshot> snapshot_;
};
