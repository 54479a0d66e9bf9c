#pragma once
class Program;

// The periodic save's counts.
struct PeriodicSaveCounts {
    int DataSave = 0;       // blocks since the last periodic save
    int ResetMailSend = 0;  // periodic saves since the alarm mail was last allowed again
};

// The work on every decoded record in its order: fills the station link's
// lists of consumers (after a valid station time, after a wind record's
// wind, the block pipeline with the steps of every subsystem) and the
// consumers of framed records with the LAN relay.
void fillBlockPipeline(Program& p);

// Every 30th block: today's extremes and the graph data are saved and the
// alarm state cleared; not while a LAN client's request is served (the save
// then comes with the first block after it). After every 7th save a standing
// alarm may be mailed again.
void periodicSave(Program& p);
