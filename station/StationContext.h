#pragma once
// The station link's three narrow contexts together, as its owner hands them
// out: the decoding state, the display sink and the link control. The link's
// entry points (the serial event, the watchdog, the dispatcher and the
// per-block processing) take all three and pass each routine below them the part or
// parts it uses.
#include "station/StationDecoding.h"
#include "station/StationDisplaySink.h"
#include "station/StationLinkControl.h"

struct StationContext {
    StationDecoding decoding;
    StationDisplaySink sink;
    StationLinkControl control;
};
