/*
 * Drives a Job's runs: start() bumps the run number and runs run() through runStep. runStep turns
 * a thrown RoutineAborted into abandon(), and any other error into failing() and finish(Failed).
 * Later steps come from later(), after() timers and await() on sub-jobs, and each checks the run
 * number so a step from an ended run is dropped. finish() ends a run once: endRun stops the waits
 * and abandons the sub-jobs this run started, then ending() and finished() follow.
 */
#include "core/Job.h"

#include "core/ErrorPolicy.h"
#include "platform/ClockTimer.h"

#include <utility>

Job::Job(QObject* parent) : QObject(parent) {}

Job::~Job()
{
    for (const Sub& s : std::as_const(subs_))
        disconnect(s.link);
    qDeleteAll(waits_);
}

bool Job::start()
{
    if (running_)
        return false;
    running_ = true;
    // The new run number invalidates queued steps and sub-job links of earlier runs.
    ++run_;
    outcome_ = Outcome::Done;
    error_.clear();
    runStep([this] { run(); });
    return true;
}

void Job::abandon()
{
    finish(Outcome::Abandoned);
}

void Job::setStep(const QString& text)
{
    if (step_ == text)
        return;
    step_ = text;
    emit stepChanged(step_);
}

void Job::runStep(const std::function<void()>& f)
{
    if (!running_)
        return;
    try {
        f();
    } catch (const RoutineAborted&) {
        abandon();  // the program is ending
    } catch (...) {
        const JobError e = currentJobError();
        // The failing step may itself have ended the run by finish or abandon, in which case its
        // error is not reported.
        if (!running_)
            return;
        error_ = e.description;
        try {
            failing(e);
        } catch (...) {
            // The notice of the error failed as well: the run ends anyway.
        }
        finish(Outcome::Failed);
    }
}

void Job::later(std::function<void()> f)
{
    const quint64 run = run_;
    QMetaObject::invokeMethod(
        this,
        [this, run, f = std::move(f)] {
            if (running_ && run_ == run)
                runStep(f);
        },
        Qt::QueuedConnection);
}

void Job::after(int ms, std::function<void()> f)
{
    auto* t = new platform::ClockTimer(this);
    waits_ << t;
    connect(t, &platform::ClockTimer::timeout, this, [this, t, f = std::move(f)] {
        waits_.removeOne(t);
        t->deleteLater();
        runStep(f);
    });
    t->start(ms);
}

void Job::stopWaits()
{
    for (platform::ClockTimer* t : std::exchange(waits_, {})) {
        t->stop();
        t->deleteLater();
    }
}

void Job::await(Job& sub, std::function<void(Outcome)> then)
{
    if (!running_)
        return;
    const quint64 run = run_;
    Sub s{&sub, {}, false};
    s.link = connect(&sub, &Job::finished, this, [this, run, then = std::move(then), sub = &sub](Outcome o) {
        for (qsizetype i = 0; i < subs_.size(); ++i)
            if (subs_[i].job == sub) {
                disconnect(subs_.takeAt(i).link);
                break;
            }
        if (!running_ || run_ != run)
            return;
        if (o == Outcome::Abandoned)
            return abandon();
        runStep([&] { then(o); });
    });
    // A sub-job already running is joined, not restarted, and started stays false so endRun leaves
    // it running.
    if (!sub.running()) {
        s.started = true;
        subs_ << s;
        sub.start();
        return;
    }
    subs_ << s;
}

void Job::endRun()
{
    stopWaits();
    for (const Sub& s : std::exchange(subs_, {})) {
        disconnect(s.link);
        if (s.started && s.job)
            s.job->abandon();
    }
}

void Job::finish(Outcome outcome)
{
    if (!running_)
        return;
    // Cleared before endRun and ending(), so a re-entrant finish or abandon from them returns at
    // once.
    running_ = false;
    outcome_ = outcome;
    if (outcome != Outcome::Failed)
        error_.clear();
    endRun();
    try {
        ending(outcome);
    } catch (...) {
        // Letting go cannot fail the run again: it has ended.
    }
    setStep({});
    emit finished(outcome);
}
