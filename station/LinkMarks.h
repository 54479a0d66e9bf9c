#pragma once
// The station link's marks as the configuration load sets them: their start
// values at each (re)load, and a freshly opened port.
#include "station/StationState.h"

// The start values; a record in progress keeps its dworkingb.
inline void resetLinkMarks(StationLinkState& l)
{
    l.fullstartup = l.fulldataprocessed = l.fullystarted = false;
    l.SerComReady = l.Rflagb = l.ccheckflagb = l.gotcomms = false;
}

// The port has just been opened: no block since, no watchdog mark yet, no
// bytes of the port before.
inline void markPortOpened(StationLinkState& l)
{
    l.framer.clear();
    l.SerComReady = true;
    l.Rflagb = false;
    l.ccheckflagb = false;
}
