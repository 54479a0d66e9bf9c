#include "app/RecordsHooks.h"

#include "app/Program.h"
#include "app/WeatherNetJobs.h"
#include "core/DialogLocks.h"
#include "graphs/Graphs.h"
#include "netservices/MailJobs.h"
#include "station/RainLastHour.h"

namespace {

// The day processing's last step. Least form until the minute tasks of
// graphs/MinuteTasks.h are wired: the settings dialogs that a changeover
// locked are unlocked, and once a minute (the block whose seconds are 30..39)
// the graph point is added with the rain of the last hour. It sends no
// listed-time mail and writes no wind history or rain-since-midnight file.
void scheduledTasks(Program& p)
{
    p.ext.coMailSent = false;
    unlockSettingsDialogs(p.dialogLocks);
    const int seconds = p.clock.logtime.mid(6, 2).toInt();
    if (seconds >= 30 && seconds <= 39 && !p.graph.grafsjustloaded) {
        updategraphs(p.graphs);
        CalcRainLastHour(p.station);
    }
    p.graph.grafsjustloaded = false;
}

// The changeover mail. Least form until the mail builders of
// netservices/MailBuilders.h are wired: builds no message; clears
// mailGenBusy, as the builder does at its end.
void changeoverMail(Program& p)
{
    p.busy.mailGenBusy = false;
}

}  // namespace

void fillRecordsHooks(Program& p)
{
    DayRecordsHooks& h = p.recordsHooks;
    h.RunScheduledTasks = [&p] { scheduledTasks(p); };
    h.gencomail = [&p] { changeoverMail(p); };
    h.uploadmail = [&p] { uploadmail(p.net); };
    h.clearSummaryUploaded = [&p] { p.upload.summary_uploaded = false; };
    h.wunderground = [&p] { p.weatherNetJobs->cycle.wunderground(); };
    // Left empty until their subsystems are wired: the graph store's reset
    // and the wind history (graphs/GraphFile.h, graphs/WindHistory.h: the
    // least graph store keeps no points) and the FTP upload (publish/): a
    // deferred job of theirs has nothing to run.
}
