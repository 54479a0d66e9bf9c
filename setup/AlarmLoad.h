#pragma once
class Program;

// Loads [Alarms] into the Alarms dialog's live settings.
void getalarms(Program& p);
