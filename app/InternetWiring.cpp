/*
 * Reads the FTP settings through netservices::getFTP, which is given the program's settings and
 * callbacks, then applies the result to the FTP timer and component. Also gives the internet jobs'
 * quit a close of the FTP connection.
 */
#include "app/InternetWiring.h"

#include "app/Program.h"
#include "core/ProgramLog.h"
#include "netservices/InternetDialog.h"
#include "netservices/InternetSettingsLoad.h"

void loadInternetSettings(Program& p)
{
    netservices::InternetLoadEnv env;
    env.lanClient = p.settings.comms.fromnet;
    env.cochanged = &p.unitsChange.cochanged;
    env.fullystarted = p.run.fullystarted;
    env.aprsIntervalNotice = showAprsIntervalNotice;
    env.log = [&p](const QString& line) { appendProgramLog(p.stationLink.clock.dtvar, line); };
    const netservices::InternetLoadResult r =
        netservices::getFTP(p.IniFile, p.settings.internet, p.netServices.internetDialog.enables, p.netServices.creds, env);
    // The timer is stopped only when the result asks for it; otherwise it keeps whatever running
    // state it had.
    if (r.stopTimerFTP)
        p.publishing.TimerFTP.stop();
    p.publishing.XTFtp1.PassiveMode = r.PassiveMode;
    // The load ends as a routine that completed: no error is left pending.
    p.policy().routineDone();
}

void wireInternetDialog(Program& p)
{
    p.netServices.internetJobs.quitFtp = [&p] { p.publishing.XTFtp1.CloseConnection(); };
}
