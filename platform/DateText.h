#pragma once
#include <QDateTime>
#include <QString>

// Date and time texts in the user's locale.
namespace platform {

// The general date-time text: the locale's short date (four-digit year), a
// blank and the locale's long time; a time of exactly 00:00:00 gives the date
// alone.
QString generalDateText(const QDateTime& dt);

// Reads a text written by generalDateText back as a wall-clock time
// (platform/WallClock.h); invalid when it cannot.
QDateTime parseGeneralDate(const QString& text);

// dt formatted by a Qt pattern with the locale's month and day names.
QString formatDate(const QDateTime& dt, const QString& pattern);

// The locale's full name of month 1..12; empty for anything else.
QString monthName(int month);

}  // namespace platform
