#include "records/DayProcessing.h"

void extremes(DayProcessingContext& c)
{
    // The block that completes start-up is not processed; the next is the first pass.
    if (!c.fullystarted)
        return;
    auto run = [&c](const std::function<void()>& f) {
        if (c.step)
            c.step(f);
        else
            f();
    };
    auto call = [&run](const std::function<void()>& f) {
        if (f)
            run(f);
    };
    DayExtremes& e = c.extremes.ext;

    // First pass: start values, then the saved day comes back from the files.
    if (e.firstrun)
        run([&] { ResetTodayExtremes(e, c.ResYesterday); });
    if (c.UnitsChanged) {
        call(c.ResYesterday);
        c.UnitsChanged = false;
    }
    run([&] { UpdateSunTimes(c.sunInputs, c.SunCalc, c.sun, c.sunDisplay); });

    run([&] { today::outdoorTemperature(c.extremes); });
    run([&] { today::outdoorHumidity(c.extremes); });
    run([&] { today::gust(c.extremes); });
    run([&] { today::rainRate(c.extremes); });
    // Clears firstrun after re-basing the rain reference.
    run([&] { UpdateRainToday(c.rain); });
    run([&] { today::barometer(c.extremes); });
    run([&] { today::indoorTemperature(c.extremes); });

    e.coMailSent = false;
    call(c.MailChangeover);
    call(c.RunScheduledTasks);
    c.policy.routineDone();
}
