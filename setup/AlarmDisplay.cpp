/*
 * Ends the alarms shown on screen when the alarm display timer fires, then notifies p.events.
 */
#include "setup/AlarmDisplay.h"

#include "setup/SetupContext.h"
#include "core/UtilityModules.h"

void TimAlarm_Timer(SetupContext& p)
{
    p.TimAlarm.stop();
    // The sound is stopped only when the sound switch is on.
    if (p.alarms.chkASound)
        ModPlaySound::StopSound();
    CurrentConditions& c = p.cc;
    for (AlarmMark* m : {&c.marks[ValueBox::OutdoorHum].alarm, &c.marks[ValueBox::IndoorHum].alarm,
                         &c.marks[ValueBox::Gust].alarm, &c.marks[ValueBox::OutdoorTemp].alarm,
                         &c.marks[ValueBox::IndoorTemp].alarm, &c.marks[ValueBox::Barometer].alarm,
                         &c.marks[ValueBox::DewPoint].alarm, &c.peakRainMarks.alarm, &p.ext.rainTodayAlarm})
        if (*m == AlarmMark::Raised)
            *m = AlarmMark::Ended;
    // The temperature-equals-dew-point alarm has marks of its own, DewRaised and DewEnded, which
    // the loop above leaves alone. Ending it marks both the dew point and the outdoor temperature
    // boxes.
    if (c.marks[ValueBox::DewPoint].alarm == AlarmMark::DewRaised)
        c.marks[ValueBox::DewPoint].alarm = c.marks[ValueBox::OutdoorTemp].alarm = AlarmMark::DewEnded;
    p.events.tell();
}
