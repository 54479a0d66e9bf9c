#pragma once
// The desktop's language for the scope, as a program started with
// LC_ALL=<name>.UTF-8 has it: Qt's default locale and the C library's (the
// application object adopts the environment's, so strtod, printf's %f and
// the C++ streams' C functions read and write its decimal comma). The
// languages the tests name are compiled by scripts/deps.sh; one that is
// missing fails the test that asks for it.
#include <QLocale>
#include <QString>
#include <clocale>
#include <gtest/gtest.h>
#include <string>

// The locale of a name such as "ru_RU", or the C locale for "C".
inline QLocale localeNamed(const char* name)
{
    return qstrcmp(name, "C") == 0 ? QLocale::c() : QLocale(QString::fromLatin1(name));
}

// The C library's name of a language of Qt's: "de_DE.UTF-8", or "C".
inline std::string cLibraryLocaleName(const QLocale& l)
{
    return l.language() == QLocale::C ? std::string("C") : l.name().toStdString() + ".UTF-8";
}

class LocaleScope {
public:
    explicit LocaleScope(const QLocale& l) : saved_(QLocale())
    {
        if (const char* c = std::setlocale(LC_ALL, nullptr))
            savedC_ = c;
        const std::string name = cLibraryLocaleName(l);
        if (!std::setlocale(LC_ALL, name.c_str()))
            ADD_FAILURE() << "the locale " << name << " is not compiled on this machine (scripts/deps.sh compiles it)";
        QLocale::setDefault(l);
    }
    ~LocaleScope() { leave(); }
    // Back to the language before the scope, before its end.
    void leave()
    {
        if (left_)
            return;
        left_ = true;
        QLocale::setDefault(saved_);
        std::setlocale(LC_ALL, savedC_.c_str());
    }
    LocaleScope(const LocaleScope&) = delete;
    LocaleScope& operator=(const LocaleScope&) = delete;

private:
    QLocale saved_;
    std::string savedC_ = "C";
    bool left_ = false;
};
