#pragma once
class Program;

// Fills the day records' calls into the graphs, the pages, the mails and the
// uploads (records/DayRecordsContext.h).
void fillRecordsHooks(Program& p);
