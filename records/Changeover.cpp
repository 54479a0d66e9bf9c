#include "records/Changeover.h"

#include "core/DialogLocks.h"
#include "core/ErrorPolicy.h"
#include "records/BoundedWait.h"
#include "records/ChangeoverCheck.h"
#include "records/ChangeoverWork.h"
#include "records/DayForms.h"
#include "records/DayRecords.h"
#include "records/DayRecordsContext.h"
#include "records/DayRecordsSupport.h"
#include "records/TodayExtremes.h"

namespace records {
namespace {

// The longest the changeover waits for its mail to be built.
constexpr int MailBuildLimitMs = 30000;

void call(const std::function<void()>& f)
{
    if (f)
        f();
}

}  // namespace

void MailChangeover(DayRecordsContext& p)
{
    const MailSettings& mail = p.settings.internet.mail;
    const ChangeoverCheckSettings s{changeoverMode(p), p.settings.comms.fromnet, mail.EMailEn, mail.MailList};
    ActivityFlags& b = p.busy;
    const ChangeoverFlags flags{b.changebusy, p.ext.coMailSent, b.revisitftp, b.revisitmail, b.revisitwu, b.emailbusy};
    ChangeoverCheckHooks hooks;
    hooks.lockDialogs = [&p] { lockVisibleSettingsDialogs(p.dialogLocks, p.station.windows); };
    // The mail is built while the ended day's values are still there; the
    // wait for it is bounded, so a builder that never ends cannot hold the
    // changeover.
    hooks.buildChangeoverMail = [&p] {
        p.busy.mailGenBusy = true;
        call(p.hooks.gencomail);
        boundedwait::whileSet(p.busy.mailGenBusy, MailBuildLimitMs, QStringLiteral("Building the changeover mail"),
                              programLog(p));
    };
    hooks.DoChangeover = [&p] { DoChangeover(p, p.ext.values()); };
    // The program's jobs are called through, not copied, on every block.
    hooks.uploadmail = [&p] { call(p.hooks.uploadmail); };
    hooks.revisitmail = [&p] { call(p.hooks.revisitmail); };
    hooks.FTPupload = [&p] { call(p.hooks.FTPupload); };
    hooks.wunderground = [&p] { call(p.hooks.wunderground); };

    Routine routine(p.station.policy, QStringLiteral(" encountered in MailChangeover."));
    // changebusy is cleared however the check ends.
    struct ClearBusy {
        bool& flag;
        ~ClearBusy() { flag = false; }
    } clear{b.changebusy};
    routine.step([&] { records::MailChangeover(p.station.clock.dtvar, s, p.latch, flags, hooks); });
    routine.complete();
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
            p.station.additional.txtDSR.Text = dsr;
            if (!lastRain.isEmpty())
                p.station.additional.txtAmtLastRain.Text = lastRain;
        };
        if (p.run.fullystarted)
            almanac(ended, units, changeoverMode(p), p.station.fields.alRollInterval, p.rain, p.almanac, work, a);
    };
    hooks.showYesterday = [&] { showYesterdayTexts(p, ShowYesterday(ended, units)); };
    hooks.resetToday = [&p] {
        showTodayTexts(p, clearedTodayTexts());
        today::setStartValues(p.ext);
        p.run.DuplicateError = false;
    };
    hooks.AutoGenreport = p.hooks.AutoGenreport;
    hooks.clearSummaryUploaded = p.hooks.clearSummaryUploaded;

    // A failing step is not repeated: the work done before it (a record
    // appended, files rotated) must not be done twice.
    Routine routine(p.station.policy, QStringLiteral(" encountered in DoChangeover."), Routine::AfterWait::NextStep);
    routine.step([&] {
        records::DoChangeover(ended, p.station.reading.rdattotrain, p.rain.rainatchange, p.rain, work, hooks);
    });
    routine.complete();
}

}  // namespace records
