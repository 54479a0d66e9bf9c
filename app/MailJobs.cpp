/*
 * Builds the program's mail jobs and the mail builders over its state. MailJobs holds a
 * ProgramDesk over the main window and five timers, and a MailJob whose context reads the
 * program's settings, job rules and connection. Its follow-up work covers dialog locks, the
 * report, the pages and an FTP upload started by mail. Every builder goes through build, which
 * stamps the mail, runs the builder as one routine step under the error policy and then marks the
 * routine done. wireMail registers the job with the job rules and gives the internet dialog's mail
 * button its work.
 */
#include "app/MailJobs.h"

#include "app/Program.h"
#include "app/SummaryWiring.h"
#include "core/DialogLocks.h"
#include "core/ErrorPolicy.h"
#include "core/ProgramLog.h"
#include "netservices/ForceButtons.h"
#include "netservices/MailSend.h"
#include "platform/MailSender.h"
#include "platform/ProgramFolder.h"
#include "publish/FtpUpload.h"
#include "publish/PublishJobs.h"

namespace {

// sender is a function, so the job fetches poSendMail when it sends rather than when the context
// is built.
netservices::MailJobContext jobContext(Program& p, netservices::NetDesk& desk)
{
    return {.run = p.run,
            .lanClient = p.settings.comms.fromnet,
            .jobs = p.jobRules,
            .alarm = p.stationLink.alarm,
            .net = p.settings.internet,
            .logs = p.settings.log,
            .display = p.settings.display,
            .desk = desk,
            .connection = p.netServices.connection,
            .sender = [&p] { return p.netServices.poSendMail.get(); },
            .followUp = {.lockDialogs = [&p] { lockVisibleSettingsDialogs(p.dialogLocks, p.windows()); },
                         .AutoGenreport = [&p] { runAutoGenreport(p); },
                         .genhtml = [&p] { genhtml(p.publish); },
                         .FTPupload = [&p] { FTPupload(p.publish, FtpStart::ByMail); }}};
}

// Runs one builder over what the tags read now. A builder that fails leaves
// an empty body of its kind.
template <class Build>
netservices::OutgoingMail build(Program& p, netservices::MailKind kind, const QString& name, Build&& builder)
{
    // The tags are read once, so the stamp and the body share the same clock and month names.
    const publish::TagContext tags = tagContext(p.publish);
    const netservices::MailBuildRun run{tags, platform::programFolder(), p.publishing.upload.dsection,
                                        [&p](const QString& line) { appendProgramLog(p.stationLink.clock.dtvar, line); }};
    netservices::OutgoingMail mail = netservices::stampedMail(kind, tags.clock, tags.months);
    // For genmail the error label reads " encountered in genmail."; on an error, mail keeps its
    // stamped body.
    runRoutine(p.policy(), QStringLiteral(" encountered in ") + name + QLatin1Char('.'),
               [&](Routine& r) { r.step([&] { mail = builder(run); }); });
    p.policy().routineDone();
    return mail;
}

}  // namespace

// desk is declared before job, so it is built first and jobContext can safely take a reference to
// it.
MailJobs::MailJobs(Program& p)
    : desk(p.windows(), p.statusMessage, p.stationLink.live, p.stationLink.clock,
           {p.stationLink.TimComFail, p.publishing.TimerFTP, p.netServices.timWU, p.publishing.TimUI,
            p.stationLink.TimAlarm}),
      job(jobContext(p, desk))
{
}

void wireMail(Program& p)
{
    p.mailJobs = std::make_unique<MailJobs>(p);
    netservices::MailJob& job = p.mailJobs->job;
    // This registers the job under LongJob::Mail, the same key sendAlarmMail asks p.jobRules
    // about.
    p.jobRules.attach(LongJob::Mail, job, [&job] { job.revisit(); });
    p.netServices.internetJobs.cmdMail_Click = [&p] {
        // Both callbacks share mail by reference: the first builds it and the second hands it to
        // the job.
        netservices::OutgoingMail mail;
        netservices::ForceDesk desk{p.internet, p.statusMessage, p.buttons};
        netservices::cmdMail_Click(desk, {[&] { mail = genmail(p); },
                                          [&](const netservices::ForceFinished& finished) {
                                              const netservices::MailAsked asked = p.mailJobs->job.uploadmail(mail, true);
                                              // When the job returns no send to wait for, the
                                              // force finishes at once and its dialog comes back.
                                              if (!asked.send)
                                                  return finished();
                                              // The mail's send runs once, when its turn comes.
                                              QObject::connect(asked.send, &Job::finished, &p, [finished](Job::Outcome o) {
                                                  // An abandoned send (the program is closing) does
                                                  // not bring the dialog back.
                                                  if (o != Job::Outcome::Abandoned)
                                                      finished();
                                              });
                                          }});
    };
}

netservices::OutgoingMail genmail(Program& p)
{
    return build(p, netservices::MailKind::Data, QStringLiteral("genmail"),
                 [](const netservices::MailBuildRun& run) { return netservices::genmail(run); });
}

netservices::OutgoingMail genAlarmMail(Program& p)
{
    return build(p, netservices::MailKind::Alarm, QStringLiteral("genAlarmMail"),
                 [&p](const netservices::MailBuildRun& run) { return netservices::genAlarmMail(run, p.stationLink.alarm); });
}

netservices::OutgoingMail gencomail(Program& p)
{
    // Read once before the build, so the whole build uses one value.
    const bool emailToo = p.settings.internet.mail.EMailToo;
    // Unlike in sendListedMail, the summary and pages run inside the builder, so their errors fall
    // under gencomail's routine label.
    const netservices::ChangeoverMailWork work{[&p] { runAutoGenreport(p); }, [&p] { genhtml(p.publish); }};
    return build(p, netservices::MailKind::Changeover, QStringLiteral("gencomail"),
                 [&](const netservices::MailBuildRun& run) { return netservices::gencomail(run, emailToo, work); });
}

void sendAlarmMail(Program& p)
{
    if (p.settings.comms.fromnet || p.stationLink.alarm.AlarmMailSent || !p.alarmSettings.chkAlarmMail
        || !p.stationLink.alarm.AlarmCondition || p.jobRules.runs(LongJob::Mail))
        return;
    const netservices::OutgoingMail mail = genAlarmMail(p);
    p.mailJobs->job.uploadmail(mail);
    p.stationLink.alarm.AlarmMailSent = true;
}

// The entry number is not used: every listed time sends the same data mail.
void sendListedMail(Program& p, int)
{
    const netservices::OutgoingMail mail = genmail(p);
    // The report and pages run after the body is built and before the mail is handed to the job.
    if (p.settings.internet.mail.EMailToo) {
        runAutoGenreport(p);
        genhtml(p.publish);
    }
    p.mailJobs->job.uploadmail(mail);
}
