#include "app/JobEnd.h"

#include <memory>

void afterJob(Job& job, QObject& context, std::function<void()> then)
{
    if (!job.running()) {
        then();
        return;
    }
    auto link = std::make_shared<QMetaObject::Connection>();
    *link = QObject::connect(&job, &Job::finished, &context, [link, then = std::move(then)](Job::Outcome o) {
        QObject::disconnect(*link);
        if (o != Job::Outcome::Abandoned)
            then();
    });
}
