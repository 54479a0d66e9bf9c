/*
 * Builds the station link's three contexts from the owner's own members and what the program
 * lends. Every context holds references, so a returned StationContext stays usable only while this
 * owner and the lent objects live.
 */
#include "station/StationOwner.h"

// The link state feeds two contexts: its digits go to the decoder, its fullystarted mark to the
// sink. MSComm1 is dereferenced, so the owner must hold a port here. outputTimers is copied from
// the lent value.
StationContext StationOwner::contexts(const StationLent& l)
{
    return StationContext{
        .decoding = {.settings = l.settings, .alarms = l.alarms, .units = l.units, .fields = l.fields,
                     .IniFile = l.IniFile, .uptime = uptime, .run = l.run, .policy = l.policy, .decoded = decoded,
                     .digits = link.digits, .clock = clock, .cc = cc, .sensors = sensors, .alarm = alarm,
                     .rainRing = rainRing, .rain = l.rain},
        .sink = {.settings = l.settings, .display = l.display, .fullystarted = link.fullystarted,
                 .jobs = l.jobs, .windows = l.windows, .live = live,
                 .menus = l.menus, .buttons = l.buttons, .havegrafdata = l.havegrafdata,
                 .graphsDisplayed = l.graphsDisplayed, .manrestored = l.manrestored, .events = events, .Timer2 = Timer2,
                 .TimAlarm = TimAlarm},
        .control = {.settings = l.settings, .run = l.run, .jobs = l.jobs, .policy = l.policy, .MSComm1 = *MSComm1,
                    .link = link, .TimComFail = TimComFail, .TimLog = l.TimLog, .GrFailTimer = l.GrFailTimer,
                    .outputTimers = l.outputTimers, .hooks = hooks}};
}
