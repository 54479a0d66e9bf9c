#pragma once
class Program;
struct StationReading;

// The periodic save's counts.
struct PeriodicSaveCounts {
    int DataSave = 0;       // blocks since the last periodic save
    int ResetMailSend = 0;  // periodic saves since the alarm mail was last allowed again
};

// The work on every decoded record at its points of the decoding: the UTC
// texts after a valid station time, today's gust and chill after a wind
// record's wind, the per-block processing after a block's last group, and
// the LAN relay after each framed record.
void connectRecordConsumers(Program& p);

// The per-block processing: every subsystem's work on a block's reading, in
// its order (clock check, start-up mark, APRS position, link alive, day
// processing, periodic save, output timers, FTP and listening-socket
// watchdogs, start-up completion, graphs shown, internet actions, sensor
// display, end of block, uptime, caption, alarm mail).
void processBlock(Program& p, const StationReading& reading);

// Every 30th block: today's extremes and the graph data are saved and the
// alarm state cleared; not while a LAN client's request is served (the save
// then comes with the first block after it). After every 7th save a standing
// alarm may be mailed again.
void periodicSave(Program& p);
