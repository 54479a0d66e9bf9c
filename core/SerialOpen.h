#pragma once
#include "core/Settings.h"
#include "platform/CommPort.h"
#include "platform/Timer.h"

#include <functional>

// The serial port as the configuration load opens it.
struct SerialPortOpen {
    platform::CommPort& MSComm1;
    int& CommPort;  // COM1..COM4; kept when no port option is selected
    std::function<void()> opened;  // the station link's marks for a freshly opened port
    platform::Timer& TimComFail;
};

// How long the line rests closed between the port's two opens.
constexpr int PortRestMs = 500;

// Opens the serial port chosen in the Comms/Files dialog at 9600,N,8,1,
// clears what it holds and closes it again: the line then rests PortRestMs
// before reopenSerialPort; throws platform::CommError.
void openSerialPort(SerialPortOpen& s, const CommsSettings& comms);
// The open after the rest: the port opened again and cleared, the link's
// marks for a fresh port set, the serial watchdog armed; throws
// platform::CommError.
void reopenSerialPort(SerialPortOpen& s);

// The exit status of a program that ended because no person was there to
// choose another serial port (headless).
constexpr int PortFailedStatus = 1;

// The message box for a port error, opened; the user's answer comes from
// the event loop: Retry (or OK) runs retry (the caller shows the Comms/Files
// dialog and starts the configuration load again once it is closed); Cancel
// runs the Exit command, with exit status 0. Where no person answers the
// boxes (headless) nobody could choose another port in that dialog: the
// box's words are told with a line saying so, and the Exit command runs
// with PortFailedStatus.
void handleSerialPortError(const std::function<void(int status)>& exitCommand, const platform::CommError& e,
                           std::function<void()> retry);

// The text of the box for an error number (two lines joined by CR LF).
QString serialPortErrorText(int number);

// The box's text for an error: the two lines of its number and, when the
// error names its device, a paragraph with the device, the system's reason
// and, for a device the user may not open, how to get that right.
QString serialPortErrorText(const platform::CommError& e);

// What the box says to a user who may not open a device of this group
// (empty: unknown) whose members may, or may not, read and write it.
QString permissionHint(const QString& group, bool groupMayUse);
