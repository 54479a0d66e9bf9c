#pragma once
// The month names and general date-time forms of every language Qt knows, as
// this computer reads them from the files of computers in those languages.
// Such a file holds its language's words in that language's code page
// (platform/CodePage.h), so on a computer of Windows-1252 a Russian file's
// "\u043E\u043A\u0442." reads as the Windows-1252 letters of its bytes
// ("\u00EE\u00EA\u00F2."), and is looked up as such.
//
// The tables are made when first needed (a file in the computer's own
// language or the C locale's form never needs them), for the locale in use,
// and made again only when it changes. The readers of platform/DateText.h try
// the computer's own language and the C locale's forms first: where a name
// is a month in one of those, they win.
#include <QDateTime>
#include <QString>

namespace platform {

// The month 1..12 whose full or abbreviated name, in any language, the text
// is (blanks around it and letter case ignored), as a file's bytes read here
// or as itself (in a file name); 0 when none. Where languages
// give one name different months, the month most of them give it wins; among
// as many, that of the language closest to the computer's (the most names
// of the same months in common with it: Polish's "lip", July, on a Czech
// computer, not Croatian's June), then of the language Qt lists first. A name
// whose bytes the computer's code page cannot read is none.
int otherLanguageMonth(const QString& name);

// Reads a general date-time text (platform::generalDateText) as a wall-clock
// time, where it is exactly what a locale other than the computer's writes:
// those of English (the C locale's language) first, then the rest in Qt's
// order, so a date alone such as "10/2/2026" is the 2 October an American
// computer wrote. Invalid when none writes it.
QDateTime readOtherLanguageDate(const QString& text);

}  // namespace platform
