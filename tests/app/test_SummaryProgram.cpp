// The monthly summaries in the running program: the Reports menu's two
// commands show the report in the viewer (the current month's almanac, an
// archive chosen in the file dialog), the changeover runs the automatic
// report with its page from the template (of the month so far, and of last
// month's archive after the almanac's roll-over), and the Additional Data
// command refreshes the month's figures first.
#include "records/SummaryFixture.h"
#include "support/StationProgramFixture.h"
#include "ui/MainCommands.h"

#include <QFile>

using stationtest::Block;

namespace {

QDateTime t(int y, int mo, int d, int h, int mi, int s)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
}

class SummaryProgram : public StationProgramTest {
protected:
    void SetUp() override
    {
        StationProgramTest::SetUp();
        setMode(true);
    }
    void setMode(bool midnight)
    {
        p->units.tmidnight = midnight ? QStringLiteral("True") : QStringLiteral("False");
        p->units.tnineam = midnight ? QStringLiteral("False") : QStringLiteral("True");
        p->settings.changeover.tmidnight = midnight;
        p->settings.changeover.tnineam = !midnight;
    }
    // A block at station time t (the computer's clock with it).
    void at(const QDateTime& when, Block b = Block())
    {
        clock.time = when;
        feedBlock(b.date(when.date().day(), when.date().month())
                      .time(when.time().hour(), when.time().minute(), when.time().second())
                      .bytes());
    }
    void startAt(const QDateTime& when)
    {
        clock.time = when;
        start(Block().date(when.date().day(), when.date().month())
                  .time(when.time().hour(), when.time().minute(), when.time().second()));
    }
    QString reportTitle() const
    {
        return QString::fromLatin1(read("OTLSummary.txt")).section(QStringLiteral("\r\n"), 0, 0);
    }
    QString report() const { return file("OTLSummary.txt"); }
    // The summary page's template, in Windows-1252 or in UTF-8 ("M\u00E9t\u00E9o").
    void pageTemplate(bool utf8 = false) const
    {
        write("ostrelsummarytemplate.html", (utf8 ? QByteArray("<h1>M\xC3\xA9t\xC3\xA9o</h1>\r\n") : QByteArray())
                                                + "<p>~~SUMMAXTEMP~~</p>\r\n<p>~~SUBRAINTOT~~</p>\r\n<p>~~SUBPERCOVD~~</p>");
    }
};

// "Monthly Summary (current month)": the almanac as it is now, in the viewer.
TEST_F(SummaryProgram, CurrentMonthCommandShowsTheReport)
{
    startAt(t(2026, 3, 23, 12, 0, 0));
    ASSERT_TRUE(mainCommandAvailable(p->commands, QStringLiteral("mnuAutoReport")));
    ASSERT_TRUE(runMainCommand(p->commands, "mnuAutoReport"));
    EXPECT_EQ(raised.last().text, QStringLiteral("No almanac file has been created yet for this month"));
    EXPECT_TRUE(launcher.opened.isEmpty());

    write("osextreme.log", almanacText(QStringLiteral("Midnight"), marchDays()));
    ASSERT_TRUE(runMainCommand(p->commands, "mnuAutoReport"));
    EXPECT_EQ(launcher.opened, QStringList{report()});
    EXPECT_EQ(reportTitle(), QStringLiteral("Ostrel monthly summary for the current month "));
    EXPECT_EQ(read("altemp.csv"), read("osextreme.log"));
    // A menu summary makes no page.
    EXPECT_FALSE(QFile::exists(file("ostrelsummary.html")));
}

// "Monthly Summary (choose file)": the file dialog asks for an almanac in the
// program folder; the chosen archive's report goes to the viewer; a file that
// is not an almanac is refused with a notice.
TEST_F(SummaryProgram, ChooseFileCommandShowsTheChosenArchive)
{
    startAt(t(2026, 4, 14, 12, 0, 0));
    write("alMarch26.csv", almanacText(QStringLiteral("Midnight"), marchDays()));
    fileDialogs.answers = {file("alMarch26.csv")};
    ASSERT_TRUE(runMainCommand(p->commands, "mnuAlMonth"));
    ASSERT_EQ(fileDialogs.requests.size(), 1);
    const platform::OpenFileRequest& r = fileDialogs.requests[0];
    EXPECT_EQ(r.title, "Select almanac file");
    EXPECT_EQ(r.okCaption, "Open");
    EXPECT_EQ(r.fileName, "al*.csv");
    EXPECT_EQ(r.defaultExtension, ".csv");
    EXPECT_EQ(r.filter, "*.csv");
    EXPECT_EQ(r.folder, home->path());
    EXPECT_EQ(launcher.opened, QStringList{report()});
    EXPECT_EQ(reportTitle(), QStringLiteral("Ostrel monthly summary for March 2026"));
    EXPECT_EQ(p->dayRecords.additional.txtMnthTotal.Text, "17.7 mm");
    EXPECT_EQ(p->dayRecords.additional.txtRainDays.Text, "5");

    write("alApril26.csv", "Not an almanac\r\n1,April\r\n");
    fileDialogs.answers = {file("alApril26.csv")};
    runMainCommand(p->commands, "mnuAlMonth");
    EXPECT_EQ(raised.last().title, "Almanac Error");
    EXPECT_EQ(raised.last().text, "The selected file is not a valid almanac file");
    EXPECT_EQ(launcher.opened.size(), 1);
    EXPECT_TRUE(p->menus.mnuAlMonth.Enabled);
}

// A changeover within the month: the almanac gets the day's record and the
// automatic report summarises the month so far, with its page.
TEST_F(SummaryProgram, ChangeoverRunsTheAutomaticReportOfTheMonth)
{
    pageTemplate();
    write("osextreme.log", almanacText(QStringLiteral("Midnight"), marchDays().mid(0, 3)));
    startAt(t(2026, 3, 4, 22, 0, 0));
    at(t(2026, 3, 4, 22, 0, 10), Block().outTemp(17.5).rainCounter(1234));
    at(t(2026, 3, 4, 23, 59, 55), Block().outTemp(16.0).rainCounter(1238));
    ASSERT_EQ(logLines().filter(" Changeover process completed successfully").size(), 1);

    EXPECT_EQ(reportTitle(), QStringLiteral("Ostrel monthly summary for the current month "));
    EXPECT_TRUE(QString::fromLatin1(read("OTLSummary.txt")).contains("There are 4 entries"));
    EXPECT_EQ(read("ostrelsummary.html"),
              QByteArray("<p>Maximum temperature: +17.5 \xB0" "C at 22:00:00 on 04 March</p>\r\n"
                         "<p>Total rainfall for March: 7.7 mm</p>\r\n<p>1 March to  4 March</p>"));
    EXPECT_FALSE(QFile::exists(file("TempSummary.html")));
    EXPECT_EQ(p->dayRecords.additional.txtRainDays.Text, "3");
    EXPECT_TRUE(launcher.opened.isEmpty());
    EXPECT_TRUE(p->menus.mnuAlMonth.Enabled);
}

// The month's last changeover: the almanac is archived, and the automatic
// report falls back to that archive, then clears the month's figures.
TEST_F(SummaryProgram, AfterTheAlmanacsRollOverLastMonthsArchiveIsSummarised)
{
    pageTemplate(true);
    write("osextreme.log", almanacText(QStringLiteral("Midnight"), marchDays()));
    startAt(t(2026, 3, 31, 22, 0, 0));
    at(t(2026, 3, 31, 22, 0, 10), Block().outTemp(9.0).rainCounter(1234));
    at(t(2026, 3, 31, 23, 59, 55), Block().outTemp(8.0).rainCounter(1234));
    ASSERT_FALSE(QFile::exists(file("osextreme.log")));
    ASSERT_TRUE(QFile::exists(file("alMarch26.csv")));

    EXPECT_EQ(reportTitle(), QStringLiteral("Ostrel monthly summary for March 2026"));
    EXPECT_TRUE(QString::fromLatin1(read("OTLSummary.txt")).contains("There are 7 entries"));
    EXPECT_TRUE(read("ostrelsummary.html").contains("Total rainfall for March: 17.7 mm"));
    // A page in UTF-8, its values too.
    EXPECT_TRUE(read("ostrelsummary.html").startsWith("<h1>M\xC3\xA9t\xC3\xA9o</h1>\r\n<p>Maximum temperature: "));
    EXPECT_TRUE(read("ostrelsummary.html").contains(" \xC2\xB0" "C at ")) << read("ostrelsummary.html").toStdString();
    EXPECT_EQ(p->dayRecords.additional.txtMnthTotal.Text, "0");
    EXPECT_EQ(p->dayRecords.additional.txtRainDays.Text, "0");
}

// The Additional Data command refreshes the month's figures before its
// window shows.
TEST_F(SummaryProgram, AdditionalDataRefreshesTheMonthsFigures)
{
    write("osextreme.log", almanacText(QStringLiteral("Midnight"), marchDays()));
    startAt(t(2026, 3, 23, 12, 0, 0));
    p->windows().hide(Form::OstrelAdditional);
    ASSERT_TRUE(runMainCommand(p->commands, "mnuAdditional"));
    ASSERT_TRUE(p->windows().isVisible(Form::OstrelAdditional));
    EXPECT_EQ(p->dayRecords.additional.txtRainDays.Text, "5");
    p->windows().hide(Form::OstrelAdditional);
    EXPECT_EQ(reportTitle(), QStringLiteral("Ostrel monthly summary for the current month "));
}

}  // namespace
