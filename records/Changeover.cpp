#include "records/Changeover.h"

#include "core/DialogLocks.h"
#include "core/ErrorPolicy.h"
#include "platform/DateText.h"
#include "records/ChangeoverCheck.h"
#include "records/ChangeoverWork.h"
#include "records/ExtremeTexts.h"
#include "records/DayRecords.h"
#include "records/DayRecordsContext.h"
#include "records/DayRecordsSupport.h"
#include "records/TodayExtremes.h"

namespace records {
namespace {

void call(const std::function<void()>& f)
{
    if (f)
        f();
}

ChangeoverCheckSettings checkSettings(const DayRecordsContext& p)
{
    const MailSettings& mail = p.settings.internet.mail;
    return {changeoverMode(p), p.settings.comms.fromnet, mail.EMailEn, mail.MailList};
}

ChangeoverFlags checkFlags(DayRecordsContext& p)
{
    return {p.ext.coMailSent, p.changeover.mailOwed};
}

// The program's jobs are called through, not copied, on every block.
ChangeoverCheckHooks checkHooks(DayRecordsContext& p)
{
    ChangeoverCheckHooks hooks;
    hooks.lockDialogs = [&p] { lockVisibleSettingsDialogs(p.dialogLocks, p.stationDisplay.windows); };
    // The mail is built while the ended day's values are still there.
    hooks.buildChangeoverMail = [&p] { call(p.hooks.gencomail); };
    hooks.DoChangeover = [&p] { DoChangeover(p, p.ext.values()); };
    hooks.uploadmail = [&p] { call(p.hooks.uploadmail); };
    return hooks;
}

// A day that ended while no station data came: the almanac dates it by the
// instant it ended at, and the log says why the changeover came late.
void noteLateChangeover(DayRecordsContext& p, const ChangeoverDecision& d)
{
    p.almanac.corralDate = d.dayEnded.addSecs(-60).date();
    QString message = QStringLiteral(" Changeover ran late: no station data was processed from ") +
                      platform::generalDateText(d.lastSeen) + QStringLiteral(" to ") +
                      platform::generalDateText(p.station.clock.dtvar);
    if (d.passed > 1)
        message += QStringLiteral("; %1 changeover times passed, the day held is recorded once").arg(d.passed);
    programLog(p)(message);
}

}  // namespace

void MailChangeover(DayRecordsContext& p)
{
    const ChangeoverCheckSettings s = checkSettings(p);
    ChangeoverCheckHooks hooks = checkHooks(p);
    hooks.lateChangeover = [&p](const ChangeoverDecision& d) { noteLateChangeover(p, d); };

    Routine routine(p.station.policy, QStringLiteral(" encountered in MailChangeover."));
    routine.step([&] { records::MailChangeover(p.station.clock.dtvar, s, p.latch, checkFlags(p), p.jobs, hooks); });
    routine.complete();
}

void catchUpChangeover(DayRecordsContext& p)
{
    const ChangeoverCheckSettings s = checkSettings(p);
    const bool mail = changeoverMailWanted(s);
    if (mail)
        call(p.hooks.gencomail);
    DoChangeover(p, p.ext.values());
    queueChangeoverMail(s, checkFlags(p));
}

void DoChangeover(DayRecordsContext& p, const ExtremesRecord& endedDay)
{
    const ExtremesRecord ended = endedDay;  // today's record is reset half-way
    const FileWork work = fileWork(p);
    const UnitState& units = p.station.units;
    ChangeoverHooks hooks;
    hooks.almanac = [&] {
        AlmanacHooks a;
        a.SaveExtremes = [&p] { SaveExtremes(p); };
        a.AutoGenreport = p.hooks.AutoGenreport;
        a.showRain = [&p](const QString& dsr, const QString& lastRain) {
            p.additional.txtDSR.Text = dsr;
            if (!lastRain.isEmpty())
                p.additional.txtAmtLastRain.Text = lastRain;
        };
        if (p.run.fullystarted)
            almanac(ended, units, changeoverMode(p), p.station.fields.alRollInterval, p.rain, p.almanac, work, a);
    };
    hooks.showYesterday = [&] { p.ext.yesterday = ShowYesterday(ended, units); };
    hooks.resetToday = [&p] {
        p.ext.today = clearedTodayBoxes();
        today::setStartValues(p.ext);
        p.station.policy.routineDone();
    };
    hooks.AutoGenreport = p.hooks.AutoGenreport;
    hooks.clearSummaryUploaded = p.hooks.clearSummaryUploaded;

    // A failing step is not repeated: the work done before it (a record
    // appended, files rotated) must not be done twice.
    Routine routine(p.station.policy, QStringLiteral(" encountered in DoChangeover."), Routine::AfterWait::NextStep);
    routine.step([&] {
        records::DoChangeover(ended, p.station.decoded.rainTotalMM, p.rain.rainatchange, p.rain, work, hooks);
    });
    routine.complete();
}

}  // namespace records
