/*
 * Per-block mail steps: on a station PC, a standing alarm with alarm mail ticked runs genAlarmMail
 * and uploadmail, which build and send nothing but keep the busy flag and watchdog frame, then
 * marks the alarm mailed; the internet dialog's buttons are enabled once graphs show.
 */
#include "netservices/MailJobs.h"

#include "netservices/NetServicesContext.h"
#include "platform/EventPump.h"

void genAlarmMail(NetServicesContext& p)
{
    p.alarm.windalarm = false;
    p.alarm.IsAlarmMail = true;
}

void uploadmail(NetServicesContext& p)
{
    p.busy.emailbusy = true;
    p.TimComFail.stop();
    // One event-loop pass runs while emailbusy is set and the watchdog is stopped.
    platform::yieldOnce();
    p.busy.emailbusy = false;
    p.TimComFail.start();
}

void sendAlarmMail(NetServicesContext& p)
{
    if (p.settings.comms.fromnet || p.alarm.AlarmMailSent || !p.settings.alarms.chkAlarmMail
        || !p.alarm.AlarmCondition || p.busy.emailbusy)
        return;
    genAlarmMail(p);
    uploadmail(p);
    p.alarm.AlarmMailSent = true;
}

void enableInternetActions(NetServicesContext& p)
{
    if (p.settings.comms.fromnet || !p.run.GraphsDisplayed)
        return;
    InternetDialogState& d = p.internetDialog;
    d.cmdFTP.Enabled = d.cmdMail.Enabled = d.cmdUpload.Enabled = true;
}
