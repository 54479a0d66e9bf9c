#pragma once
// Sets the default locale for the scope.
#include <QLocale>
#include <QString>

// The locale of a name such as "ru_RU", or the C locale for "C".
inline QLocale localeNamed(const char* name)
{
    return qstrcmp(name, "C") == 0 ? QLocale::c() : QLocale(QString::fromLatin1(name));
}

class LocaleScope {
public:
    explicit LocaleScope(const QLocale& l) : saved_(QLocale()) { QLocale::setDefault(l); }
    ~LocaleScope() { QLocale::setDefault(saved_); }

private:
    QLocale saved_;
};
