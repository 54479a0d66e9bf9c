/*
 * Builds a month-name table for the language and for C, and compiles three patterns from it.
 * words() then rewrites text in a fixed order: first month names become "<month N>", then C dates
 * built on that marker become ISO dates, and last short numeric dates become ISO dates in the
 * language's day and month order. numbers() adds decimal commas on top of words().
 */
#include "support/LanguageNormaliser.h"

#include <QStringList>
#include <algorithm>

LanguageNormaliser::LanguageNormaliser(const QLocale& language)
{
    // The language's own names first: where a name is one of both, its month
    // in the language wins.
    for (const QLocale& l : {language, QLocale::c()})
        for (int m = 1; m <= 12; ++m)
            for (const QString& name : {l.monthName(m, QLocale::LongFormat), l.monthName(m, QLocale::ShortFormat),
                                        l.standaloneMonthName(m, QLocale::LongFormat),
                                        l.standaloneMonthName(m, QLocale::ShortFormat)})
                if (!name.isEmpty() && !monthOf_.contains(name))
                    monthOf_.insert(name, m);
    QStringList names = monthOf_.keys();
    // The longest first, so that "Sept." is taken whole before "Sep".
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        // Names of equal length are sorted as text, so the alternation is the same on every run
        // whatever order keys() gives.
        return a.size() != b.size() ? a.size() > b.size() : a < b;
    });
    for (QString& n : names)
        n = QRegularExpression::escape(n);
    const auto unicode = QRegularExpression::UseUnicodePropertiesOption;
    // The lookarounds keep a name from matching inside a longer word, so "Mar" in "Market" stays;
    // Unicode properties let \w cover non-Latin letters.
    months_ = QRegularExpression(QStringLiteral("(?<!\\w)(") + names.join(QLatin1Char('|')) + QStringLiteral(")(?!\\w)"),
                                 unicode);
    // This works only after months_: "3 Apr 2035" has become "3 <month 4> 2035", which becomes
    // "2035-04-03".
    cDate_ = QRegularExpression(QStringLiteral("(?<!\\d)(\\d{1,2}) <month (\\d{1,2})> (\\d{4})(?!\\d)"));
    // \2 requires both separators to be the same, so "03.04/2035" is left alone.
    shortDate_ = QRegularExpression(QStringLiteral("(?<!\\d)(\\d{1,2})([./-])(\\d{1,2})\\2(\\d{4})(?!\\d)"));
    const QString shortForm = language.dateFormat(QLocale::ShortFormat);
    // For "dd.MM.yy", d comes before M, so "03.04.2035" gives "2035-04-03"; for "M/d/yy",
    // "03/04/2035" gives "2035-03-04".
    dayFirst_ = shortForm.indexOf(QLatin1Char('d')) < shortForm.indexOf(QLatin1Char('M'));
}

namespace {

QString isoDate(const QString& day, const QString& month, const QString& year)
{
    return year + QLatin1Char('-') + month.rightJustified(2, QLatin1Char('0')) + QLatin1Char('-')
           + day.rightJustified(2, QLatin1Char('0'));
}

// text with every match of re replaced by what make gives for it.
template <class Make>
QString replaced(const QString& text, const QRegularExpression& re, Make make)
{
    auto it = re.globalMatch(text);
    if (!it.hasNext())
        return text;
    QString out;
    qsizetype from = 0;
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(text).mid(from, m.capturedStart() - from);
        out += make(m);
        from = m.capturedEnd();
    }
    out += QStringView(text).mid(from);
    return out;
}

}  // namespace

QString LanguageNormaliser::words(QString text) const
{
    // Months must come first, because cDate_ only matches the marker this step writes.
    text = replaced(text, months_, [this](const QRegularExpressionMatch& m) {
        return QStringLiteral("<month %1>").arg(monthOf_.value(m.captured(1)));
    });
    text = replaced(text, cDate_, [](const QRegularExpressionMatch& m) {
        return isoDate(m.captured(1), m.captured(2), m.captured(3));
    });
    return replaced(text, shortDate_, [this](const QRegularExpressionMatch& m) {
        return dayFirst_ ? isoDate(m.captured(1), m.captured(3), m.captured(4))
                         : isoDate(m.captured(3), m.captured(1), m.captured(4));
    });
}

QString LanguageNormaliser::numbers(const QString& text) const
{
    // Only a comma with a digit on each side changes, so "1,5" becomes "1.5" while "a, b" stays.
    static const QRegularExpression decimalComma(QStringLiteral("(?<=\\d),(?=\\d)"));
    return words(text).replace(decimalComma, QStringLiteral("."));
}
