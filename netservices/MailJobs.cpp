#include "netservices/MailJobs.h"

#include "app/Program.h"
#include "platform/EventPump.h"

void genAlarmMail(Program& p)
{
    // The message itself comes with the mail templates.
    p.alarm.windalarm = false;
    p.alarm.IsAlarmMail = true;
}

void uploadmail(Program& p)
{
    // The job's frame; the SMTP session comes with the mail sender.
    p.busy.emailbusy = true;
    p.TimComFail.stop();
    platform::yieldOnce();
    p.busy.emailbusy = false;
    p.TimComFail.start();
}

void MakeAPRSPosition(Program&)
{
    // The position texts come with the APRS packet.
}
