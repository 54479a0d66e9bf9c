#pragma once
// The general date-time text of one locale: its short date (four-digit
// year), a blank and its long time without a zone name; at 00:00:00 the date
// alone. The writer and the readers of platform/DateText.h and the forms of
// every language (platform/LanguageForms.h) share it.
#include <QDateTime>
#include <QLocale>
#include <QString>

namespace platform {

struct DatePatterns {
    QLocale locale;
    QString shortDate;  // four-digit year
    QString longTime;   // without a time-zone name
    QString general;    // both, with a blank between
};

DatePatterns datePatterns(const QLocale& locale);

// The general date-time text of dt by the patterns.
QString generalText(const DatePatterns& p, const QDateTime& dt);

// Reads a text by the patterns (date and time, or the date alone) as a
// wall-clock time; invalid when it does not follow them.
QDateTime readGeneral(const DatePatterns& p, const QString& text);

// As readGeneral, but only a text the patterns write exactly so: Qt also
// reads "10/2/2026" by "dd/MM/yyyy", which would write "10/02/2026".
QDateTime readGeneralExactly(const DatePatterns& p, const QString& text);

}  // namespace platform
