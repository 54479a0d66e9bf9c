/*
 * Holds the Units dialog's rules, apart from the widgets, working only on the SetupContext. Each
 * select function changes a setting only when it differs, then runs the matching click handler;
 * the handlers, gated by active(), ask, warn or refuse. A changeover click asks for confirmation
 * and then either resets today's and yesterday's data or re-selects the mode from the last
 * configuration load; the RstChanged flag swallows the click that this re-selection causes. The
 * one-hour and first-day options are refused according to the age of the almanac file or its
 * monthly archive.
 */
#include "setup/UnitsRules.h"

#include "core/OutputTimers.h"
#include "setup/SetupContext.h"
#include "platform/Clock.h"
#include "platform/DateText.h"
#include "platform/MessageBoxes.h"
#include "platform/ProgramFolder.h"
#include "platform/Services.h"
#include "platform/Sound.h"
#include "records/ArchiveNames.h"
#include "records/TodayExtremes.h"

#include <QFile>
#include <QFileInfo>
#include <optional>

namespace {

const QString True = QStringLiteral("True");
const QString Title = QStringLiteral("Ostrel");

// The option handlers act only on a user's choice in the open dialog: not
// during a configuration load and not before start-up is complete.
bool active(const SetupContext& p)
{
    return !p.run.initflag && p.run.fullystarted;
}

// An OK-only message box with the program's title, exclamation unless the caller passes another
// icon.
void box(const QString& text, platform::MsgIcon icon = platform::MsgIcon::Exclamation)
{
    platform::boxes().show(text, platform::MsgButtons::OK, icon, Title);
}

QString almanacPath()
{
    return platform::programFile(QStringLiteral("osextreme.log"));
}

// Seconds from the file's last write to the computer's time now (negative
// for a time in the future); nullopt when the file does not exist.
std::optional<qint64> fileAge(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return std::nullopt;
    return info.lastModified().secsTo(platform::clock().now());
}

// The confirmed change of the changeover mode: today's and yesterday's data
// start again.
void resetDays(SetupContext& p)
{
    p.unitsChange.ChangesMade = true;
    p.unitsChange.cochanged = true;
    DayExtremes& e = p.ext;
    // Today's boxes empty (rain today's keeps its text), yesterday's "- No
    // data available yet -" (the rain " -- ").
    using records::Box;
    for (int i = 0; i < records::BoxCount; ++i)
        if (Box(i) != Box::Rain)
            e.today.box[i].shows = qty::Shows::Nothing;
    today::setStartValues(e);
    e.yesterday.showAll(qty::Shows::NoDataYet);
    p.events.tell();
    // The stored yesterday file goes too, matching the yesterday boxes reset above. It is removed
    // only when it exists.
    const QString yesterday = platform::programFile(QStringLiteral("ostreYDay.log"));
    if (QFileInfo::exists(yesterday))
        QFile::remove(yesterday);
}

void changeoverClick(SetupContext& p, bool midnight)
{
    if (!active(p))
        return;
    UnitsDialogState& d = p.unitsDialog;
    // RstChanged is set only by the Cancel branch below. A click arriving while it is set is that
    // branch's own re-selection, so it is consumed here without a question.
    if (d.RstChanged) {
        d.RstChanged = false;
        return;
    }
    // The dialog asks with OK/Cancel. The wording depends on the mode being chosen, and the
    // caption carries the instruction.
    platform::sound().beep();
    const QString text =
        midnight ? QStringLiteral("Changing this setting will reset the graphs as well as all accumulated data "
                                  "for Today & Yesterday.\r\nIt will also disable email sending and clear "
                                  "email sending times.")
                 : QStringLiteral("Changing this setting will reset the accumulated data for Today & "
                                  "Yesterday\r\nas well as disabling email sending and clearing email "
                                  "sending times.");
    const auto answer = platform::boxes().show(text, platform::MsgButtons::OKCancel,
                                               platform::MsgIcon::Exclamation,
                                               QStringLiteral("Click OK to Continue, Cancel to abort change."));
    // OK keeps the new mode, which the select function has already stored, and resets the days.
    if (answer == platform::MsgResult::OK) {
        resetDays(p);
        return;
    }
    // Cancel: back to the mode of the last configuration load. Re-selecting
    // an option runs its click, which the flag swallows.
    d.RstChanged = true;
    // p.units holds the loaded values as text and is compared with "True". For example, if
    // midnight was loaded as "True" and the user picks nine am and then cancels,
    // frmSetupUnits_selectMidnight restores midnight and its click is swallowed.
    const bool loadedMidnight = p.units.tmidnight == True;
    const bool loadedNineam = p.units.tnineam == True;
    if (loadedMidnight)
        frmSetupUnits_selectMidnight(p);
    if (loadedNineam)
        frmSetupUnits_selectNineam(p);
    if (!loadedMidnight && !loadedNineam) {
        // No mode stored as "True": back to the option chosen before the click.
        if (midnight)
            frmSetupUnits_selectNineam(p);
        else
            frmSetupUnits_selectMidnight(p);
    }
    // The restoring click has run; a flag still set would swallow the user's
    // next choice without asking.
    d.RstChanged = false;
}

}  // namespace

QString almanacArchivePath(const QDateTime& dtvar)
{
    // The very name the almanac's roll-over gives its archive, so the guard
    // always tests the file the last roll-over wrote.
    const QDateTime now = platform::clock().now();
    // An invalid dtvar, meaning no reading is known yet, falls back to the computer's time.
    const QDateTime reading = dtvar.isValid() ? dtvar : now;
    const records::ArchiveName name = records::almanacArchive(reading, now.date());
    const QString archived = records::existingArchive(platform::programFolder(), name);
    // An empty result means no existing archive was found, so the path of the expected name is
    // returned; fileAge then gives nullopt for it and the guard allows the change.
    return archived.isEmpty() ? platform::programFile(name.fileName()) : archived;
}

void frmSetupUnits_Form_Activate(SetupContext& p)
{
    ChangeoverSettings& c = p.settings.changeover;
    UnitsDialogState& d = p.unitsDialog;
    const bool client = p.settings.comms.fromnet;
    // In midnight mode the roll-over is forced to the first day (its guard may refuse), and the
    // one-hour offset is cleared; those three options are disabled. Nine am on a station PC
    // re-enables them.
    if (c.tmidnight) {
        frmSetupUnits_selectRollover(p, true);
        d.OptFirstEnabled = d.OptLastEnabled = false;
        frmSetupUnits_setOneHour(p, false);
        d.optonehourEnabled = false;
    }
    if (c.tnineam && !client)
        d.OptFirstEnabled = d.OptLastEnabled = d.optonehourEnabled = true;

    // This runs before the initflag return, so the timers stop during a configuration load too.
    stopOutputTimers(p.settings.internet, p.outputTimers);

    // The change flags are cleared so that only clicks made after this show count as changes.
    p.unitsChange.cochanged = false;
    p.unitsChange.ChangesMade = false;

    // During a configuration load there are no warnings, Frame5 keeps its state and UnitsChanged
    // is left as it is.
    if (p.run.initflag)
        return;
    if (p.settings.comms.fwrtlog)
        box(QStringLiteral("Logging is enabled and changing units will affect the log file.\r\n"
                           "You may wish to close and save your log before proceeding"),
            platform::MsgIcon::Information);
    if (!client && QFileInfo::exists(almanacPath()))
        box(QStringLiteral("Changing the units will affect your almanac.\r\n"
                           "You may wish to archive your almanac file (osextreme.log) before proceeding"),
            platform::MsgIcon::Information);
    // On a LAN client (fromnet) the changeover frame is disabled and the offset is cleared and
    // disabled.
    if (client) {
        d.Frame5Enabled = false;
        frmSetupUnits_setOneHour(p, false);
        d.optonehourEnabled = false;
    } else {
        d.Frame5Enabled = true;
    }
    p.unitsChange.UnitsChanged = false;
}

void frmSetupUnits_selectWind(SetupContext& p, WindUnit u)
{
    // Picking the unit already stored returns here, so re-selecting the current option marks no
    // change.
    if (p.settings.units.wind == u)
        return;
    p.settings.units.wind = u;
    frmSetupUnits_unitOption_Click(p, false);
}

void frmSetupUnits_selectBar(SetupContext& p, PressureUnit u)
{
    if (p.settings.units.pressure == u)
        return;
    p.settings.units.pressure = u;
    frmSetupUnits_unitOption_Click(p, false);
}

void frmSetupUnits_selectTemp(SetupContext& p, TempUnit u)
{
    if (p.settings.units.temp == u)
        return;
    p.settings.units.temp = u;
    frmSetupUnits_unitOption_Click(p, false);
}

void frmSetupUnits_selectRain(SetupContext& p, RainUnit u)
{
    if (p.settings.units.rain == u)
        return;
    p.settings.units.rain = u;
    frmSetupUnits_unitOption_Click(p, true);
}

// ChangesMade is set only after start-up, so a configuration load marks nothing. A rain unit also
// empties the last-hour rain box and notifies the events.
void frmSetupUnits_unitOption_Click(SetupContext& p, bool rainOption)
{
    if (p.run.fullystarted)
        p.unitsChange.ChangesMade = true;
    if (rainOption) {
        p.rainRing.hour.boxEmptied = true;  // its text is in the old unit
        p.events.tell();
    }
}

void frmSetupUnits_selectMidnight(SetupContext& p)
{
    ChangeoverSettings& c = p.settings.changeover;
    if (c.tmidnight)
        return;
    // Both flags are set together so that a change from here leaves exactly one mode on. The click
    // runs only when the mode actually changed.
    c.tmidnight = true;
    c.tnineam = false;
    frmSetupUnits_optMidnight_Click(p);
}

void frmSetupUnits_selectNineam(SetupContext& p)
{
    ChangeoverSettings& c = p.settings.changeover;
    if (c.tnineam)
        return;
    c.tnineam = true;
    c.tmidnight = false;
    frmSetupUnits_optNineam_Click(p);
}

void frmSetupUnits_optMidnight_Click(SetupContext& p)
{
    changeoverClick(p, true);
}

void frmSetupUnits_optNineam_Click(SetupContext& p)
{
    changeoverClick(p, false);
}

void frmSetupUnits_setOneHour(SetupContext& p, bool selected)
{
    ChangeoverSettings& c = p.settings.changeover;
    // Only selecting the offset runs its click handler; clearing it is silent.
    if (c.AddOneHour == selected)
        return;
    c.AddOneHour = selected;
    if (selected)
        frmSetupUnits_optonehour_Click(p);
}

void frmSetupUnits_optonehour_Click(SetupContext& p)
{
    if (!active(p))
        return;
    box(QStringLiteral("Please ensure you understand the implications of changing this setting!.\r\n\r\n"
                       "You should consult the Ostrel help file for details of the correct sequence to\r\n"
                       "to follow when altering this setting in conjunction with changes to daylight saving."));
    if (!p.settings.changeover.AddOneHour)
        return;
    const auto age = fileAge(almanacPath());
    // 3720 seconds is 62 minutes. For example, an almanac written 1800 s ago is refused and
    // AddOneHour goes back to false. A future timestamp gives a negative age, which is also
    // refused. A missing file gives nullopt and is allowed.
    if (age && *age < 3720) {
        box(QStringLiteral("Daily changeover has already taken\r\nplace within the last hour.\r\n"
                           "To avoid a multiple changeover, please wait\r\nuntil after 10.00am current "
                           "local time\r\nbefore altering this setting."));
        p.settings.changeover.AddOneHour = false;
    }
}

void frmSetupUnits_selectRollover(SetupContext& p, bool firstDay)
{
    ChangeoverSettings& c = p.settings.changeover;
    // Only the first day runs its guard; choosing the last day is never refused.
    if (c.OptFirst == firstDay)
        return;
    c.OptFirst = firstDay;
    if (firstDay)
        frmSetupUnits_OptFirst_Click(p);
}

void frmSetupUnits_OptFirst_Click(SetupContext& p)
{
    if (!active(p))
        return;
    const auto age = fileAge(almanacArchivePath(p.clock.dtvar));
    // The change is refused when the archive was written more than 1 s and less than 86401 s ago.
    // For example, an age of 3600 sets OptFirst back to false, which refresh shows as OptLast. A
    // missing archive, a future time, or an age of 0 or 1 s passes.
    if (age && *age > 1 && *age < 86401) {
        p.settings.changeover.OptFirst = false;  // the last day is selected instead
        box(QStringLiteral("The almanac has been rolled over and\r\narchived within the last 24 hours.\r\n"
                           "To avoid a multiple rollover, please wait\r\nmore than 24 hours from the last\r\n"
                           "changeover before altering this setting."));
    }
}
