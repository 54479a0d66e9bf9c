#include "core/ErrorPolicy.h"

#include "support/TestEnv.h"

namespace {

class ErrorPolicy : public TestEnv {
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        host.RestoreFromTray = [this] { ++restores; };
        host.ExitCommand = [this] { ++exits; };
    }
    int restores = 0;
    int exits = 0;
    ErrorPolicyHost host;
};

TEST_F(ErrorPolicy, FirstErrorWaitsMoreThanTwoSecondsAndRetriesTheStep)
{
    int calls = 0;
    quint32 retriedAt = 0;
    const quint32 start = clock.ticks;
    runRoutine(host, " encountered in extremes.", [&](Routine& r) {
        r.step([&] {
            if (++calls == 1)
                throw RoutineError(53, "File not found");
            retriedAt = clock.ticks;
        });
        EXPECT_TRUE(host.DuplicateError());  // set until the routine completes
        r.complete();
    });
    EXPECT_EQ(calls, 2);
    EXPECT_GT(retriedAt - start, 2000u);
    EXPECT_EQ(sound.beeps, 1);
    EXPECT_FALSE(host.DuplicateError());
    EXPECT_TRUE(boxes.shown.isEmpty());
    EXPECT_EQ(exits, 0);
}

TEST_F(ErrorPolicy, SecondErrorShowsTheFatalBoxAndRunsExit)
{
    int after = 0;
    runRoutine(host, " encountered in OnComm.", [&](Routine& r) {
        r.step([&] { throw RoutineError(9, "Subscript out of range"); });
        ++after;
    });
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
    Routine load(host, " encountered in Load.", Routine::AfterWait::RepeatStep, true);
    EXPECT_EQ(load.fatalText(57, "Device I/O error"),
              "Unrecoverable error 57 Device I/O error encountered in Load.\r\nOstrel will now exit.");
}

TEST_F(ErrorPolicy, ErrorInAnotherRoutineDuringTheWaitIsFatal)
{
    // While the first routine waits, a timer event runs a second routine that fails.
    bool fired = false;
    clock.onSleep = [&](int) {
        if (fired)
            return;
        fired = true;
        runRoutine(host, " encountered in TimComFail.", [&](Routine& r) {
            r.step([] { throw RoutineError(11, "Division by zero"); });
        });
    };
    runRoutine(host, " encountered in extremes.", [&](Routine& r) {
        r.step([&] { throw RoutineError(5, "x"); });
    });
    clock.onSleep = nullptr;
    // The inner error is the second one: the program ends, once.
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(host.HaveError());
}

TEST_F(ErrorPolicy, NextStepModeGoesOnAfterTheWait)
{
    QStringList order;
    runRoutine(
        host, " encountered in getFTP.",
        [&](Routine& r) {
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

TEST_F(ErrorPolicy, WaitIsMeasuredAcrossMidnightAndTickWrap)
{
    clock.time = QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59));
    clock.ticks = 0xFFFFFFFFu - 500;
    int calls = 0;
    runRoutine(host, " encountered in extremes.", [&](Routine& r) {
        r.step([&] {
            if (++calls == 1)
                throw RoutineError(5, "x");
        });
    });
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(clock.time.date(), QDate(2027, 1, 1));
    EXPECT_LT(clock.time.time(), QTime(0, 0, 3));
}

}  // namespace
