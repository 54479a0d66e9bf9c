#pragma once
#include <QDateTime>
#include <QString>

// Date and time texts in the user's locale.
//
// The texts the program writes into its own files (generalDateText,
// fileStamp, fileMonthName) are read back by the functions beside them: where
// the computer's code page (platform/CodePage.h) cannot hold the locale's
// words, or the locale's text would not read back, they are written in the C
// locale's form instead. The readers take the locale's form, the C locale's
// and those of every other language Qt knows (platform/LanguageForms.h), so
// a file written before a change of the desktop's language, or on another
// computer, reads back too.
namespace platform {

// The general date-time text: the locale's short date (four-digit year), a
// blank and the locale's long time; a time of exactly 00:00:00 gives the date
// alone.
QString generalDateText(const QDateTime& dt);

// Reads a text written by generalDateText, in any language, back as a
// wall-clock time (platform/WallClock.h): as the locale writes it, the C
// locale, another language (platform::readOtherLanguageDate), then as the
// locale's or the C locale's patterns read it; invalid when it cannot.
QDateTime parseGeneralDate(const QString& text);

// The general date-time text in the C locale's form ("17 Dec 2026 16:12:35"),
// which parseGeneralDate reads in every locale: for a field too narrow for
// the locale's.
QString cGeneralDateText(const QDateTime& dt);

// The stamp "DD MMM YYYY HH:MM:SS" with the locale's month abbreviation.
QString fileStamp(const QDateTime& dt);
// Reads a stamp written by fileStamp, in any language ("02 okt. 2026
// 16:12:35" too), back as a wall-clock time; invalid when it cannot.
QDateTime parseFileStamp(const QString& text);

// dt formatted by a Qt pattern with the locale's month and day names.
QString formatDate(const QDateTime& dt, const QString& pattern);

// The locale's full name of month 1..12; empty for anything else.
QString monthName(int month);

// The full name of month 1..12 as the program's files hold it.
QString fileMonthName(int month);
// The month 1..12 whose full or abbreviated name the text is (blanks around
// it and letter case ignored): the locale's, the C locale's, or another
// language's (platform::otherLanguageMonth), in that order; 0 when none.
int monthOfName(const QString& name);

}  // namespace platform
