#pragma once
// The code page of the program's 8-bit text: the settings file, the program
// log, the records, the graph data and the other stamps, the export and sync
// files, and the pages and mails made from templates that name no character
// set. As on the computers such files come from, it is the Windows code page
// of the desktop's language: Windows-1252 for the C locale and the Western
// European languages, 1250 for the Central European ones, 1251 Cyrillic, 1253
// Greek, 1254 Turkish, 1257 Baltic, 932 Japanese, 949 Korean, 936 and 950
// Chinese and so on. Bytes 0 to 127 are ASCII in each of them; a character
// the code page cannot hold is written as "?".
#include <QByteArray>
#include <QByteArrayView>
#include <QLocale>
#include <QString>
#include <QStringView>

#include <optional>

namespace platform {

class CodePage {
public:
    // The Windows code page of the locale's language (and script).
    static CodePage forLocale(const QLocale& locale);
    // The character set of that name ("windows-1251", "iso-8859-15",
    // "Shift_JIS", "utf-8" ...), when Qt's converters know it and it keeps
    // ASCII as ASCII without shifts; empty otherwise.
    static std::optional<CodePage> named(QByteArrayView name);

    // The converters' name ("windows-1252").
    const QByteArray& name() const { return name_; }

    QByteArray encode(QStringView text) const;
    void append(QByteArray& out, QStringView text) const;
    QString decode(QByteArrayView bytes) const;
    // True when every character of text is written as itself.
    bool holds(QStringView text) const;

    friend bool operator==(const CodePage& a, const CodePage& b)
    {
        return a.name_.compare(b.name_, Qt::CaseInsensitive) == 0;
    }

private:
    explicit CodePage(QByteArray name) : name_(std::move(name)) {}
    // Appends text; returns false when a character became "?".
    bool appendChecked(QByteArray& out, QStringView text) const;

    QByteArray name_;
};

// The computer's code page: that of the locale in use. The program never
// changes its locale, so it is chosen once; it is worked out again only when
// the locale changes.
const CodePage& codePage();

// Text in the computer's code page, and back.
QByteArray toCodePage(QStringView text);
QString fromCodePage(QByteArrayView bytes);

}  // namespace platform
