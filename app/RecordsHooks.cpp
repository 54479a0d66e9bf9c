/*
 * Fills the day-records hooks with calls into app/. gencomail stores the mail in
 * mailJobs->changeoverMail and uploadmail sends that stored mail, so mailJobs must exist before
 * either runs.
 */
#include "app/RecordsHooks.h"

#include "app/MailJobs.h"
#include "app/MinuteTasks.h"
#include "app/Program.h"
#include "graphs/Graphs.h"

void fillRecordsHooks(Program& p)
{
    DayRecordsHooks& h = p.dayRecords.hooks;
    h.RunScheduledTasks = [&p] { RunScheduledTasks(p); };
    h.resetGraphStore = [&p] { resetGraphStore(p.graphs); };
    h.gencomail = [&p] { p.mailJobs->changeoverMail = gencomail(p); };
    h.uploadmail = [&p] { p.mailJobs->job.uploadmail(p.mailJobs->changeoverMail); };
    h.clearSummaryUploaded = [&p] { p.publishing.upload.summary_uploaded = false; };
}
