#include "platform/LanguageForms.h"

#include "platform/CodePage.h"
#include "platform/DatePatterns.h"

#include <QHash>
#include <QList>
#include <QLocale>
#include <QMap>
#include <QSet>
#include <QStringDecoder>
#include <QStringEncoder>

#include <climits>
#include <tuple>
#include <vector>

namespace platform {
namespace {

// Every locale Qt knows but the C locale, in Qt's order.
const QList<QLocale>& everyLocale()
{
    static const QList<QLocale> all = [] {
        QList<QLocale> out;
        for (const QLocale& l : QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory))
            if (l.language() != QLocale::C)
                out << l;
        return out;
    }();
    return all;
}

// The texts as this computer reads them from a file that a computer of the
// code page wrote: one text for each, empty where that code page cannot hold
// it (such a locale writes the C form instead) or where this computer's code
// page cannot read the bytes back.
QStringList readHere(const QByteArray& page, const QStringList& texts)
{
    const QString joined = texts.join(QLatin1Char('\n'));
    QStringEncoder encoder(page.constData(), QStringConverter::Flag::Stateless);
    QStringDecoder decoder(page.constData(), QStringConverter::Flag::Stateless);
    const QByteArray bytes = encoder.encode(joined);
    const QStringList written = QString(decoder.decode(bytes)).split(QLatin1Char('\n'));
    QStringList here = codePage().decode(bytes).split(QLatin1Char('\n'));
    if (written.size() != texts.size() || here.size() != texts.size())
        return QStringList(texts.size(), QString());
    for (qsizetype i = 0; i < texts.size(); ++i)
        if (written[i] != texts[i] || here[i].contains(QChar(QChar::ReplacementCharacter)))
            here[i].clear();
    return here;
}

// The month names of a locale: full and abbreviated, in a date and standing
// alone.
QStringList monthNames(const QLocale& l)
{
    QStringList names;
    for (int m = 1; m <= 12; ++m)
        for (const QLocale::FormatType f : {QLocale::LongFormat, QLocale::ShortFormat})
            names << l.monthName(m, f) << l.standaloneMonthName(m, f);
    return names;
}
constexpr int NamesPerMonth = 4;

QString folded(const QString& name)
{
    return name.trimmed().toCaseFolded();
}

// A language as Qt tells them apart: by language and script.
int languageOf(const QLocale& l)
{
    return int(l.language()) * 1000 + int(l.script());
}

// Name as read here -> month, by the votes of the languages.
QHash<QString, int> makeMonthTable(const QLocale& here)
{
    // Each language's names once (its territories mostly share them), with
    // the code page each came in.
    struct Entry {
        QString name;
        int month;
        int language;
        int order;  // the first locale's place in Qt's list
    };
    QHash<QByteArray, std::vector<Entry>> byPage;
    QHash<int, QSet<QString>> seen;  // language -> name and month
    // How close a language is to the computer's: the names and months it
    // shares with it.
    QSet<QString> hereNames;
    const QStringList ownNames = monthNames(here);
    for (int n = 0; n < ownNames.size(); ++n)
        hereNames.insert(folded(ownNames[n]) + QLatin1Char('\n') + QString::number(n / NamesPerMonth + 1));
    QHash<int, int> closeness;

    const QList<QLocale>& all = everyLocale();
    for (int i = 0; i < all.size(); ++i) {
        const QLocale& l = all[i];
        const int language = languageOf(l);
        const QStringList names = monthNames(l);
        QSet<QString>& languageSeen = seen[language];
        std::vector<Entry>& entries = byPage[CodePage::forLocale(l).name()];
        for (int n = 0; n < names.size(); ++n) {
            const int month = n / NamesPerMonth + 1;
            const QString key = folded(names[n]) + QLatin1Char('\n') + QString::number(month);
            if (names[n].isEmpty() || languageSeen.contains(key))
                continue;
            languageSeen.insert(key);
            entries.push_back({names[n], month, language, i});
            if (hereNames.contains(key))
                ++closeness[language];
        }
    }

    // Where languages give a name different months: the month of the most
    // languages. Among as many, that of a language no other name of which
    // has gone to another month (a file in it reads whole), then of the
    // language closest to the computer's, then of the language Qt lists
    // first.
    struct Vote {
        QList<int> languages;
        int first = INT_MAX;
    };
    QHash<QString, QMap<int, Vote>> votes;
    for (auto it = byPage.cbegin(); it != byPage.cend(); ++it) {
        QStringList names;
        for (const Entry& e : it.value())
            names << e.name;
        const QStringList read = readHere(it.key(), names);
        for (size_t i = 0; i < it.value().size(); ++i) {
            const Entry& e = it.value()[i];
            // As a file's bytes read here, and as the name itself (a file
            // name, which the file system holds in Unicode).
            for (const QString& form : {read[qsizetype(i)], e.name}) {
                const QString key = folded(form);
                if (key.isEmpty())
                    continue;
                Vote& v = votes[key][e.month];
                if (!v.languages.contains(e.language))
                    v.languages << e.language;
                v.first = std::min(v.first, e.order);
            }
        }
    }
    auto most = [](const QMap<int, Vote>& months) {
        qsizetype n = 0;
        for (const Vote& v : months)
            n = std::max(n, v.languages.size());
        return n;
    };
    QHash<int, int> outvoted;  // language -> names gone to another month
    for (const QMap<int, Vote>& months : std::as_const(votes)) {
        if (months.size() < 2)
            continue;
        const qsizetype n = most(months);
        for (const Vote& v : months)
            if (v.languages.size() < n)
                for (const int language : v.languages)
                    ++outvoted[language];
    }
    struct Rank {
        int whole;    // 1 when a language of the month reads whole
        int closest;  // the closest language's names in common
        int first;
        bool operator>(const Rank& o) const
        {
            return std::tie(whole, closest, o.first) > std::tie(o.whole, o.closest, first);
        }
    };
    QHash<QString, int> table;
    table.reserve(votes.size());
    for (auto it = votes.cbegin(); it != votes.cend(); ++it) {
        const qsizetype n = most(it.value());
        int month = 0;
        Rank best{-1, -1, INT_MAX};
        for (auto m = it.value().cbegin(); m != it.value().cend(); ++m) {
            if (m.value().languages.size() < n)
                continue;
            Rank r{0, 0, m.value().first};
            for (const int language : m.value().languages) {
                r.whole = std::max(r.whole, outvoted.value(language) == 0 ? 1 : 0);
                r.closest = std::max(r.closest, closeness.value(language));
            }
            if (r > best) {
                best = r;
                month = m.key();
            }
        }
        table.insert(it.key(), month);
    }
    return table;
}

// A form of the general date-time text, with the code page its locale's
// files are written in.
struct GeneralForm {
    DatePatterns patterns;
    CodePage page;
};

// What a locale's general text is made of, beside its code page: the
// patterns, the morning and afternoon words, the digits and the names the
// patterns use.
QString formKey(const DatePatterns& p, const CodePage& page)
{
    const QLocale& l = p.locale;
    QString key = QString::fromLatin1(page.name()) + QLatin1Char('\n') + p.general + QLatin1Char('\n')
                  + l.amText() + QLatin1Char('\n') + l.pmText() + QLatin1Char('\n') + l.zeroDigit();
    if (p.general.contains(QLatin1String("MMM")))
        key += monthNames(l).join(QLatin1Char('\n'));
    if (p.general.contains(QLatin1String("ddd")))
        for (int d = 1; d <= 7; ++d)
            key += QLatin1Char('\n') + l.dayName(d, QLocale::LongFormat) + QLatin1Char('\n')
                   + l.dayName(d, QLocale::ShortFormat);
    return key;
}

std::vector<GeneralForm> makeGeneralForms(const QLocale& here)
{
    // English's first (the C locale's language, whose American form is the
    // program's own), then the rest; each in Qt's order.
    auto rank = [](const QLocale& l) { return l.language() == QLocale::English ? 0 : 1; };
    std::vector<GeneralForm> forms;
    QSet<QString> seen;
    for (int r = 0; r <= 1; ++r) {
        for (const QLocale& l : everyLocale()) {
            if (rank(l) != r || l == here)
                continue;
            GeneralForm form{datePatterns(l), CodePage::forLocale(l)};
            const QString key = formKey(form.patterns, form.page);
            if (seen.contains(key))
                continue;
            seen.insert(key);
            forms.push_back(std::move(form));
        }
    }
    return forms;
}

// The tables of the locale in use, each made when first asked for.
struct Tables {
    QLocale locale;
    bool haveMonths = false;
    QHash<QString, int> months;
    bool haveForms = false;
    std::vector<GeneralForm> forms;
};

Tables& tables()
{
    thread_local Tables kept;
    if (kept.locale != QLocale()) {
        kept = Tables();
        kept.locale = QLocale();
    }
    return kept;
}

}  // namespace

int otherLanguageMonth(const QString& name)
{
    const QString key = folded(name);
    if (key.isEmpty())
        return 0;
    Tables& t = tables();
    if (!t.haveMonths) {
        t.months = makeMonthTable(t.locale);
        t.haveMonths = true;
    }
    return t.months.value(key);
}

QDateTime readOtherLanguageDate(const QString& text)
{
    Tables& t = tables();
    if (!t.haveForms) {
        t.forms = makeGeneralForms(t.locale);
        t.haveForms = true;
    }
    // The text as each code page's computer wrote it.
    const CodePage& here = codePage();
    const QByteArray bytes = here.encode(text);
    QHash<QByteArray, QString> written;
    for (const GeneralForm& form : t.forms) {
        auto w = written.constFind(form.page.name());
        if (w == written.cend())
            w = written.insert(form.page.name(), form.page == here ? text : form.page.decode(bytes));
        const QDateTime dt = readGeneralExactly(form.patterns, *w);
        if (dt.isValid())
            return dt;
    }
    return {};
}

}  // namespace platform
