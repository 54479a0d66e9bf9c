// The summary page's tags and the page made from its template.
#include "records/SummaryFixture.h"

#include "records/SummaryTags.h"

#include <QFile>

using summary::SummaryResult;

namespace {

// Each test starts from a March almanac with a Midnight changeover, already analysed. The rain
// values set here feed the days-since-rain and last-rain tags, which do not come from the almanac.
class SummaryTags : public SummaryTest {
protected:
    void SetUp() override
    {
        SummaryTest::SetUp();
        rain.DaySinceRain = 3;
        rain.LastRain = 1.1f;
        write(QStringLiteral("alMarch25.csv"), almanacText(QStringLiteral("Midnight"), marchDays()));
        // A failed analysis stops the test here, so no tag test runs against an empty summary.
        ASSERT_EQ(analyse(QStringLiteral("alMarch25.csv")), SummaryResult::Done);
    }
    // Resolves one tag against the summary s, the rain values and the units. The tests expect an
    // empty QString for any tag it does not know.
    QString tag(const char* t) { return summary::Sumresolvtag(s, rain, units, QString::fromLatin1(t)); }
};

TEST_F(SummaryTags, EveryTagAndItsText)
{
    // Space, degree sign and C, joined onto every temperature row below.
    const QString C = QStringLiteral(" \u00B0C");
    const struct {
        const char* tag;
        QString text;
    } table[] = {
        {"~~SUMMAXTEMP~~", "Maximum temperature: +15.1" + C + " at 10:00:00 on 03 March"},
        {"~~SUMMINTEMP~~", "Minimum temperature: -3.5" + C + " at 05:00:00 on 03 March"},
        {"~~SUMMAXHUMI~~", "Maximum humidity: 97 % at 03:00:00 on 11 March"},
        {"~~SUMMINHUMI~~", "Minimum humidity: 35 % at 13:00:00 on 03 March"},
        {"~~SUMMAXDEWP~~", "Maximum dew point: +7" + C + " at 12:00:00 on 02 March"},
        {"~~SUMMINDEWP~~", "Minimum dew point: -6" + C + " at 04:00:00 on 03 March"},
        {"~~SUMMINCHIL~~", "Minimum wind chill: -9.5" + C + " at 05:30:00 on 03 March"},
        {"~~SUMMAXHIND~~", "There are no valid heat index entries in the almanac"},
        {"~~SUMMAXBARO~~", "Maximum barometric pressure: 1025 hPa at 09:00:00 on 02 March"},
        {"~~SUMMINBARO~~", "Minimum barometric pressure: 1001.2 hPa at 20:00:00 on 11 March"},
        {"~~SUMMAXWIND~~", "Maximum wind gust: 52 km/h from 300\u00B0 at 10:01:00 on 03 March"},
        {"~~SUMAXINTMP~~", "Maximum indoor temperature: +22" + C + " at 18:30:00 on 23 March"},
        {"~~SUMININTMP~~", "Minimum indoor temperature: +16.5" + C + " at 05:00:00 on 03 March"},
        {"~~SUMAVGTEMP~~", "Average temperature: +6" + C},
        {"~~SUMAVMXTMP~~", "Average maximum temperature: +12.8" + C},
        {"~~SUMAVMNTMP~~", "Average minimum temperature: -0.8" + C},
        {"~~SUMAVGHUMI~~", "Average humidity: 66 %"},
        {"~~SUMAVMXHUM~~", "Average maximum humidity: 91 %"},
        {"~~SUMAVMNHUM~~", "Average minimum humidity: 41 %"},
        {"~~SUMAVDEWPT~~", "Average dew point: +1.2" + C},
        {"~~SUMAVMAXDP~~", "Average maximum dew point: +5.7" + C},
        {"~~SUMAVMINDP~~", "Average minimum dew point: -3.2" + C},
        {"~~SUBAVMINWC~~", "Average minimum wind chill: -5.5" + C},
        {"~~SUBAVMAXHI~~", "There are no valid heat index entries in the almanac"},
        {"~~SUBAVGBARO~~", "Average barometric pressure: 1013.64 hPa"},
        {"~~SUBAVMXBAR~~", "Average maximum barometric pressure: 1018.8 hPa"},
        {"~~SUBAVMNBAR~~", "Average minimum barometric pressure: 1008.48 hPa"},
        {"~~SUBAVINTMP~~", "Average indoor temperature: +19.3" + C},
        {"~~SUBAVMXITP~~", "Average maximum indoor temperature: +21.4" + C},
        {"~~SUBAVMNITP~~", "Average minimum indoor temperature: +17.2" + C},
        {"~~SUBDAYWTRN~~", "1st March - (3.2 mm)<br>2nd March - (0.5 mm)<br>11th March - (12.7 mm)<br>"
                           "22nd March - (1.1 mm)<br>23rd March - (0.2 mm)<br>"},
        {"~~SUBRAINDYS~~", "5"},
        {"~~SUBMXRNRAT~~", "Maximum peak rainfall rate: 4.8 mm/hour at 21:00:00 on 11 March"},
        {"~~SUBRAINTOT~~", "Total rainfall for March: 17.7 mm"},
        {"~~SUBDAYSNRN~~", "3"},
        {"~~SUBLSTRAIN~~", "1.1 mm"},
        {"~~SUBMXAVWND~~", "Average of daily peak wind gusts: 36.5 km/h"},
        {"~~SUBMXAWDIR~~", "Average of daily peak wind gust direction: 237\u00B0"},
        {"~~SUBCHGTIME~~", "Midnight"},
        {"~~SUBPERCOVD~~", "1 March to  23 March"},
    };
    // Counting the rows guards against one being dropped by mistake; the table holds 40 tags.
    EXPECT_EQ(std::size(table), 40u);
    // Streaming row.tag makes a failure name the tag whose text differs.
    for (const auto& row : table)
        EXPECT_EQ(tag(row.tag), row.text) << row.tag;
    // The credit tag is checked loosely: it must contain "Ostrel", end in "<BR>" and hold no
    // newline.
    const QString credit = tag("~~OSTRELMSG!~~");
    EXPECT_TRUE(credit.contains(QLatin1String("Ostrel")) && credit.endsWith(QLatin1String("<BR>"))) << qPrintable(credit);
    EXPECT_FALSE(credit.contains(QLatin1Char('\n')));

    // Matching is exact and case-sensitive. Lower case, a space in place of the last tilde, an
    // unknown name, an empty string and a third trailing tilde all resolve to empty.
    for (const char* other : {"~~summaxtemp~~", "~~SUMMAXTEMP~ ", "~~NOSUCHTAG~~", "", "~~SUMMAXTEMP~~~"})
        EXPECT_EQ(tag(other), QString()) << other;
}

// The changeover word comes from the analysed almanac, with "9.00am" shown as "9:00am". With a
// changeover other than Midnight, the covered period starts on 28 February instead of 1 March.
TEST_F(SummaryTags, ChangeoverWordFollowsTheSummarisedAlmanac)
{
    EXPECT_EQ(tag("~~SUBCHGTIME~~"), QStringLiteral("Midnight"));
    for (const auto& [word, text] : {std::pair{"9.00am", "9:00am"}, std::pair{"10.00am", "10:00am"}}) {
        // The same file name is rewritten and analysed again on each pass, replacing the summary
        // that SetUp built.
        write(QStringLiteral("alMarch25.csv"), almanacText(QString::fromLatin1(word), marchDays()));
        ASSERT_EQ(analyse(QStringLiteral("alMarch25.csv")), SummaryResult::Done);
        EXPECT_EQ(tag("~~SUBCHGTIME~~"), QString::fromLatin1(text));
        EXPECT_EQ(tag("~~SUBPERCOVD~~"), QStringLiteral("28 February to  23 March"));
    }
}

// With every day's rain set to "0", the rain-day count is "0" and the list of rainy days is empty,
// not a header.
TEST_F(SummaryTags, MonthWithoutRain)
{
    QList<Day> days = marchDays();
    for (Day& d : days)
        d.rain = QStringLiteral("0");
    write(QStringLiteral("alMarch25.csv"), almanacText(QStringLiteral("Midnight"), days));
    ASSERT_EQ(analyse(QStringLiteral("alMarch25.csv")), SummaryResult::Done);
    EXPECT_EQ(tag("~~SUBRAINDYS~~"), QStringLiteral("0"));
    EXPECT_EQ(tag("~~SUBDAYWTRN~~"), QString());
}

using SummaryPage = SummaryTest;

// A known tag is replaced in place, and a tag it does not know becomes empty. A line with a lone
// "~" before its tag is copied unchanged, and CRLF endings are kept. The degree sign is written as
// the single byte 0xB0. Any TempSummary.html is gone afterwards.
TEST_F(SummaryPage, TemplateGivesThePage)
{
    write(QStringLiteral("alMarch25.csv"), almanacText(QStringLiteral("Midnight"), marchDays()));
    write(QStringLiteral("ostrelsummarytemplate.html"),
          "<p>~~SUMMAXTEMP~~</p>\r\n<p>~~summaxtemp~~</p>\r\n~~SUBRAINDYS~~\r\n<p>a ~ b ~~SUBRAINDYS~~ c</p>");
    write(QStringLiteral("TempSummary.html"), "left over");
    ASSERT_EQ(analyse(QStringLiteral("alMarch25.csv"), false), SummaryResult::Done);
    EXPECT_EQ(read(QStringLiteral("ostrelsummary.html")),
              QByteArray("<p>Maximum temperature: +15.1 \xB0" "C at 10:00:00 on 03 March</p>\r\n<p></p>\r\n"
                         "5\r\n<p>a ~ b ~~SUBRAINDYS~~ c</p>"));
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("TempSummary.html"))));
    EXPECT_TRUE(host.notices.isEmpty());
}

// Analysing with true leaves an existing page untouched. With false and no template present, the
// old page is deleted.
TEST_F(SummaryPage, NoTemplateNoPageAndMenuSummariesLeaveThePage)
{
    write(QStringLiteral("alMarch25.csv"), almanacText(QStringLiteral("Midnight"), marchDays()));
    write(QStringLiteral("ostrelsummary.html"), "last month's page");
    ASSERT_EQ(analyse(QStringLiteral("alMarch25.csv"), true), SummaryResult::Done);
    EXPECT_EQ(read(QStringLiteral("ostrelsummary.html")), QByteArray("last month's page"));

    ASSERT_EQ(analyse(QStringLiteral("alMarch25.csv"), false), SummaryResult::Done);
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("ostrelsummary.html"))));
    EXPECT_TRUE(host.notices.isEmpty());
}

// An almanac with no days makes the analysis fail, and last month's page is kept even though a
// template exists.
TEST_F(SummaryPage, NoPageFromAFailedSummary)
{
    write(QStringLiteral("alMarch25.csv"), almanacText(QStringLiteral("Midnight"), {}));
    write(QStringLiteral("ostrelsummarytemplate.html"), "~~SUMMAXTEMP~~");
    write(QStringLiteral("ostrelsummary.html"), "last month's page");
    EXPECT_EQ(analyse(QStringLiteral("alMarch25.csv"), false), SummaryResult::Failed);
    EXPECT_EQ(read(QStringLiteral("ostrelsummary.html")), QByteArray("last month's page"));
}

}  // namespace
