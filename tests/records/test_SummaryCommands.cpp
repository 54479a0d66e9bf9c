// The two Monthly Summary commands and the automatic report.
#include "records/SummaryFixture.h"

#include "records/SummaryCommands.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace summary;

namespace {

class SummaryCommands : public SummaryTest {
protected:
    // Builds the reference almanac: the Midnight-mode header followed by the six records of
    // marchDays(). The tests write it as osextreme.log or as an archive, and compare copies
    // against it byte for byte.
    QByteArray almanac() { return almanacText(QStringLiteral("Midnight"), marchDays()); }
    // Full path of the text report, built by file(). The tests compare the paths handed to the
    // launcher with it and check whether the file exists.
    QString report() { return file(QStringLiteral("OTLSummary.txt")); }
    // Runs the current-month command, which summarises osextreme.log. With an empty SummaryViewer
    // the report goes to the desktop's opener and is recorded in launcher.opened. With a program
    // named, the launcher starts that program and records it in launcher.started.
    void currentMonth(const SummaryViewer& v = {}) { mnuAutoReport_Click(s, context(), host, v); }
    // Runs the command that summarises a file picked in a dialog. The stub host returns
    // host.chosenFile and counts each dialog it shows in host.dialogs.
    void chooseFile(const SummaryViewer& v = {}) { mnuAlMonth_Click(s, context(), host, v); }
    // Runs the changeover's automatic report with the station reading fixed at 00:00:05 on 1 April
    // 2026. The name function defaults to lastMonthArchiveName; a test can pass another to see
    // which paths are followed.
    void autoReport(bool additionalOpen = false, const ArchiveNameFn& name = lastMonthArchiveName)
    {
        AutoGenreport(s, context(), host, additionalOpen, QDateTime(QDate(2026, 4, 1), QTime(0, 0, 5)), name);
    }
    // Every refusal checked here gives exactly one notice titled "Almanac Error" with the expected
    // text and auto-close time in milliseconds, and calls for focus once. If more notices arrive,
    // the assertion prints the first one's text.
    void expectNotice(const QString& text, int closeMs)
    {
        ASSERT_EQ(host.notices.size(), 1) << qPrintable(host.notices.value(0).text);
        EXPECT_EQ(host.notices[0].title, QStringLiteral("Almanac Error"));
        EXPECT_EQ(host.notices[0].text, text);
        EXPECT_EQ(host.notices[0].closeMs, closeMs);
        EXPECT_EQ(host.focusCalls, 1);
    }
    // The report is read as Latin-1 and cut at the first CR LF, since every report line ends with
    // CR LF.
    QString firstReportLine() { return QString::fromLatin1(read(QStringLiteral("OTLSummary.txt"))).section(QStringLiteral("\r\n"), 0, 0); }
};

// The current month is osextreme.log as it is now, never an earlier copy.
TEST_F(SummaryCommands, CurrentMonthSummarisesTheAlmanacThroughAFreshCopy)
{
    // A one-day altemp.csv is left over beforehand. Afterwards the copy must equal the whole
    // almanac, so it was rewritten from osextreme.log rather than reused. That is why the count is
    // 6 entries and not 1.
    write(QStringLiteral("altemp.csv"), almanacText(QStringLiteral("Midnight"), {marchDays()[0]}));
    write(QStringLiteral("osextreme.log"), almanac());
    currentMonth();
    EXPECT_EQ(read(QStringLiteral("altemp.csv")), almanac());
    EXPECT_EQ(s.ValidEntries, 6);
    // A summary of the altemp.csv copy carries no month and year in its title, only "the current
    // month" followed by a trailing space.
    EXPECT_EQ(firstReportLine(), QStringLiteral("Ostrel monthly summary for the current month "));
    EXPECT_EQ(launcher.opened, QStringList{report()});
    EXPECT_TRUE(host.notices.isEmpty());
    EXPECT_EQ(host.focusCalls, 0);
    // A summary that succeeds plays the click sound once and never beeps.
    EXPECT_EQ(sound.played, QStringList{file(QStringLiteral("click.WAV"))});
    EXPECT_EQ(sound.beeps, 0);
}

TEST_F(SummaryCommands, CurrentMonthWithoutAnAlmanac)
{
    // A copy from an earlier month must not stand in for the missing almanac. The earlier report
    // must also stay untouched.
    write(QStringLiteral("altemp.csv"), almanac());  // a copy from an earlier month
    write(QStringLiteral("OTLSummary.txt"), "earlier report");
    currentMonth();
    // The current-month command's notice closes after 5000 ms; the chosen-file command's notices
    // below close after 10000 ms.
    expectNotice(QStringLiteral("No almanac file has been created yet for this month"), 5000);
    EXPECT_EQ(sound.beeps, 1);
    EXPECT_TRUE(launcher.opened.isEmpty());
    EXPECT_EQ(read(QStringLiteral("OTLSummary.txt")), QByteArray("earlier report"));
}

// Each bad almanac is put through both commands. The notice texts differ only by a final full stop
// in the "not valid" case, and the close times differ as well.
TEST_F(SummaryCommands, RefusedFiles)
{
    struct Case {
        const char* what;
        QByteArray almanac;
        const char* currentNotice;
        const char* chosenNotice;
    } cases[] = {
        {"no product word", QByteArray("This is some other file\r\n") + almanac().mid(almanac().indexOf('\n') + 1),
         "The selected file is not a valid almanac file", "The selected file is not a valid almanac file"},
        {"first record too short", almanacText(QStringLiteral("Midnight"), {}) + "1,March,+3\r\n",
         "The selected file is not valid", "The selected file is not valid."},
    };
    for (const Case& c : cases) {
        // The host and the beep count are reset before each command, so expectNotice sees one
        // notice and one focus call per run.
        host = RecordingHost();
        sound.beeps = 0;
        write(QStringLiteral("osextreme.log"), c.almanac);
        currentMonth();
        expectNotice(QString::fromLatin1(c.currentNotice), 5000);
        EXPECT_EQ(sound.beeps, 1) << c.what;
        EXPECT_FALSE(QFile::exists(report())) << c.what;

        host = RecordingHost();
        sound.beeps = 0;
        write(QStringLiteral("alMarch25.csv"), c.almanac);
        host.chosenFile = file(QStringLiteral("alMarch25.csv"));
        chooseFile();
        expectNotice(QString::fromLatin1(c.chosenNotice), 10000);
        EXPECT_EQ(sound.beeps, 1) << c.what;
        EXPECT_FALSE(QFile::exists(report())) << c.what;
    }
    EXPECT_TRUE(launcher.opened.isEmpty());
}

// A chosen archive opened with a named viewer: that program is started with the report's path as
// its only argument. The title takes "March 2025" from the file name alMarch25.csv.
TEST_F(SummaryCommands, ChosenArchiveIsShownInTheViewerProgram)
{
    write(QStringLiteral("alMarch25.csv"), almanac());
    host.chosenFile = file(QStringLiteral("alMarch25.csv"));
    chooseFile({QStringLiteral("/usr/bin/mousepad")});
    ASSERT_EQ(launcher.started.size(), 1);
    EXPECT_EQ(launcher.started[0].program, QStringLiteral("/usr/bin/mousepad"));
    EXPECT_EQ(launcher.started[0].args, QStringList{report()});
    EXPECT_EQ(firstReportLine(), QStringLiteral("Ostrel monthly summary for March 2025"));
    EXPECT_TRUE(host.notices.isEmpty());

    // When the launcher cannot start anything, a message box names what was tried: xdg-open when
    // no viewer is set, otherwise the viewer's path. This is a message box and not a notice, so no
    // focus call is made.
    launcher.result = false;
    chooseFile();
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].text, "No program is set to open text files (tried xdg-open, from the package xdg-utils)\r\n" + report());
    boxes.shown.clear();
    chooseFile({QStringLiteral("/usr/bin/mousepad")});
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].text, "No program is set to open text files (tried /usr/bin/mousepad)\r\n" + report());
    EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Ostrel Message"));
    EXPECT_EQ(boxes.shown[0].icon, platform::MsgIcon::Exclamation);
    EXPECT_EQ(host.focusCalls, 0);

    // The desktop's opener started, then ended without a viewer.
    launcher.result = true;
    boxes.shown.clear();
    chooseFile();
    EXPECT_TRUE(boxes.shown.isEmpty());
    // A start that succeeds leaves a failure callback with the launcher. Calling it with the
    // opener's reason gives the "No text viewer opened the file" message instead.
    ASSERT_TRUE(launcher.onFailed.last());
    launcher.onFailed.last()(QStringLiteral("xdg-open ended with status 4"));
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].text, "No text viewer opened the file (xdg-open ended with status 4)\r\n" + report());
}

// With no file returned from the dialog, no report is made. The earlier OTLSummary.txt is gone as
// well, and altemp.csv was already refreshed before the dialog opened.
TEST_F(SummaryCommands, CancelledDialog)
{
    write(QStringLiteral("OTLSummary.txt"), "earlier report");
    write(QStringLiteral("osextreme.log"), almanac());
    chooseFile();
    EXPECT_EQ(host.dialogs, 1);
    EXPECT_FALSE(QFile::exists(report()));
    EXPECT_EQ(read(QStringLiteral("altemp.csv")), almanac()) << "the copy is fresh for the dialog";
    EXPECT_TRUE(host.notices.isEmpty());
    EXPECT_EQ(host.focusCalls, 0);
    EXPECT_TRUE(launcher.opened.isEmpty());
}

// The dialog runs its own event loop, so a changeover's automatic report may
// run while it is open; it is not refused.
TEST_F(SummaryCommands, AutomaticReportRunsWhileTheDialogIsOpen)
{
    write(QStringLiteral("osextreme.log"), almanac());
    write(QStringLiteral("ostrelsummarytemplate.html"), "~~SUBRAINDYS~~");
    // The automatic report runs from inside the dialog callback. The template's ~~SUBRAINDYS~~ is
    // replaced by 5, the number of rain days in marchDays().
    host.duringDialog = [&] { autoReport(); };
    chooseFile();
    EXPECT_EQ(read(QStringLiteral("ostrelsummary.html")), QByteArray("5"));
    // The menu is switched off and back on once, around the automatic report.
    EXPECT_EQ(host.menuStates, (QStringList{QStringLiteral("off"), QStringLiteral("on")}));
}

TEST_F(SummaryCommands, CommandsAreRefusedWhileASummaryRuns)
{
    write(QStringLiteral("osextreme.log"), almanac());
    // With busy set, both menu commands beep (two beeps in all) while the automatic report stays
    // silent. Nothing is copied, and no refused call clears the busy flag.
    s.busy = true;
    currentMonth();
    chooseFile();
    autoReport();
    EXPECT_EQ(sound.beeps, 2);
    EXPECT_EQ(host.dialogs, 0);
    EXPECT_TRUE(host.notices.isEmpty());
    EXPECT_TRUE(host.menuStates.isEmpty());
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("altemp.csv"))));
    EXPECT_TRUE(s.busy);
}

// Another program holding the almanac open refuses the summary at once,
// with one log line and the notice; nothing waits. Freed, the next click
// goes on.
TEST_F(SummaryCommands, AlmanacHeldOpenElsewhere)
{
    write(QStringLiteral("osextreme.log"), almanac());
    // An exclusive flock on a separate descriptor stands for another program holding the almanac.
    const int fd = ::open(QFile::encodeName(file(QStringLiteral("osextreme.log"))).constData(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    int sleeps = 0;
    clock.onSleep = [&](int) { ++sleeps; };
    const quint32 start = clock.ticks;
    currentMonth();
    // The refusal is immediate: the fake clock's ticks do not move and no sleep is requested.
    EXPECT_EQ(clock.ticks, start);
    EXPECT_EQ(sleeps, 0);
    expectNotice(QStringLiteral("There is a problem with the almanac file"), 5000);
    ASSERT_EQ(host.logLines.size(), 1);
    EXPECT_TRUE(host.logLines[0].endsWith(" osextreme.log is open in another program, skipped"))
        << host.logLines[0].toStdString();
    // The almanac is not copied while it is locked.
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("altemp.csv"))));

    host = RecordingHost();
    ::flock(fd, LOCK_UN);
    currentMonth();
    clock.onSleep = nullptr;
    ::close(fd);
    EXPECT_TRUE(host.notices.isEmpty());
    EXPECT_EQ(launcher.opened, QStringList{report()});
}

TEST_F(SummaryCommands, AutomaticReportOfTheCurrentMonth)
{
    write(QStringLiteral("osextreme.log"), almanac());
    // Here the template's ~~SUBRAINTOT~~ becomes the total-rainfall line.
    write(QStringLiteral("ostrelsummarytemplate.html"), "~~SUBRAINTOT~~");
    autoReport();
    EXPECT_EQ(read(QStringLiteral("ostrelsummary.html")), QByteArray("Total rainfall for March: 17.7 mm"));
    // The month's figures reach the host as "total|rain days", here 17.7 mm over 5 days.
    EXPECT_EQ(host.monthRain, QStringList{QStringLiteral("17.7 mm|5")});
    EXPECT_EQ(host.menuStates, (QStringList{QStringLiteral("off"), QStringLiteral("on")}));
    // The automatic report opens nothing and plays no sound.
    EXPECT_TRUE(launcher.opened.isEmpty());
    EXPECT_TRUE(sound.played.isEmpty());

    // With the additional-data window open: the report alone.
    QFile::remove(file(QStringLiteral("ostrelsummary.html")));
    // With the additional-data window open, only OTLSummary.txt is written and no HTML page is
    // made.
    autoReport(true);
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("ostrelsummary.html"))));
    EXPECT_TRUE(QFile::exists(report()));
}

TEST_F(SummaryCommands, FirstDayOfAMonthTakesLastMonthsArchive)
{
    // On the first day of a month, last month's archive alMarch26.csv is summarised. The host gets
    // March's figures first and then "0|0" for the new month.
    clock.time = QDateTime(QDate(2026, 4, 1), QTime(0, 0, 30));
    write(QStringLiteral("alMarch26.csv"), almanac());
    autoReport();
    EXPECT_EQ(firstReportLine(), QStringLiteral("Ostrel monthly summary for March 2026"));
    EXPECT_EQ(host.monthRain, (QStringList{QStringLiteral("17.7 mm|5"), QStringLiteral("0|0")}));
    EXPECT_EQ(host.menuStates, (QStringList{QStringLiteral("off"), QStringLiteral("on")}));

    // No archive either: the boxes alone.
    host = RecordingHost();
    QFile::remove(file(QStringLiteral("alMarch26.csv")));
    QFile::remove(report());
    autoReport();
    EXPECT_FALSE(QFile::exists(report()));
    EXPECT_EQ(host.monthRain, QStringList{QStringLiteral("0|0")});

    // An archive that is no almanac keeps last month's figures in the boxes.
    host = RecordingHost();
    // This archive's first record has only two fields, so it is no almanac. No figures at all
    // reach the host, not even "0|0", and no notice is shown, but the menu is still switched off
    // and on.
    write(QStringLiteral("alMarch26.csv"), almanacText(QStringLiteral("Midnight"), {}) + "1,March\r\n");
    autoReport();
    EXPECT_TRUE(host.monthRain.isEmpty());
    EXPECT_EQ(host.menuStates, (QStringList{QStringLiteral("off"), QStringLiteral("on")}));
    EXPECT_TRUE(host.notices.isEmpty());

    // A name function that leaves the program folder is not followed.
    host = RecordingHost();
    QDir(home->path()).mkdir(QStringLiteral("sub"));
    write(QStringLiteral("sub/alMarch26.csv"), almanac());
    // A name that points into a subfolder is treated as no archive: only the new month's "0|0"
    // reaches the host.
    autoReport(false, [](const QDateTime&) { return QStringLiteral("sub/alMarch26.csv"); });
    EXPECT_EQ(host.monthRain, QStringList{QStringLiteral("0|0")});
}

// The name is "al", the English name of the month before the station date's month, and its
// two-digit year. For example, 1 January 2027 gives alDecember26.csv, and 2 March 2024 gives
// alFebruary24.csv. An invalid station time gives an empty name even when the computer's clock is
// valid.
TEST_F(SummaryCommands, LastMonthsArchiveName)
{
    struct Case {
        QDateTime station, computer;
        const char* name;
    } cases[] = {
        {QDateTime(QDate(2026, 4, 1), QTime(0, 0, 5)), QDateTime(QDate(2026, 4, 1), QTime(0, 0, 9)), "alMarch26.csv"},
        {QDateTime(QDate(2027, 1, 1), QTime(9, 0, 1)), QDateTime(QDate(2027, 1, 1), QTime(9, 0, 3)), "alDecember26.csv"},
        {QDateTime(QDate(2024, 3, 2), QTime(8, 59, 55)), QDateTime(QDate(2024, 3, 2), QTime(9, 0)), "alFebruary24.csv"},
        {QDateTime(), QDateTime(QDate(2026, 4, 1), QTime(0, 0)), ""},
    };
    for (const Case& c : cases) {
        clock.time = c.computer;
        EXPECT_EQ(lastMonthArchiveName(c.station), QString::fromLatin1(c.name)) << c.name;
    }
}

}  // namespace

namespace {

TEST_F(SummaryCommands, ChosenFileThatCannotBeRead)
{
    // Neither a device nor a missing path can be read as a chosen file. Each gives the
    // almanac-problem notice for 10000 ms, but unlike the refused files above there is no beep.
    for (const QString& path : {QStringLiteral("/dev/zero"), QStringLiteral("/no/such/alMarch25.csv")}) {
        host = RecordingHost();
        host.chosenFile = path;
        chooseFile();
        expectNotice(QStringLiteral("There is a problem with the almanac file"), 10000);
        EXPECT_EQ(sound.beeps, 0);
    }
    EXPECT_TRUE(launcher.opened.isEmpty());
}

}  // namespace
