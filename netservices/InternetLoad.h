#pragma once
class Program;

// Loads [FTP] into the internet settings dialog's live settings.
void getFTP(Program& p);
// Hangs up a dial-up connection this program made (none on this platform).
void HangUpDialUp(Program& p);
