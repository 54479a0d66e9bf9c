#pragma once
#include <QString>
#include <QStringList>

// The settings store: every read and write goes to the settings file itself,
// nothing is cached, so a value changed on disk is seen by the next read.
class clsIniFile {
public:
    // Full path of the settings file.
    QString File;

    // The value of Key in Section, or Default when the file, the section or
    // the key is missing or the value is empty. At most 2047 characters.
    QString GetSetting(const QString& Section, const QString& Key, const QString& Default) const;

    // The list items Stem + i + ")" for i from 0 to Count - 1, read in one
    // pass over the file; a missing or empty item is an empty entry.
    QStringList GetList(const QString& Section, const QString& Stem, int Count) const;

    // Writes Setting as the value of Key in Section; non-zero on success.
    long SaveSetting(const QString& Section, const QString& Key, const QString& Setting) const;
};
