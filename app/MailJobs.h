#pragma once
// The e-mail jobs as the running program holds them: the desk over the main
// window, the mail job over the configuration's SMTP component, and the
// changeover mail built before the day is closed. The per-block alarm mail,
// the listed-time mails, the changeover's mails and the force button send
// through here; each mail carries its kind to the job. A block's mails are
// built during its processing and only asked of the job there: the job sends
// them from the event loop once the block's pass has returned.
#include "netservices/MailBuilders.h"
#include "netservices/MailJob.h"
#include "netservices/ProgramDesk.h"

class Program;

struct MailJobs {
    explicit MailJobs(Program& p);

    netservices::ProgramDesk desk;
    netservices::MailJob job;
    // Built by the changeover before its work; asked of the mail job once when
    // the mail list names CHANGE.
    netservices::OutgoingMail changeoverMail{netservices::MailKind::Changeover, {}, {}, {}};
};

// Builds the program's mail jobs and gives "Force Email Now" its job.
void wireMail(Program& p);

// The builders over the program's state (their errors under the routine
// policy, each under its own name).
netservices::OutgoingMail genmail(Program& p);
netservices::OutgoingMail genAlarmMail(Program& p);
// With "e-mail too" the monthly summary and the pages follow the body.
netservices::OutgoingMail gencomail(Program& p);

// Per-block step: on a station PC a standing alarm with "Send an e-mail on
// alarm" ticked is asked of the mail job once unless a mail is being sent;
// AlarmMailSent is set whatever becomes of the send (the periodic save
// clears it).
void sendAlarmMail(Program& p);

// The data mail of listed-time entry i: built, with "e-mail too" the summary
// and the pages, then asked of the mail job.
void sendListedMail(Program& p, int entry);
