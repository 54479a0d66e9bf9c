// Dates and month names that a computer in one language wrote into a file,
// read on a computer in another: the file holds the writer's words in the
// writer's code page, and the reader reads its bytes in its own.
#include "platform/CodePage.h"
#include "platform/DateText.h"
#include "support/LocaleScope.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// A text as a computer of the writer's locale writes it into a file: its
// bytes in that computer's code page.
QByteArray written(const char* writer, const std::function<QString()>& text)
{
    LocaleScope scope(localeNamed(writer));
    return platform::toCodePage(text());
}

struct Written {
    int month;
    QDateTime time;  // a wall-clock time
    QByteArray name, stamp, general;
};

std::vector<Written> writtenIn(const char* writer)
{
    std::vector<Written> out;
    for (int m = 1; m <= 12; ++m) {
        const QDateTime t(QDate(2026, m, 2), QTime(16, 12, 35), Qt::UTC);
        out.push_back({m, t, written(writer, [m] { return platform::fileMonthName(m); }),
                       written(writer, [&t] { return platform::fileStamp(t); }),
                       written(writer, [&t] { return platform::generalDateText(t); })});
    }
    return out;
}

// Every month's name, stamp and date-time text of each language reads back
// on a computer of one code page byte a character (Western, Central
// European, Cyrillic): Russian's, Greek's, Korean's, Japanese's and Chinese's
// too, in C. The one name no reader can tell: Polish "lut" (February) is also
// Luba-Katanga's September, and only a Polish or Czech computer, whose
// language is the closer, reads it as Polish.
TEST(LanguageForms, DatesAndMonthsWrittenInOneLanguageReadInAnother)
{
    const char* const writers[] = {"C",     "en_US", "fr_FR", "de_DE", "pl_PL", "cs_CZ",
                                   "ru_RU", "el_GR", "ko_KR", "ja_JP", "zh_CN"};
    const char* const readers[] = {"C", "en_US", "fr_FR", "de_DE", "pl_PL", "cs_CZ", "ru_RU"};
    for (const char* writer : writers) {
        const std::vector<Written> texts = writtenIn(writer);
        for (const char* reader : readers) {
            SCOPED_TRACE(std::string(writer) + " read in " + reader);
            LocaleScope scope(localeNamed(reader));
            for (const Written& w : texts) {
                const QString name = platform::fromCodePage(w.name);
                const QString stamp = platform::fromCodePage(w.stamp);
                const QString general = platform::fromCodePage(w.general);
                EXPECT_EQ(platform::monthOfName(name), w.month) << name.toStdString();
                EXPECT_EQ(platform::parseGeneralDate(general), w.time) << general.toStdString();
                const bool lut = qstrcmp(writer, "pl_PL") == 0 && w.month == 2 && qstrcmp(reader, "pl_PL") != 0
                                 && qstrcmp(reader, "cs_CZ") != 0;
                if (!lut) {
                    EXPECT_EQ(platform::parseFileStamp(stamp), w.time) << stamp.toStdString();
                }
            }
        }
    }
}

// A name two languages give different months: the computer's language's
// month, else the month most languages give it, else the closer language's.
TEST(LanguageForms, WhereLanguagesDisagreeTheComputersLanguageWins)
{
    const struct {
        const char* reader;
        const char* name;  // UTF-8
        int month;
    } cases[] = {
        {"cs_CZ", "listopad", 11},  // Croatian's October
        {"C", "lis", 11},           // Czech's and Polish's, not Croatian's
        {"fr_FR", "Listopad", 11},
        {"cs_CZ", "lip", 7},        // Polish's July, not Croatian's June
        {"cs_CZ", "lut", 2},        // Polish's February, not Luba-Katanga's September
        {"C", "may", 5},
        {"fr_FR", "Mar", 3},        // English's March, not Albanian's May
        {"C", " OCTOBRE ", 10},
        {"C", "\xC3\xAE\xC3\xAA\xC3\xB2.", 10},  // Russian's "okt.": its Windows-1251 bytes read in Windows-1252
        {"C", "Octember", 0},
        {"C", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.reader) + " " + c.name);
        LocaleScope scope(localeNamed(c.reader));
        EXPECT_EQ(platform::monthOfName(QString::fromUtf8(c.name)), c.month);
    }
    // On a Croatian computer, Croatian's October. The month reader follows
    // Qt's locale alone, and the C library's Croatian is not compiled here.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::Croatian, QLocale::Croatia));
    EXPECT_EQ(platform::monthOfName(QStringLiteral("listopad")), 10);
    EXPECT_EQ(platform::monthOfName(QStringLiteral("lis")), 10);
    QLocale::setDefault(saved);
}

// A date without its time reads as the language wrote it where only that
// language writes it so; where several would, English's reading (the
// program's own) wins over another language's, the computer's own over both.
TEST(LanguageForms, ADateAloneIsReadAsTheLanguageThatWritesItSo)
{
    const auto day = [](int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(0, 0), Qt::UTC); };
    const struct {
        const char* reader;
        const char* text;
        QDateTime read;
    } cases[] = {
        {"fr_FR", "10/2/2026", day(2026, 10, 2)},   // American; French writes "10/02/2026"
        {"fr_FR", "10/02/2026", day(2026, 2, 10)},  // French
        {"de_DE", "10/2/2026", day(2026, 10, 2)},
        {"C", "02.10.2026", day(2026, 10, 2)},      // German, Russian
        {"C", "2026/10/02", day(2026, 10, 2)},      // Japanese
        {"C", "2026. 10. 2.", day(2026, 10, 2)},    // Korean
        {"el_GR", "10/2/2026", day(2026, 2, 10)},   // Greek's own "d/M/yyyy"
        {"C", "31/31/2026", QDateTime()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.reader) + " " + c.text);
        LocaleScope scope(localeNamed(c.reader));
        EXPECT_EQ(platform::parseGeneralDate(QString::fromUtf8(c.text)), c.read);
    }
}

}  // namespace
