// The desktop's language changes between two runs of the program on one
// folder: the files the first run wrote in its language (the almanac, today's
// and yesterday's files, the graph history, the rain reference) are read by
// the second in its own. Nothing is set aside, a day closed late that the
// almanac holds already is not written twice, and the month's summary covers
// the records of both languages.
#include "graphs/Graphs.h"
#include "platform/CodePage.h"
#include "platform/DateText.h"
#include "support/LocaleScope.h"
#include "support/ProgramFixture.h"
#include "support/RaisedNotices.h"
#include "support/SummaryText.h"

#include <QFile>

using stationtest::Block;

namespace {

struct Change {
    const char* writer;
    const char* reader;
};

std::string changeName(const ::testing::TestParamInfo<Change>& info)
{
    QString name = QString::fromLatin1(info.param.writer) + QStringLiteral("To") + QString::fromLatin1(info.param.reader);
    return name.remove(QLatin1Char('_')).toStdString();
}

QDateTime t(int d, int h, int mi, int s)
{
    return QDateTime(QDate(2026, 10, d), QTime(h, mi, s));
}

class ChangedLanguage : public ProgramTest, public ::testing::WithParamInterface<Change> {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        writeIni("[Main]\nHasRun=True\ntmidnight=True\ntnineam=False\n");
        write("ostrelsummarytemplate.html", "<p>~~SUBRAINTOT~~</p>");
    }
    // A block every 10 s for the given minutes.
    void run(const QDateTime& from, int minutes, int rainCounter)
    {
        for (int i = 0; i < minutes * 6; ++i)
            receiveAt(from.addSecs(10 * i), Block().rainCounter(rainCounter));
    }
    // The program ends as the desktop closes it.
    void end()
    {
        p->desktop.calls.Form_Unload();
        p.reset();
    }
    QString text(const QString& name) const { return platform::fromCodePage(read(name)); }
    QStringList almanacRecords() const { return almanacRecordsIn(text(QStringLiteral("osextreme.log"))); }
};

TEST_P(ChangedLanguage, TheFilesOfOneLanguageAreReadInAnother)
{
    QByteArray heldDay, heldYesterday;
    QString writerOctober;
    {
        LocaleScope writer(localeNamed(GetParam().writer));
        writerOctober = platform::fileMonthName(10);
        load();
        // The 1st and the 2nd closed at midnight, with rain.
        run(t(1, 23, 55, 0), 6, 1234);
        run(t(2, 12, 0, 0), 2, 1240);
        // The day files as a run killed right after the 2nd's record went
        // into the almanac leaves them.
        heldDay = read("ostreTDay.log");
        heldYesterday = read("ostreYDay.log");
        run(t(2, 23, 58, 0), 3, 1241);
        ASSERT_EQ(logLines().filter(" Changeover process completed successfully").size(), 2);
        end();
        ASSERT_EQ(almanacRecords().size(), 2);
        ASSERT_TRUE(almanacRecords()[1].startsWith(QStringLiteral("2,") + writerOctober + QLatin1Char(',')));
    }
    ASSERT_TRUE(QFile::exists(file("grafdata.dat")) && QFile::exists(file("rnslm.dat")));
    const qsizetype linesBefore = logLines().size();

    LocaleScope reader(localeNamed(GetParam().reader));
    const QString october = platform::fileMonthName(10);
    // The day of the 2nd, held over a stop, is closed late at the start.
    write("ostreTDay.log", heldDay);
    write("ostreYDay.log", heldYesterday);
    startLoaded();
    run(t(3, 12, 0, 0), 2, 1241);
    EXPECT_EQ(almanacRecords().size(), 2);
    const QStringList started = logLines().mid(linesBefore);
    EXPECT_EQ(started.filter(QStringLiteral(" The day of 2 ") + october
                             + QStringLiteral(" is the almanac's last record already (osextreme.log): "
                                              "it is not added again"))
                  .size(),
              1)
        << started.join('\n').toStdString();
    // Nothing of the first run's is set aside or left unread.
    EXPECT_TRUE(started.filter(QStringLiteral("was not used")).isEmpty()) << started.join('\n').toStdString();
    EXPECT_TRUE(started.filter(QStringLiteral("grafdata.dat ignored")).isEmpty()) << started.join('\n').toStdString();
    for (const char* bad : {"ostreTDay.bad", "ostreYDay.bad", "grafdata.bad"})
        EXPECT_FALSE(QFile::exists(file(bad))) << bad;
    // The graph history came back: the minutes before the stop, the gap
    // filled, the new ones.
    EXPECT_GT(p->graphing.graph.numsamples, 12 * 60);

    // The 3rd closes in the new language: the summary covers all three.
    run(t(3, 23, 59, 40), 1, 1243);
    const QStringList records = almanacRecords();
    ASSERT_EQ(records.size(), 3);
    EXPECT_TRUE(records[2].startsWith(QStringLiteral("3,") + october + QLatin1Char(','))) << records[2].toStdString();
    EXPECT_TRUE(wholeSummary(text(QStringLiteral("OTLSummary.txt")), 3, 1, 3, october, QStringLiteral("9 mm")));
    EXPECT_EQ(text(QStringLiteral("ostrelsummary.html")),
              QStringLiteral("<p>Total rainfall for ") + october + QStringLiteral(": 9 mm</p>"));
    EXPECT_EQ(p->dayRecords.additional.txtMnthTotal.Text, QStringLiteral("9 mm"));
    for (const BalloonNotice& b : raised)
        EXPECT_NE(b.title, QStringLiteral("Ostrel Error")) << b.text.toStdString();
    const QStringList all = logLines().mid(linesBefore);
    EXPECT_TRUE(all.filter(QStringLiteral("Monthly summary not made")).isEmpty()) << all.join('\n').toStdString();
    EXPECT_TRUE(all.filter(QStringLiteral("rnslm.dat was not used")).isEmpty()) << all.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Languages, ChangedLanguage,
                         ::testing::Values(Change{"en_US", "fr_FR"}, Change{"en_US", "de_DE"}, Change{"ru_RU", "C"},
                                           Change{"ko_KR", "C"}, Change{"pl_PL", "cs_CZ"}, Change{"ja_JP", "en_US"},
                                           Change{"el_GR", "ru_RU"}),
                         changeName);

}  // namespace
