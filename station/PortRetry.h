#pragma once
// A serial device that goes away while the link reads it (a USB adapter
// pulled, a cable server ended) is opened again when it comes back at the
// same path: PortRetry ticks every few seconds while the port is lost and
// tries the device; one program-log line says it was lost, one that it is
// read again. The port then goes on as after a configuration load (its marks
// fresh, the watchdog armed). A try first looks for the device's path, so an
// absent device costs no lock file and no open; a device that is there but
// does not open (no permission after a replug) is logged with the system's
// reason, once, and again only when the reason changes. The watchdog's own message each minute and the
// configuration load's port-error box stay as they are: the load opens the
// port itself and ends the retry.
#include "core/RunState.h"
#include "core/Settings.h"
#include "platform/CommPort.h"
#include "platform/Timer.h"
#include "station/StationState.h"

// How often a lost device is tried.
constexpr int PortRetryMs = 5000;

// What the retry has said since the loss: the reason logged last for a
// device that is there but does not open.
struct PortRetryState {
    QString reason;
};

struct PortRetryContext {
    platform::CommPort& MSComm1;
    const int& CommPort;  // the COM number the port was opened on
    StationLinkState& link;
    platform::Timer& TimComFail;
    platform::Timer& PortRetry;
    const StationClock& clock;
    const RunState& run;
    const CommsSettings& comms;
    PortRetryState& state;
};

// The port reported its device gone: the loss line, and the retry starts.
void serialPortLost(PortRetryContext& c);
// PortRetry's tick: one try to open the device.
void PortRetry_Timer(PortRetryContext& c);
