/*
 * Runs the minute's scheduled tasks through the graphs module. It builds a context that refers to
 * the graph store, the day extremes, the station clock and the decoded readings, and it adds
 * callbacks back into the mail, dialog-lock, graph and log code.
 */
#include "app/MinuteTasks.h"

#include "app/MailJobs.h"
#include "app/Program.h"
#include "core/DialogLocks.h"
#include "core/ProgramLog.h"
#include "graphs/Graphs.h"
#include "graphs/MinuteTasks.h"
#include "records/BusyCheck.h"

void RunScheduledTasks(Program& p)
{
    const MailSettings& mail = p.settings.internet.mail;
    graphs::MinuteTaskContext c{p.graphing.graph, p.dayRecords.ext, p.stationLink.clock, p.stationLink.decoded};
    c.lanClient = p.settings.comms.fromnet;
    c.sendMail = mail.EMailEn;
    c.MailList = mail.MailList;
    // The rain-reference path is filled only when rainReferenceDue accepts this PC's role and the
    // block's sent time; on any other minute it is left as the context gives it.
    if (graphs::rainReferenceDue(c.lanClient, p.dayRecords.ext, p.stationLink.clock.sentTime()))
        c.rnslmPath = Program::file(QStringLiteral("rnslm.dat"));
    c.sendListedMail = [&p](int i) { sendListedMail(p, i); };
    c.unlockDialogs = [&p] { unlockSettingsDialogs(p.dialogLocks); };
    c.addGraphPoint = [&p] { addGraphPoint(p.graphs); };
    c.updateWindHistory = [&p] { UpdateWindHistory(p.graphs); };
    // A file held elsewhere is left for the next minute's task.
    c.fileFree = [](const QString& path) { return busycheck::fileFree(path, {}); };
    c.log = [&p](const QString& m) { appendProgramLog(p.stationLink.clock.dtvar, m); };
    graphs::RunScheduledTasks(c);
}
