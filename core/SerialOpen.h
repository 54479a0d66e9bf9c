#pragma once
#include "platform/CommPort.h"

class Program;

// Opens the serial port chosen in the Comms/Files dialog at 9600,N,8,1 and
// arms the serial watchdog; throws platform::CommError.
void openSerialPort(Program& p);

// The message box for a port error and the user's answer: Retry (or OK) shows
// the Comms/Files dialog and returns true (the configuration load starts
// again); Cancel runs the Exit command and returns false.
bool handleSerialPortError(Program& p, const platform::CommError& e);

// The text of the box for an error number (two lines joined by CR LF).
QString serialPortErrorText(int number);
