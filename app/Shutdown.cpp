#include "app/Shutdown.h"

#include "app/MailJobs.h"
#include "app/Program.h"
#include "app/WeatherNetJobs.h"
#include "core/ProgramLog.h"
#include "core/UtilityModules.h"
#include "graphs/Graphs.h"
#include "platform/MessageBoxes.h"
#include "platform/ProcessControl.h"
#include "platform/Services.h"
#include "publish/FtpUpload.h"
#include "records/DayRecords.h"
#include "station/ProcessBlock.h"

namespace {

// Exit steps 4 and 5: the saves (unless a fatal error happened).
void saveBeforeExit(Program& p)
{
    if (p.policy().HaveError())
        return;
    SaveGraphData(p.graphs);
    SaveExtremes(p.records);
}

// The run ends by an error: a fatal one, or one that set the exit status
// (a port the headless load gave up on).
bool endsByError(Program& p)
{
    return p.policy().HaveError() || p.exitState.status != 0;
}

void writeStopLine(Program& p, const QString& reason)
{
    if (OstrelmodFileAlreadyOpen::IsFileAlreadyOpen(Program::file(QStringLiteral("osrprog.log"))))
        return;
    appendProgramLog(p.stationLink.clock.dtvar, QStringLiteral(" Program stopped, ") + reason
                            + (endsByError(p) ? QStringLiteral(" with error") : QString()));
}

// The jobs end first, so that nothing they log comes after the stop line: a
// LAN client's synchronisation (its socket closed, the file it was receiving
// removed), the mail job (a send under way cancelled, or logged as sent when
// the server already has the mail), the FTP cycle and the weather-network
// cycle with their sessions (connections dropped, requests cancelled).
void abandonJobs(Program& p)
{
    if (p.lanShare.clientSync)
        p.lanShare.clientSync->abandon();
    if (p.mailJobs)
        p.mailJobs->job.abandon();
    publish::ftpCycle(p.publish).abandon();
    if (p.weatherNetJobs)
        p.weatherNetJobs->cycle.abandon();  // its APRS-IS session with it
}

void closeMail(Program& p)
{
    if (!p.exitState.MailInitialised || !p.netServices.poSendMail)
        return;
    p.netServices.poSendMail->CloseSession();
    // A send still running is being cancelled; its job holds the component
    // until the cancel's outcome has arrived, so only an idle one is released.
    if (!p.netServices.poSendMail->Busy())
        p.netServices.poSendMail.reset();
}

// Exit steps 10 to 14.
void closeAndEnd(Program& p)
{
    for (platform::Winsock* s : {&p.lanShare.DATAsock, &p.lanShare.syncsock, &p.netServices.APRSsock})
        if (s->State() != platform::Winsock::sckClosed)
            s->Close();
    for (platform::Timer* t : {&p.stationLink.TimAlarm, &p.stationLink.Timer2, &p.stationLink.TimComFail,
                               &p.publishing.TimerFTP, &p.graphing.GrFailTimer, &p.TimDisplay, &p.publishing.TimUI,
                               &p.netServices.timWU, &p.dayRecords.TimLog, &p.publishing.TimFTPTOT,
                               &p.desktop.BIGTimer1})
        t->stop();
    static const Form order[] = {
        Form::Form2, Form::OstrelAdditional, Form::OstrelBIG, Form::OstrelComment,
        Form::OstrelComment2, Form::OstrelDisplay, Form::OstrelEditDSR, Form::OstrelFTPSetup,
        Form::Ostrellatlong, Form::OstrelSensor, Form::frmAbout, Form::frmAlarms, Form::frmFTPdebug,
        Form::FrmMarquee, Form::frmSetupUnits, Form::frmStart, Form::frmSync, Form::Ostrelconv,
        Form::Form1,
    };
    for (Form f : order)
        p.windows().unload(f);
    // Whoever started the program (a service manager, a script) learns of
    // an end by an error from the status.
    const int status = p.exitState.status != 0 ? p.exitState.status : p.policy().HaveError() ? FatalErrorStatus : 0;
    platform::process().endProcess(status);
}

}  // namespace

void mnuExit1_Click(Program& p)
{
    ModPlaySound::Click();
    p.desktop.TrayIcon.reset();
    p.run.ProgramClosing = true;
    abandonJobs(p);
    saveBeforeExit(p);
    if (!p.settings.comms.fromnet) {
        if (p.netServices.CnxByOTL && p.netServices.connection.IsConnected()) {
            if (platform::boxes().show(QStringLiteral("Do you wish to hang up the modem"),
                                       platform::MsgButtons::YesNo, platform::MsgIcon::Question,
                                       QStringLiteral("Ostrel message"))
                == platform::MsgResult::Yes)
                p.netServices.connection.HangUpDialUp();
        }
        if (p.stationLink.MSComm1->isOpen())
            p.stationLink.MSComm1->close();
    }
    closeMail(p);
    writeStopLine(p, QStringLiteral("normal exit"));
    p.exitState.ViaMenuExit = true;
    closeAndEnd(p);
}

void Form_Unload(Program& p)
{
    p.desktop.TrayIcon.reset();
    p.run.ProgramClosing = true;
    if (p.exitState.ViaMenuExit)
        return;
    abandonJobs(p);
    saveBeforeExit(p);
    if (!p.settings.comms.fromnet) {
        if (p.stationLink.MSComm1->isOpen())
            p.stationLink.MSComm1->close();
        closeMail(p);
    }
    writeStopLine(p, QStringLiteral("forced exit (Windows closing)"));
    p.exitState.ViaMenuExit = true;  // the windows' own unloads must not run this again
    closeAndEnd(p);
}

void Form_Resize(Program& p)
{
    updateCaption(p.station.sink, p.stationLink.cc);
    if (p.graphing.graph.activity.GraphsDisplayed && p.windows().mainState() == WindowState::Normal)
        p.desktop.manrestored = true;
}
