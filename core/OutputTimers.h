#pragma once
// The output timers: TimerFTP (FTP upload and local save), timWU (weather
// networks) and TimUI (export and text files). The Comms/Files, internet
// settings and Units dialogs stop them when activated; every block starts
// them again while none of those dialogs is visible.
#include "core/InternetSettings.h"
#include "platform/Timer.h"
#include "platform/WindowSystem.h"

struct OutputTimers {
    platform::Timer& TimerFTP;
    platform::Timer& timWU;
    platform::Timer& TimUI;
};

// A settings dialog that the output jobs depend on has been activated: the
// timers of the jobs that are on stop (TimUI always) until the next block.
void stopOutputTimers(const InternetSettings& net, OutputTimers& t);
// The block's restart: unless one of the three dialogs is visible, the timers
// of the jobs that are on start (TimUI always); running ones keep running.
void startOutputTimers(const WindowSystem& w, const InternetSettings& net, OutputTimers& t);
