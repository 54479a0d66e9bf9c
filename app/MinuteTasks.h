#pragma once
class Program;

// Step 9 of the day processing, by the station clock of the block: the
// e-mails at the listed times, the setup dialogs' unlock, the minute's graph
// point with the rain of the last hour, the wind rose and the
// rain-since-midnight reference at 00:00.
void RunScheduledTasks(Program& p);
