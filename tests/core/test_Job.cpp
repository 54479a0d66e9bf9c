#include "core/Job.h"
#include "support/InstalledClock.h"

#include "core/ErrorPolicy.h"
#include "core/RoutineError.h"
#include "platform/Services.h"
#include "support/Fakes.h"
#include "support/WaitLimit.h"

#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A job whose steps the test writes: run() runs `first`; every notice the
// base class gives is recorded.
class ScriptedJob final : public Job {
public:
    using Job::after;
    using Job::await;
    using Job::finish;
    using Job::later;
    using Job::runStep;
    using Job::setStep;

    std::function<void()> first;
    QStringList events;

    ScriptedJob()
    {
        connect(this, &Job::finished, this, [this](Outcome o) { events << "finished " + name(o); });
    }
    static QString name(Outcome o)
    {
        switch (o) {
        case Outcome::Done: return "done";
        case Outcome::Failed: return "failed";
        case Outcome::Abandoned: return "abandoned";
        }
        return {};
    }

protected:
    void run() override
    {
        if (first)
            first();
    }
    void failing(const JobError& e) override { events << "failing " + e.description; }
    void ending(Outcome o) override { events << "ending " + name(o); }
};

class Jobs : public ::testing::Test {
protected:
    InstalledClock installed_;  // the program's clock while the test runs
    FakeClock& clock = installed_.clock;
};

// A run: started once, its step said, its waits on the program's clock, one
// notice of its end; started again afterwards.
TEST_F(Jobs, ARunGoesOnFromItsTimersAndEndsOnce)
{
    ScriptedJob job;
    job.first = [&] {
        job.setStep("pausing");
        job.after(1000, [&] {
            job.setStep("closing");
            job.after(500, [&] { job.finish(Job::Outcome::Done); });
        });
        job.after(5000, [&] { job.events << "late wait"; });
    };
    EXPECT_TRUE(job.start());
    EXPECT_TRUE(job.running());
    EXPECT_FALSE(job.start());  // one run at a time
    EXPECT_EQ(job.step(), "pausing");
    clock.advance(999);
    EXPECT_EQ(job.step(), "pausing");
    clock.advance(1);
    EXPECT_EQ(job.step(), "closing");
    clock.advance(500);
    EXPECT_FALSE(job.running());
    EXPECT_EQ(job.step(), "");
    EXPECT_EQ(job.events, QStringList({"ending done", "finished done"}));
    EXPECT_EQ(clock.armedCount(), 0);  // the run's other wait stopped with it
    clock.advance(10000);
    EXPECT_EQ(job.events.size(), 2);

    job.first = [&] { job.finish(Job::Outcome::Done); };
    EXPECT_TRUE(job.start());
    EXPECT_EQ(job.events.size(), 4);
}

// One policy for a step that throws: the program's end abandons the job, any
// other error fails it with its description after the job's own notice.
TEST_F(Jobs, AStepThatThrows)
{
    const struct {
        const char* name;
        std::function<void()> step;
        QStringList events;
        Job::Outcome outcome;
        QString error;
    } cases[] = {
        {"routine error", [] { throw RoutineError(errnum::PathFileAccess, "Path/File access error"); },
         {"failing Path/File access error", "ending failed", "finished failed"}, Job::Outcome::Failed,
         "Path/File access error"},
        {"library error", [] { throw std::runtime_error("bad thing"); },
         {"failing bad thing", "ending failed", "finished failed"}, Job::Outcome::Failed, "bad thing"},
        {"program ending", [] { throw RoutineAborted{}; }, {"ending abandoned", "finished abandoned"},
         Job::Outcome::Abandoned, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedJob job;
        job.first = [&] { job.after(100, c.step); };
        job.start();
        clock.advance(100);
        EXPECT_EQ(job.events, c.events);
        EXPECT_EQ(job.outcome(), c.outcome);
        EXPECT_EQ(job.errorText(), c.error);
        EXPECT_FALSE(job.running());
    }
}

// Abandoned: its waits and its queued steps dropped, finished once.
TEST_F(Jobs, AbandonedNothingOfTheRunGoesOn)
{
    ScriptedJob job;
    job.first = [&] {
        job.after(100, [&] { job.events << "wait"; });
        job.later([&] { job.events << "later"; });
    };
    job.start();
    job.abandon();
    job.abandon();  // idle: nothing
    clock.advance(1000);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(job.events, QStringList({"ending abandoned", "finished abandoned"}));
}

// A sub-job: started by its parent and awaited; a parent that ends first
// abandons the sub-job it started; a running sub-job is joined, not owned;
// a sub-job abandoned from outside abandons the parent.
TEST_F(Jobs, SubJobs)
{
    ScriptedJob parent, sub;
    sub.first = [&] { sub.after(200, [&] { sub.finish(Job::Outcome::Failed); }); };
    parent.first = [&] {
        parent.await(sub, [&](Job::Outcome o) { parent.events << "sub " + ScriptedJob::name(o); });
    };
    parent.start();
    EXPECT_TRUE(sub.running());
    clock.advance(200);
    EXPECT_EQ(parent.events, QStringList({"sub failed"}));
    EXPECT_TRUE(parent.running());

    parent.finish(Job::Outcome::Done);
    parent.start();  // starts the sub again
    parent.finish(Job::Outcome::Done);
    EXPECT_FALSE(sub.running());
    EXPECT_EQ(sub.events.last(), "finished abandoned");

    // Joined: the parent's end leaves it running.
    sub.start();
    parent.start();
    parent.finish(Job::Outcome::Done);
    EXPECT_TRUE(sub.running());

    // Abandoned from outside.
    parent.start();
    sub.abandon();
    EXPECT_FALSE(parent.running());
    EXPECT_EQ(parent.outcome(), Job::Outcome::Abandoned);
}

// A step from the event loop runs after the current event, inside the run.
TEST_F(Jobs, LaterRunsFromTheEventLoop)
{
    ScriptedJob job;
    job.first = [&] { job.later([&] { job.finish(Job::Outcome::Done); }); };
    job.start();
    EXPECT_TRUE(job.running());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !job.running(); }, HungMs));
}

}  // namespace
