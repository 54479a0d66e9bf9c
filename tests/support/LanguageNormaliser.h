#pragma once
// What the program wrote in a language, made comparable with what it wrote
// in C, where the words and separators the program gives the user's language
// may differ and nothing else may:
// - month names (every form of the language's and of C's: long, short,
//   standalone) become "<month N>";
// - a date in the language's short form ("03.04.2035", "03/04/2035") and one
//   in C's ("3 Apr 2035") become "2035-04-03";
// - in a text that takes the language's decimal separator (a display text, a
//   page, the day files), a "," between two digits becomes ".".
// The same normaliser is applied to both sides of a comparison.
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QString>

class LanguageNormaliser {
public:
    explicit LanguageNormaliser(const QLocale& language);

    // Months and dates.
    QString words(QString text) const;
    // Months, dates and decimal commas.
    QString numbers(const QString& text) const;
    // The month of a name of either language, 0 for none.
    int month(const QString& name) const { return monthOf_.value(name); }

private:
    QHash<QString, int> monthOf_;
    QRegularExpression months_;
    QRegularExpression cDate_;
    QRegularExpression shortDate_;
    bool dayFirst_ = true;
};
