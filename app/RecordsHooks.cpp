#include "app/RecordsHooks.h"

#include "app/MinuteTasks.h"
#include "app/Program.h"
#include "app/WeatherNetJobs.h"
#include "graphs/Graphs.h"
#include "netservices/MailJobs.h"
#include "publish/FtpUpload.h"

namespace {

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
    h.RunScheduledTasks = [&p] { RunScheduledTasks(p); };
    h.UpdateWindHistory = [&p] { UpdateWindHistory(p.graphs); };
    h.resetGraphStore = [&p] { resetGraphStore(p.graphs); };
    h.gencomail = [&p] { changeoverMail(p); };
    h.uploadmail = [&p] { uploadmail(p.net); };
    h.clearSummaryUploaded = [&p] { p.upload.summary_uploaded = false; };
    h.FTPupload = [&p] { FTPupload(p.publish); };
    h.wunderground = [&p] { p.weatherNetJobs->cycle.wunderground(); };
}
