#include "app/MinuteTasks.h"

#include "app/Program.h"
#include "core/ProgramLog.h"
#include "graphs/Graphs.h"
#include "graphs/MinuteTasks.h"
#include "records/BoundedWait.h"

namespace {

// A dialog that a changeover or a mail job locked gets its own caption back
// and is enabled again.
void unlock(DialogLock& d, const QString& caption)
{
    if (d.Enabled)
        return;
    d.Caption = caption;
    d.Enabled = true;
}

void unlockSettingsDialogs(SettingsDialogLocks& l)
{
    unlock(l.comms, QStringLiteral("Ostrel Setup"));
    unlock(l.internet, QStringLiteral("Ostrel FTP / Email Setup"));
    unlock(l.units, QStringLiteral("Ostrel Units Setup"));
}

}  // namespace

void sendListedMail(Program&, int) {}

void RunScheduledTasks(Program& p)
{
    const MailSettings& mail = p.settings.internet.mail;
    graphs::MinuteTaskContext c{p.graph, p.ext, p.clock, p.reading};
    c.lanClient = p.settings.comms.fromnet;
    c.sendMail = mail.EMailEn;
    c.MailList = mail.MailList;
    c.rnslmPath = Program::file(QStringLiteral("rnslm.dat"));
    c.sendListedMail = [&p](int i) { sendListedMail(p, i); };
    c.unlockDialogs = [&p] { unlockSettingsDialogs(p.dialogLocks); };
    c.addGraphPoint = [&p] { addGraphPoint(p.graphs); };
    c.updateWindHistory = [&p] { UpdateWindHistory(p.graphs); };
    c.waitUntilFree = [](const QString& path) { return boundedwait::whileFileInUse(path, 5000, {}); };
    c.log = [&p](const QString& m) { appendProgramLog(p.clock.dtvar, m); };
    graphs::RunScheduledTasks(c);
}
