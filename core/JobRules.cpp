/*
 * Keeps one entry per long job, indexed by LongJob: the attached job, read only for whether it
 * runs, its re-run function, and the owed mark that owe() sets and takeTurns clears.
 */
#include "core/JobRules.h"

#include "core/Job.h"

void JobRules::attach(LongJob which, const Job& job, std::function<void()> rerun)
{
    entry(which).job = &job;
    entry(which).rerun = std::move(rerun);
}

bool JobRules::runs(LongJob which) const
{
    const Job* job = entry(which).job;
    return job && job->running();
}

bool JobRules::anyRuns() const
{
    return runs(LongJob::FtpUpload) || runs(LongJob::Mail) || runs(LongJob::WeatherNet);
}

void JobRules::owe(LongJob which)
{
    entry(which).owed = true;
}

bool JobRules::owed(LongJob which) const
{
    return entry(which).owed;
}

void JobRules::takeTurns(const std::function<void(LongJob which, bool owed)>& turn)
{
    // WeatherNet gets no turn here.
    for (LongJob which : {LongJob::FtpUpload, LongJob::Mail}) {
        const bool wasOwed = std::exchange(entry(which).owed, false);
        turn(which, wasOwed);
    }
}

void JobRules::rerun(LongJob which) const
{
    if (entry(which).rerun)
        entry(which).rerun();
}
