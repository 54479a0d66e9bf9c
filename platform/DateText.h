#pragma once
#include <QDateTime>
#include <QString>

// Date and time texts in the user's locale.
//
// The texts the program writes into its own files (generalDateText,
// fileStamp, fileMonthName) are read back by the functions beside them in
// the same locale: where the computer's code page (platform/CodePage.h)
// cannot hold the locale's words, or the locale's text would not read back,
// they are written in the C locale's form instead, which the readers beside
// them take too.
namespace platform {

// The general date-time text: the locale's short date (four-digit year), a
// blank and the locale's long time; a time of exactly 00:00:00 gives the date
// alone.
QString generalDateText(const QDateTime& dt);

// Reads a text written by generalDateText back as a wall-clock time
// (platform/WallClock.h); invalid when it cannot.
QDateTime parseGeneralDate(const QString& text);

// The general date-time text in the C locale's form ("17 Dec 2026 16:12:35"),
// which parseGeneralDate reads in every locale: for a field too narrow for
// the locale's.
QString cGeneralDateText(const QDateTime& dt);

// The stamp "DD MMM YYYY HH:MM:SS" with the locale's month abbreviation.
QString fileStamp(const QDateTime& dt);
// Reads a stamp written by fileStamp back as a wall-clock time; invalid when
// it cannot.
QDateTime parseFileStamp(const QString& text);

// dt formatted by a Qt pattern with the locale's month and day names.
QString formatDate(const QDateTime& dt, const QString& pattern);

// The locale's full name of month 1..12; empty for anything else.
QString monthName(int month);

// The full name of month 1..12 as the program's files hold it.
QString fileMonthName(int month);
// The month 1..12 whose full or abbreviated name the text is (blanks around
// it and letter case ignored): the locale's, or the C locale's where
// fileMonthName writes those; 0 when none.
int monthOfName(const QString& name);

}  // namespace platform
