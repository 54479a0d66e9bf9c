#pragma once
// The continuation of a click that started a job (a force button brings its
// dialog back): it runs once the job's run has ended.
#include "core/Job.h"

#include <functional>

// Runs then once job's run has ended, from its finished(); at once when it
// does not run (it was refused, or ended inside the call that started it).
// Not after an abandoned run: the program is closing. context: then is
// dropped when it goes.
void afterJob(Job& job, QObject& context, std::function<void()> then);
