/*
 * Runs the continuation at once for a job that is not running; otherwise it runs once, on the next
 * finished signal, unless abandoned.
 */
#include "app/JobEnd.h"

void afterJob(Job& job, QObject& context, std::function<void()> then)
{
    if (!job.running()) {
        then();
        return;
    }
    QObject::connect(
        &job, &Job::finished, &context,
        [then = std::move(then)](Job::Outcome o) {
            if (o != Job::Outcome::Abandoned)
                then();
        },
        Qt::SingleShotConnection);
}
