#pragma once
// The serial watchdog: TimComFail ticks every 60 s and reports, with the
// "Comms Error" notice and a program-log line, a link that has not delivered
// a good block since the port was opened, or no good record since the
// previous tick.
//
// Its two marks: Rflagb (a block has been processed since the port was
// opened; set by ProcessBlock on a station PC) and ccheckflagb (set by each
// tick, cleared only by a record that passed its checksums, through
// linkRecordGood). Bytes that arrive but fail the checksums (noise, a broken
// cable, a wrong baud rate) leave the mark set: corrupt data is reported as
// loss of data.
class WindowSystem;
struct StationClock;
struct StationContext;
struct StationLinkControl;

// A record (a block, or a wind record) passed its checksums: the link is alive.
void linkRecordGood(StationLinkControl& p);
// Form1.TimComFail_Timer.
void TimComFail_Timer(StationContext& station);
// Beep, the "Comms Error" notice under the wind-chill box, the program-log line.
void ComFailNotice(WindowSystem& windows, const StationClock& clock);
