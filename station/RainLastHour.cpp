/*
 * Keeps a 60-slot ring of the rain counter's increases, one per run, and shows the sum of the ring
 * as the rain of the last hour. The first run only records the counter as the baseline. Each later
 * run stores the increase, moves the slot on, wraps after rgcount, and sums the ring.
 */
#include "station/RainLastHour.h"

#include "station/StationDecoding.h"
#include "station/StationDisplaySink.h"

void showRainLastHour(StationDecoding& p, StationDisplaySink& show)
{
    qty::RainLastHour& hour = p.rainRing.hour;
    hour.shown.set(p.rainRing.rgTotalRain, p.units);
    hour.baseline = {};
    hour.boxEmptied = false;
    show.events.tell();
}

void CalcRainLastHour(StationDecoding& p, StationDisplaySink& show)
{
    RainRingPosition& acc = p.rain;
    RainLastHourRing& ring = p.rainRing;
    acc.rgcount = 60;
    const double counter = p.decoded.rainTotalMM;
    if (acc.rgsamples == 0) {
        // The first run only takes the baseline.
        ring.rgrainstart = counter;
        acc.rgsamples = 1;
        ring.rgTotalRain = 0;
        ring.hour.baseline.set(0, p.units);
        ring.hour.lastRunTookBaseline = true;
        ring.hour.boxEmptied = false;
        show.events.tell();
        return;
    }
    // A counter below the baseline means it was reset; the whole new count then counts as the
    // increase: baseline 12, counter 1 gives 1.
    if (counter < ring.rgrainstart)
        ring.rgrainstart = 0;  // the station's counter was reset
    ring.rgHourRain = counter - ring.rgrainstart;
    // Any position outside 1 to 60 starts again at slot 1.
    if (acc.rgsamples < 1 || acc.rgsamples > 60)
        acc.rgsamples = 1;  // a slot position from elsewhere that is out of the ring
    ring.RainLHRing[acc.rgsamples] = qint16(ring.rgHourRain);
    ++acc.rgsamples;
    ring.rgrainstart = counter;
    float total = 0;
    for (int i = 1; i <= 61; ++i)
        total += ring.RainLHRing[i];
    ring.rgTotalRain = total;
    // After slot 60 the next run writes slot 1, replacing the reading from an hour earlier.
    if (acc.rgsamples > acc.rgcount)
        acc.rgsamples = 1;
    ring.hour.sum = total;
    ring.hour.lastRunTookBaseline = false;
    showRainLastHour(p, show);
}
