/*
 * Adapts the running Program to summary::SummaryHost, so the monthly summary commands can raise
 * notices, focus the main window, fill the month-rain boxes, expand templates, log, and ask for an
 * almanac file without seeing Program. Each run function builds a fresh host and SummaryContext on
 * the stack. It then passes them, with the day records' monthly summary, into one summary command.
 * wireMonthlySummaries stores those run functions as the day records' hook and two desktop calls,
 * all capturing the Program by reference.
 */
#include "app/SummaryWiring.h"

#include "app/Program.h"
#include "core/ProgramLog.h"
#include "core/WindowActions.h"
#include "platform/FileDialogs.h"
#include "platform/ProgramFolder.h"
#include "platform/Services.h"
#include "publish/TemplateCharset.h"
#include "records/SummaryCommands.h"

namespace {

class ProgramSummaryHost final : public summary::SummaryHost {
public:
    explicit ProgramSummaryHost(Program& p) : p_(p) {}

    void notice(const QString& title, const QString& text, int closeMs) override
    {
        raiseNotice(p_.windows(), QStringLiteral("TxtHeatInd"), title, text, QStringLiteral("!"), closeMs);
    }
    void focusMainWindow() override { FocusMainWindow(p_.windows()); }
    // Writes the two texts straight into the additional-data boxes; the host keeps no copy of
    // them.
    void setMonthRain(const QString& total, const QString& days) override
    {
        p_.dayRecords.additional.txtMnthTotal.Text = total;
        p_.dayRecords.additional.txtRainDays.Text = days;
    }
    QByteArray expandTemplate(const QByteArray& templ, const summary::TagResolver& resolve) override
    {
        // resolve is captured by reference, so this callback must not be kept past this call; each
        // byte window becomes a QString through Latin-1, one character per byte, before the
        // resolver sees it.
        return publish::expandTemplateText(templ, [&resolve](QByteArrayView window) {
            return resolve(QString::fromLatin1(window.data(), window.size()));
        });
    }
    void log(const QString& message) override { appendProgramLog(p_.stationLink.clock.dtvar, message); }
    QString chooseAlmanacFile(const QString& folder) override
    {
        platform::OpenFileRequest r;
        r.title = QStringLiteral("Select almanac file");
        r.okCaption = QStringLiteral("Open");
        r.fileName = QStringLiteral("al*.csv");
        r.defaultExtension = QStringLiteral(".csv");
        r.filter = QStringLiteral("*.csv");
        r.folder = folder;
        return platform::fileDialogs().openFile(r);
    }
    // Toggles the menu item behind runChosenMonthSummary.
    void setChooseFileEnabled(bool enabled) override { p_.menus.mnuAlMonth.Enabled = enabled; }

private:
    // Borrowed, not owned: each host lives only for one run call.
    Program& p_;
};

summary::SummaryContext summaryContext(const Program& p)
{
    // Rebuilt for every run, so a changed changeover setting or unit shows in the next summary.
    return {platform::programFolder(), p.settings.changeover, p.units, p.dayRecords.rain};
}

}  // namespace

void runAutoGenreport(Program& p)
{
    ProgramSummaryHost host(p);
    // The automatic report also gets whether the additional-data window is open and the station
    // clock's current time.
    summary::AutoGenreport(p.dayRecords.monthlySummary, summaryContext(p), host, p.dayRecords.additional.Additional_Open, p.stationLink.clock.dtvar);
}

void runChosenMonthSummary(Program& p)
{
    ProgramSummaryHost host(p);
    summary::mnuAlMonth_Click(p.dayRecords.monthlySummary, summaryContext(p), host, {});
}

void runCurrentMonthSummary(Program& p)
{
    ProgramSummaryHost host(p);
    summary::mnuAutoReport_Click(p.dayRecords.monthlySummary, summaryContext(p), host, {});
}

void wireMonthlySummaries(Program& p)
{
    // These lambdas hold p by reference, so the Program must outlive the hook and both desktop
    // calls.
    p.dayRecords.hooks.AutoGenreport = [&p] { runAutoGenreport(p); };
    p.desktop.calls.mnuAlMonth_Click = [&p] { runChosenMonthSummary(p); };
    p.desktop.calls.mnuAutoReport_Click = [&p] { runCurrentMonthSummary(p); };
}
