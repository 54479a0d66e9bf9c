/*
 * Runs the two menu commands and the automatic report around the busy flag shared through
 * MonthlySummary. Each one takes the flag with SummaryBusy, refreshes altemp.csv from the live
 * almanac with refreshAlmanacCopy, and hands a file to alanalyseHeld. The menu commands first
 * check the file's first line for the product word, then open OTLSummary.txt in the viewer, or
 * remove it and show a notice. The automatic report falls back to last month's archive when the
 * month has no almanac yet, and disables the choose-file menu item while it runs.
 */
#include "records/SummaryCommands.h"

#include "core/TextViewer.h"
#include "core/Units.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/Launcher.h"
#include "platform/MessageBoxes.h"
#include "platform/Services.h"
#include "platform/Sound.h"
#include "records/ArchiveNames.h"
#include "records/BusyCheck.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <exception>

namespace summary {
namespace {

const QString AlmanacTitle = QStringLiteral("Almanac Error");

QString almanacPath(const QString& folder)
{
    return folder + QStringLiteral("/osextreme.log");
}
QString copyPath(const QString& folder)
{
    return folder + QStringLiteral("/altemp.csv");
}
QString reportPath(const QString& folder)
{
    return folder + QStringLiteral("/OTLSummary.txt");
}

// The first line of the file, trimmed; false when it cannot be read.
bool firstLine(const QString& path, QString& line)
{
    QFile f(path);
    // A directory or a missing path gives false before anything is read; an empty file gives true
    // with an empty line.
    if (!QFileInfo(path).isFile() || !f.open(QIODevice::ReadOnly))
        return false;
    // Only the first 4096 bytes are looked at, and the line ends at the earlier of '\n' and '\r',
    // so CRLF, LF and lone CR endings all cut in the right place.
    QByteArray head = f.read(4096);
    const qsizetype end = head.indexOf('\n');
    const qsizetype cr = head.indexOf('\r');
    qsizetype cut = end;
    if (cr >= 0 && (cut < 0 || cr < cut))
        cut = cr;
    if (cut >= 0)
        head.truncate(cut);
    line = platform::fromCodePage(head).trimmed();
    return true;
}

void removeReport(const QString& folder)
{
    const QString path = reportPath(folder);
    if (QFile::exists(path))
        QFile::remove(path);
}

void click(const QString& folder)
{
    platform::sound().play(folder + QStringLiteral("/click.WAV"));
}

void showReport(const QString& folder, const SummaryViewer& viewer)
{
    const QString path = reportPath(folder);
    showTextFile(path, viewer.program);
}

// A notice of the commands, then the focus back to the main window.
void refuse(SummaryHost& host, const QString& text, int closeMs, bool beep)
{
    if (beep)
        platform::sound().beep();
    host.notice(AlmanacTitle, text, closeMs);
    // The focus returns to the main window after every refusal, with or without the beep.
    host.focusMainWindow();
}

const QString Trouble = QStringLiteral("There is a problem with the almanac file");

// The steps both menu commands share once the file is known: the product word
// of its first line, the summary, then the viewer or the notice.
void summariseForMenu(MonthlySummary& s, const SummaryContext& c, SummaryHost& host, const SummaryViewer& viewer,
                      const QString& AFname, int closeMs, const QString& notValidText)
{
    // The result is kept outside the inner block so that the busy flag is released before the
    // viewer is opened or the notice raised.
    SummaryResult r;
    {
        SummaryBusy busy(s);
        if (!busy.acquired()) {
            platform::sound().beep();
            return;
        }
        QString line;
        if (!firstLine(AFname, line)) {
            refuse(host, Trouble, closeMs, false);
            return;
        }
        // The match is case-sensitive and may fall anywhere in the line; a readable file without
        // the word is refused with a beep, an unreadable one without.
        if (!line.contains(QLatin1String("Ostrel"), Qt::CaseSensitive)) {
            refuse(host, QStringLiteral("The selected file is not a valid almanac file"), closeMs, true);
            return;
        }
        // Passing true as CalledFromMenu means a menu command never makes the summary page.
        r = alanalyseHeld(s, c, host, AFname, true);
    }
    // Only NotValid and AlmanacError remove the report and show the given text; a Failed summary
    // still opens its partly written report, having already shown its own notice.
    if (!AlFileErr(r)) {
        showReport(c.folder, viewer);
        return;
    }
    removeReport(c.folder);
    refuse(host, notValidText, closeMs, true);
}

}  // namespace

QString lastMonthArchiveName(const QDateTime& dtvar)
{
    // An invalid reading time gives an empty name, which AutoGenreport treats as no archive.
    if (!dtvar.isValid())
        return {};
    // The very name the almanac's roll-over gives the month it closes.
    return records::almanacArchive(dtvar, platform::clock().now().date()).fileName();
}

CopyResult refreshAlmanacCopy(const QString& folder, SummaryHost& host)
{
    const QString live = almanacPath(folder);
    if (!platform::fileExists(live))
        return CopyResult::NoAlmanac;
    // When the almanac is held, QSaveFile has not been opened yet, so altemp.csv keeps its earlier
    // content.
    if (!busycheck::fileFree(live, [&host](const QString& line) { host.log(line); }))
        return CopyResult::InUse;
    QFile in(live);
    // QSaveFile writes to a temporary file and replaces altemp.csv only on commit, so a failed
    // copy leaves the earlier copy whole.
    QSaveFile out(copyPath(folder));
    // Only a regular file: a pipe of that name would hold the copy.
    bool ok = QFileInfo(live).isFile() && in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly);
    char chunk[64 * 1024];
    // The loop ends with success when read returns 0 at the end of the file, and with failure on a
    // negative read or a short write.
    while (ok) {
        const qint64 n = in.read(chunk, sizeof chunk);
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        ok = out.write(chunk, n) == n;
    }
    ok = ok && out.commit();
    if (!ok) {
        out.cancelWriting();
        host.log(QStringLiteral(" Monthly summary: the almanac could not be copied to altemp.csv"));
        return CopyResult::Failed;
    }
    return CopyResult::Copied;
}

void mnuAlMonth_Click(MonthlySummary& s, const SummaryContext& c, SummaryHost& host, const SummaryViewer& viewer)
{
    click(c.folder);
    constexpr int CloseMs = 10000;
    try {
        {
            SummaryBusy busy(s);
            if (!busy.acquired()) {
                platform::sound().beep();
                return;
            }
            const CopyResult copied = refreshAlmanacCopy(c.folder, host);
            // NoAlmanac does not stop this command: the user may still pick an archive, so only a
            // held or failed copy is refused.
            if (copied == CopyResult::InUse || copied == CopyResult::Failed) {
                refuse(host, Trouble, CloseMs, false);
                return;
            }
        }
        // The old report is removed before the dialog, so after a cancel none is left.
        removeReport(c.folder);
        // The dialog runs its own event loop: the automatic report may run
        // meanwhile, so the busy flag is not held across it.
        const QString AFname = host.chooseAlmanacFile(c.folder);
        if (AFname.isEmpty())
            return;
        summariseForMenu(s, c, host, viewer, AFname, CloseMs, QStringLiteral("The selected file is not valid."));
    } catch (const std::exception&) {
        refuse(host, Trouble, CloseMs, false);
    }
}

void mnuAutoReport_Click(MonthlySummary& s, const SummaryContext& c, SummaryHost& host, const SummaryViewer& viewer)
{
    click(c.folder);
    constexpr int CloseMs = 5000;
    try {
        {
            SummaryBusy busy(s);
            if (!busy.acquired()) {
                platform::sound().beep();
                return;
            }
            // Unlike the choose-file command, a missing almanac is refused here with its own
            // notice and a beep.
            switch (refreshAlmanacCopy(c.folder, host)) {
            case CopyResult::Copied: break;
            case CopyResult::NoAlmanac:
                refuse(host, QStringLiteral("No almanac file has been created yet for this month"), CloseMs, true);
                return;
            case CopyResult::InUse:
            case CopyResult::Failed:
                refuse(host, Trouble, CloseMs, false);
                return;
            }
            // The report is removed while the flag is still held; the flag is then released before
            // summariseForMenu takes it again.
            removeReport(c.folder);
        }
        // The summary reads the fresh copy altemp.csv, not osextreme.log itself.
        summariseForMenu(s, c, host, viewer, copyPath(c.folder), CloseMs,
                         QStringLiteral("The selected file is not valid"));
    } catch (const std::exception&) {
        refuse(host, Trouble, CloseMs, false);
    }
}

void AutoGenreport(MonthlySummary& s, const SummaryContext& c, SummaryHost& host, bool Additional_Open,
                   const QDateTime& dtvar, const ArchiveNameFn& archiveName)
{
    // The flag is held for the whole run, so a menu command started meanwhile only beeps; if the
    // flag is already taken, nothing is done, not even the menu item.
    SummaryBusy busy(s);
    if (!busy.acquired())
        return;
    // Every way out below enables the item again, the early return and a caught exception
    // included.
    host.setChooseFileEnabled(false);
    // An open additional-data window counts as a menu call, so no page is made.
    const bool CalledFromMenu = Additional_Open;
    try {
        if (platform::fileExists(almanacPath(c.folder))) {
            // A held or failed copy skips the summary without a notice, and the rain boxes keep
            // their values.
            if (refreshAlmanacCopy(c.folder, host) == CopyResult::Copied)
                alanalyseHeld(s, c, host, copyPath(c.folder), CalledFromMenu);
        } else {
            // The first weather day of a month: last month's archive.
            const QString name = archiveName ? archiveName(dtvar) : QString();
            // A name with a folder separator is refused, so the archive is looked for only in the
            // program folder.
            const bool plainName = !name.isEmpty() && !name.contains(QLatin1Char('/'))
                && !name.contains(QLatin1Char('\\'));
            const QString archive = c.folder + QLatin1Char('/') + name;
            if (plainName && QFileInfo(archive).isFile()
                && AlFileErr(alanalyseHeld(s, c, host, archive, CalledFromMenu))) {
                host.setChooseFileEnabled(true);
                return;
            }
            host.setMonthRain(QStringLiteral("0"), QStringLiteral("0"));
        }
    } catch (const std::exception&) {
    }
    host.setChooseFileEnabled(true);
}

}  // namespace summary
