#pragma once
class Program;

// Fills the day records' calls into the graphs, the pages, the mails and the
// uploads (records/DayRecordsContext.h). Until those subsystems' own routines
// are wired, least forms stand in for some of them; each says so where it is
// defined (app/RecordsHooks.cpp).
void fillRecordsHooks(Program& p);
