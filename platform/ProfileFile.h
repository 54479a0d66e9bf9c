#pragma once
#include <QHash>
#include <QString>

// Private profile ("ini") file access with the semantics the settings store
// relies on: section and key names match regardless of case, values are
// trimmed and unquoted, a missing or empty value reads as the default, and a
// write keeps every other line of the file as it was.
//
// The file is 8-bit text in the computer's code page (platform/CodePage.h)
// with CR LF line ends. A write replaces the file through a temporary file
// and a rename, so a crash never leaves half a file; the file is left with
// mode 0600, new or not, because it holds scrambled passwords. A file that
// exists but cannot be read is never written.
namespace platform {

// One reading of the file, for a run of reads: each value is what a read of
// the file as it then stood gives. A file that is missing or cannot be read
// reads as empty.
class ProfileSnapshot {
public:
    explicit ProfileSnapshot(const QString& path);
    const QString& path() const { return path_; }
    // As readProfileString.
    QString value(const QString& section, const QString& key, const QString& defaultValue) const;
    // As readProfileBytes.
    QByteArray bytes(const QString& section, const QString& key) const;
    // As readProfileSection.
    QHash<QString, QString> section(const QString& section) const;
    // Takes in the value's bytes that a write has just put into the file, so
    // the reading stays the file's without reading it again. False (nothing
    // taken) for a value the file would not hold on one line.
    bool written(const QString& section, const QString& key, const QByteArray& raw);

private:
    static QString folded(const QString& name);
    // The key's raw value; null when there is none.
    QByteArray raw(const QString& section, const QString& key) const;

    QString path_;
    // Section name -> key -> raw value, names trimmed and case folded.
    QHash<QString, QHash<QString, QByteArray>> sections_;
};

// Reads the value whole, however long: a list cut short (the mail
// recipients, the attachments) could name an entry nobody typed.
QString readProfileString(const QString& path, const QString& section, const QString& key,
                          const QString& defaultValue);

// Every key of the section with its value as readProfileString reads it
// (an empty value stays empty), in one pass over the file. Keys are case
// folded; where a key occurs twice the first one counts, as for a single read.
QHash<QString, QString> readProfileSection(const QString& path, const QString& section);

// The value's bytes as they stand in the file (without the blanks around
// them and a matching pair of quotes), in no code page: empty when the file,
// the section or the key is missing.
QByteArray readProfileBytes(const QString& path, const QString& section, const QString& key);

// Writes key=value into section; returns false (and leaves the file as it
// was) when the file cannot be written. A value that reads as the very text
// written keeps the bytes it was read from: text written on a computer of
// another code page, which this one reads as other characters (or cannot
// read), is written back as it stood unless it was changed. *written (when
// given) gets the value's bytes.
bool writeProfileString(const QString& path, const QString& section, const QString& key,
                        const QString& value, QByteArray* written = nullptr);

// Writes key=bytes into section, the bytes as they are.
bool writeProfileBytes(const QString& path, const QString& section, const QString& key, const QByteArray& bytes);

// True when the file exists but cannot be read (no permission, a folder of
// that name, a pipe or a device, a file far too large): every read gives its
// default and no write changes it. *why (when given) says why.
bool profileUnreadable(const QString& path, QString* why = nullptr);

}  // namespace platform
