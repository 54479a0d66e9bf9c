#pragma once
// A job: work that runs beside the window and the station link (an upload, a
// mail, a network test). It is started, returns at once and goes on from its
// events (a server's reply, its timers on the program's clock, the end of a
// sub-job) until it ends, which it says in one way: finished(outcome).
//
// - A job runs one run at a time; start() while it runs does nothing. A job
//   ended can be started again.
// - step() says what it is doing ("connecting", "sending the mail").
// - abandon() is the one way to end a job from outside (the program's exit,
//   a watchdog that gives it up): its timers stop, the sub-jobs it started
//   are abandoned, it lets go of what it holds, nothing of the run goes on.
// - A step that throws: the program's end (RoutineAborted) abandons the job;
//   any other error fails it with the error's description, after the job's
//   own notice and log line for it (failing()).
// - Its timers run on the program's clock (platform/ClockTimer.h), so a test
//   moves the job on by moving its clock on; they stop when the run ends.
// - A sub-job is a job: await() starts it (or joins its run) and goes on from
//   its end.
#include "core/JobError.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

namespace platform {
class ClockTimer;
}

class Job : public QObject {
    Q_OBJECT
public:
    enum class Outcome {
        Done,       // ended by itself; what became of the work its class tells
        Failed,     // an error ended it (errorText() says which)
        Abandoned,  // ended from outside
    };
    Q_ENUM(Outcome)

    explicit Job(QObject* parent = nullptr);
    ~Job() override;

    // Starts a run: the job runs from here on and its first step (run())
    // runs now, under the step policy. False, and nothing done, while a run
    // goes on.
    bool start();
    // Ends a running job at once, reporting nothing; finished(Abandoned)
    // follows. Nothing while the job is idle.
    void abandon();

    bool running() const { return running_; }
    // What the job is doing now; empty while it is idle.
    const QString& step() const { return step_; }
    // How the last run ended, and the description of the error that failed it.
    Outcome outcome() const { return outcome_; }
    const QString& errorText() const { return error_; }

signals:
    // A run has ended, whichever way.
    void finished(Job::Outcome outcome);
    void stepChanged(const QString& step);

protected:
    // The run's first step.
    virtual void run() = 0;
    // A step threw (not the program's end): the job's notice and log line
    // for the error. The run then ends as Failed.
    virtual void failing(const JobError& e) { (void)e; }
    // The run ends, whichever way (its timers are stopped already): the job
    // lets go of what it holds. finished() follows.
    virtual void ending(Outcome outcome) { (void)outcome; }

    void setStep(const QString& text);
    // Runs f as a step of the current run under the step policy; nothing
    // when the job is not running.
    void runStep(const std::function<void()>& f);
    // Runs f as a step from the event loop, after the current event; dropped
    // when the run has ended by then.
    void later(std::function<void()> f);
    // Runs f as a step ms from now on the program's clock, by a timer the run
    // owns. A run's waits all stop when it ends, or by stopWaits().
    void after(int ms, std::function<void()> f);
    void stopWaits();
    // Starts sub, or joins its run when it runs already, and goes on with
    // then(outcome) as a step once it has ended. A sub-job abandoned from
    // outside abandons this job too (then is not called). A sub-job this run
    // started and still runs when the run ends is abandoned with it.
    void await(Job& sub, std::function<void(Outcome)> then);
    // Ends the run: ending(), then finished(). Nothing while idle.
    void finish(Outcome outcome);

private:
    struct Sub {
        QPointer<Job> job;
        QMetaObject::Connection link;
        bool started = false;
    };
    void endRun();

    bool running_ = false;
    quint64 run_ = 0;  // the run's number: steps of an earlier run are dropped
    QString step_;
    Outcome outcome_ = Outcome::Done;
    QString error_;
    QList<platform::ClockTimer*> waits_;
    QList<Sub> subs_;
};
