#pragma once
#include <QDateTime>
#include <QString>

struct CurrentConditions;
struct StationContext;
struct StationDecoding;
struct StationDisplaySink;
struct StationLinkControl;
class WindowSystem;
namespace platform {
class Timer;
}

// The work that follows every block's last group: the per-block processing
// (StationHooks::afterBlock) handed the block's decoded reading, its steps
// in the order app/ puts them: clock check, day processing, periodic saves,
// output timers, watchdogs, start-up completion, uptime and caption, the
// alarm e-mail. The dispatcher runs it once per block with a valid date.
//
// It runs inside the receive pass (serial event or LAN datagram) and leaves
// dworkingb set: the pass clears it at its own end, so no other serial event
// can start a pass while the alarm mail is built and sent.
void ProcessBlock(StationContext& station);

// The station link's own steps of the per-block processing, in their order.

// More than 30 minutes between the station's clock and the computer's, from
// the second block on (not on a LAN client): the "Clock Error" notice.
void checkStationClock(StationDecoding& p, StationDisplaySink& show);
// A block has been processed (wind records count from now on).
void markFullStartup(StationLinkControl& p);
// On a station PC: a block that got here passed every checksum, the link is alive.
void markLinkAlive(StationLinkControl& p);
// The output timers, unless a setup dialog is open; running ones keep running.
void restartOutputTimers(StationLinkControl& p, const WindowSystem& windows);
// The first block completes start-up: focus, menus for a station PC or a LAN
// client, the data-log timer (TimLog), fullystarted.
void completeStartup(StationDisplaySink& p, platform::Timer& TimLog);
// Once the graphs are shown: the buttons and the almanac viewer, the sync
// window closed, and "Minimize after start" until the user restores the window.
void afterGraphsShown(StationDisplaySink& p);
// With the sensor window closed every block re-arms the sensor checks; the
// suppression switches only reset the red boxes.
void resetSensorDisplay(StationDecoding& p, StationDisplaySink& show);
// The FTP schedule skips its ticks until the next block has been decoded; the
// graph watchdog runs from every block.
void endOfBlock(StationLinkControl& p);
// The program's running time, in minutes.
void updateUptime(StationDecoding& p, StationDisplaySink& show);
// The main window's caption: the program's name, or while minimised the
// outdoor temperature and humidity as shown now.
void updateCaption(StationDisplaySink& p, const CurrentConditions& cc);

// Minute boundaries from `from` to `to` (positive when `to` is later), as the
// clock check and the uptime count them: 12:00:59 to 12:01:00 is 1.
qint64 minutesBetween(const QDateTime& from, const QDateTime& to);

