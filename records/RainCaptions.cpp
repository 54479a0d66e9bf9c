/*
 * Writes the four rain captions for the configured changeover time.
 */
#include "records/RainCaptions.h"

void setRainCaptionsFor(RainCaptions& c, const QString& when)
{
    c.Label33.Caption = QStringLiteral("Since ") + when;
    c.Label34.Caption = QStringLiteral("24 Hours prior to ") + when;
    c.lblRainT.Caption = QStringLiteral("Rainfall so far today since ") + when;
    c.lblRainY.Caption = QStringLiteral("Rainfall for the 24 hours prior to ") + when;
}

void setRainCaptions(const ChangeoverSettings& s, RainCaptions& c)
{
    // tmidnight is tested first, so it wins when both options are set.
    if (s.tmidnight)
        setRainCaptionsFor(c, QStringLiteral("Midnight"));
    else if (s.tnineam)
        setRainCaptionsFor(c, s.AddOneHour ? QStringLiteral("10:00 am") : QStringLiteral("9:00 am"));
}
