/*
 * Runs an extremes pass over a DayState whose sensor checks, callbacks and rain hook only record
 * their names in calls, so a test can read the order of the pass's steps from that list. Each test
 * sets a flag on ctx or the state, runs extremes, and checks the calls, the extremes left by the
 * default Reading, and the error policy's duplicate flag.
 */
#include "records/DayFixture.h"
#include "records/DayProcessing.h"
#include "formatting/ReadingFormat.h"

#include <gtest/gtest.h>

namespace {

class DayProcessing : public ::testing::Test {
protected:
    void SetUp() override
    {
        // record makes one closure per section name; each call appends that name and sets
        // sensorsok true.
        auto record = [this](const char* name) { return [this, name] { calls << name; s.sensors.sensorsok = true; }; };
        s.checks = {record("OutTemp"), record("OutHum"), record("Wind"), record("Wind2"), record("Rain"),
                    record("Baro"), record("InTemp")};
        s.set(Reading{});
        // The first pass copies this rain total into rainatchange, which the order test checks as
        // 1234.
        s.reading.rainTotalMM = 1234;
        ctx.ResYesterday = [this] { calls << "ResYesterday"; };
        // This fails the test if coMailSent is still true when the mail is sent, so the order
        // test, which sets the flag first, proves the pass clears it before mailing.
        ctx.MailChangeover = [this] {
            EXPECT_FALSE(s.ext.coMailSent);
            calls << "MailChangeover";
        };
        ctx.RunScheduledTasks = [this] { calls << "RunScheduledTasks"; };
    }

    DayState s;
    AlarmSettings alarms;
    QStringList calls;
    RainAccounting rainAccounts;
    // Members are initialised in declaration order, so rain and ctx must stay below everything
    // they bind to; moved higher, they would bind references to members not yet built. The rain
    // hook records "rain" and returns false.
    RainTodayContext rain{s.ext, rainAccounts, s.reading.rainTotalMM, s.units, alarms, false,
                          [this] { calls << "rain"; return false; }, {}};
    LocationSettings location{QStringLiteral("51.5074"), QStringLiteral("-0.1278")};
    SunInputs sunIn{location, QDateTime(QDate(2026, 6, 21), QTime(12, 0)), QDateTime(QDate(2026, 6, 21), QTime(12, 0)),
                    platform::TimeZoneInformation{0, 0, -60, true}};
    clsSunrise calc;
    SunTimes sun;
    SunDisplay sunDisplay;
    // The policy starts with a first error already met, so DuplicateError is true before any pass.
    ErrorPolicyHost policy = [] {
        ErrorPolicyHost h;
        h.firstErrorMet();  // a first error met before the pass
        return h;
    }();
    bool unitsChanged = false;
    DayProcessingContext ctx{true, policy, unitsChanged, s.ctx, rain, sunIn, calc, sun, sunDisplay,
                             {}, {}, {}, {}};
};

}  // namespace

TEST_F(DayProcessing, NothingBeforeStartUpIsComplete)
{
    // With fullystarted false the pass runs no step at all, so firstrun and the duplicate flag
    // keep their start values.
    ctx.fullystarted = false;
    extremes(ctx);
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_TRUE(s.ext.firstrun);
    EXPECT_TRUE(policy.DuplicateError());
}

TEST_F(DayProcessing, TheStepsInTheirOrder)
{
    unitsChanged = true;
    s.ext.coMailSent = true;
    extremes(ctx);
    // First pass: the load twice (start values, then the units change); the
    // temperature section holds the dew point and, inside, the wind chill.
    EXPECT_EQ(calls, QStringList({"ResYesterday", "ResYesterday", "OutTemp", "OutHum", "Wind", "Wind2", "OutHum",
                                  "Wind", "Wind2", "Rain", "rain", "Baro", "InTemp", "MailChangeover",
                                  "RunScheduledTasks"}));
    EXPECT_FALSE(unitsChanged);
    EXPECT_FALSE(s.ext.firstrun);
    EXPECT_FALSE(policy.DuplicateError());
    EXPECT_EQ(sunDisplay.TxtSunrise.Text, "04:43:53");

    // Each section that ran starts from the block's own reading and minute.
    EXPECT_EQ(s.ext.maxtemp, 21.5);
    EXPECT_EQ(s.ext.mintemp, 21.5);
    EXPECT_EQ(s.ext.mintemptime, "12:00");
    EXPECT_EQ(s.ext.minbartime, "12:00");
    EXPECT_EQ(s.ext.maxhi, -999);  // no heat index
    EXPECT_EQ(rainAccounts.rainatchange, 1234);
    EXPECT_EQ(fmt::extreme(s.ext.today[records::Box::Rain]), "0 mm");

    calls.clear();
    // A second pass neither reloads yesterday's file nor calls the rain hook, so it begins with
    // the first sensor check.
    extremes(ctx);
    EXPECT_EQ(calls.first(), "OutTemp");
    EXPECT_EQ(calls.count("ResYesterday"), 0);
    EXPECT_EQ(calls.count("rain"), 0);
}

// The error policy runs each step; a step it repeats starts afresh.
TEST_F(DayProcessing, EachStepGoesThroughTheErrorPolicy)
{
    int steps = 0;
    bool failed = false;
    // The hook counts every step and throws once, on the fourth, before running it. The catch then
    // runs that step again, as a retry would.
    ctx.step = [&](const std::function<void()>& f) {
        ++steps;
        try {
            if (!failed && steps == 4) {
                failed = true;
                throw std::runtime_error("first error");
            }
            f();
        } catch (const std::runtime_error&) {
            f();  // the retry
        }
    };
    extremes(ctx);
    EXPECT_EQ(steps, 11);  // reset, sun, six sections, rain, changeover, tasks
    // 45 is the humidity of the default Reading, so the humidity extreme is still set after the
    // failed step was rerun.
    EXPECT_EQ(s.ext.maxhum, 45);
    EXPECT_FALSE(policy.DuplicateError());
}
