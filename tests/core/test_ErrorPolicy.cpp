/*
 * Checks how a routine run through runRoutine handles a RoutineError thrown in one of its steps.
 * The first error beeps and sets the host's DuplicateError until complete(); with no AfterWait
 * argument the step is then retried at once. A second error before that completion beeps again,
 * shows the fatal box, sets HaveError and calls the host's RestoreFromTray and ExitCommand hooks,
 * which the fixture counts.
 */
#include "core/ErrorPolicy.h"

#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QTimer>

namespace {

class ErrorPolicy : public TestEnv {
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        // Counting the hooks lets each test check that the fatal path restores the window and
        // exits exactly once, and that a recovered error does neither.
        host.RestoreFromTray = [this] { ++restores; };
        host.ExitCommand = [this] { ++exits; };
    }
    int restores = 0;
    int exits = 0;
    ErrorPolicyHost host;
};

// The retry comes at once: no time passes and no other handler runs inside
// the failing routine (an event already waiting runs after it).
TEST_F(ErrorPolicy, FirstErrorRetriesTheStepAtOnceServingNoEvents)
{
    clock.time = QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59));
    const quint32 start = clock.ticks;
    bool otherHandlerRan = false;
    // Queued with zero delay, so only an event-loop pass can run it; it must still be waiting when
    // runRoutine returns.
    QTimer::singleShot(0, [&] { otherHandlerRan = true; });
    int calls = 0;
    runRoutine(host, " encountered in extremes.", [&](Routine& r) {
        r.step([&] {
            // Only the first call throws, so the immediate retry reaches the checks below.
            if (++calls == 1)
                throw RoutineError(53, "File not found");
            EXPECT_EQ(clock.ticks, start);
            EXPECT_FALSE(otherHandlerRan);
        });
        EXPECT_TRUE(host.DuplicateError());  // set until the routine completes
        r.complete();
    });
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(clock.ticks, start);
    EXPECT_EQ(clock.time, QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59)));
    EXPECT_FALSE(otherHandlerRan);
    // One beep for the one error; the retry succeeded, so no box is shown and nothing exits.
    EXPECT_EQ(sound.beeps, 1);
    EXPECT_FALSE(host.DuplicateError());
    EXPECT_TRUE(boxes.shown.isEmpty());
    EXPECT_EQ(exits, 0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(otherHandlerRan);
}

TEST_F(ErrorPolicy, SecondErrorShowsTheFatalBoxAndRunsExit)
{
    int after = 0;
    runRoutine(host, " encountered in OnComm.", [&](Routine& r) {
        // Throws on every call, so the immediate retry fails too and is the second error.
        r.step([&] { throw RoutineError(9, "Subscript out of range"); });
        ++after;
    });
    // The fatal path leaves the routine body, so the line after the step never runs.
    EXPECT_EQ(after, 0);
    EXPECT_EQ(sound.beeps, 2);
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].text, "Unrecoverable error 9 encountered in OnComm.\r\nOstrel will now exit.");
    EXPECT_EQ(boxes.shown[0].title, "Ostrel");
    EXPECT_EQ(boxes.shown[0].buttons, platform::MsgButtons::OK);
    EXPECT_EQ(boxes.shown[0].icon, platform::MsgIcon::None);
    EXPECT_TRUE(host.HaveError());
    EXPECT_EQ(restores, 1);
    EXPECT_EQ(exits, 1);
}

TEST_F(ErrorPolicy, LoadNamesTheDescription)
{
    // With the final true, the fatal text carries the description after the error number, unlike
    // the OnComm text above.
    Routine load(host, " encountered in Load.", Routine::AfterWait::RepeatStep, true);
    EXPECT_EQ(load.fatalText(57, "Device I/O error"),
              "Unrecoverable error 57 Device I/O error encountered in Load.\r\nOstrel will now exit.");
}

TEST_F(ErrorPolicy, ErrorInAnotherRoutineBeforeTheFirstCompletesIsFatal)
{
    // The first routine's retried step calls a second routine, which fails.
    int calls = 0;
    runRoutine(host, " encountered in extremes.", [&](Routine& r) {
        r.step([&] {
            if (++calls == 1)
                throw RoutineError(5, "x");
            // Starts while the outer routine's DuplicateError is still set, so this first inner
            // error counts as the second.
            runRoutine(host, " encountered in TimComFail.", [&](Routine& inner) {
                inner.step([] { throw RoutineError(11, "Division by zero"); });
            });
        });
    });
    // The inner error is the second one: the program ends, once.
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(host.HaveError());
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].text, "Unrecoverable error 11 encountered in TimComFail.\r\nOstrel will now exit.");
}

TEST_F(ErrorPolicy, NextStepModeGoesOnWithTheNextStep)
{
    QStringList order;
    runRoutine(
        host, " encountered in getFTP.",
        [&](Routine& r) {
            // In NextStep mode a failed step returns false instead of repeating, and the body goes
            // on.
            EXPECT_FALSE(r.step([&] {
                order << "a";
                throw RoutineError(13, "Type mismatch");
            }));
            r.step([&] { order << "b"; });
            r.complete();
        },
        Routine::AfterWait::NextStep);
    EXPECT_EQ(order, (QStringList{"a", "b"}));
    EXPECT_FALSE(host.DuplicateError());
}

}  // namespace
