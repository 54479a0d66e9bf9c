#pragma once
// The e-mail jobs the per-block processing starts.
class Program;

// Builds the alarm e-mail; clears windalarm and marks the next mail as an
// alarm mail.
void genAlarmMail(Program& p);
// Sends one e-mail. emailbusy is set while it sends (it yields meanwhile) and
// the serial watchdog is stopped for the job and started again afterwards.
void uploadmail(Program& p);
// Builds the APRS position texts from the stored location.
void MakeAPRSPosition(Program& p);
