#pragma once
// The rules of the Comms/Files dialog's controls. Setting a control from code
// runs its rule exactly as the user's action does, so the dialog's widgets and
// the configuration load both go through these functions.
#include <QString>
#include <QStringList>
#include <functional>

struct SetupContext;

// True when the system has networking (an interface that is up with an IPv4
// address, loopback included).
bool Form2_IsNetworkInstalled();
// Replaces the network query (tests); an empty function restores the real one.
void setNetworkProbe(std::function<bool()> probe);

// A dotted IPv4 address: exactly four parts, each of 1 to 3 decimal digits
// with a value of 0 to 255 ("192.168.01.1" passes and is kept as typed).
bool Form2_IsIP(const QString& text);

// The port a new program folder's first dialog offers: the first COM whose
// device OSTREL_COMn names, else the first whose device is there, else COM 1
// (the station is where the user pointed, or where a port is).
int Form2_firstRunPort();
// The same rule over its two questions about COM n (1..4).
int firstRunPort(const std::function<bool(int)>& named, const std::function<bool(int)>& present);

// Each time the dialog is shown: pauses the output timers and applies the
// LAN-client rule.
void Form2_Form_Activate(SetupContext& p);
// The LAN-client rule for the present state of "Get data from the network".
void Form2_ClientRule(SetupContext& p);

// "Broadcast data on network" (Check1) and "Get data from the network"
// (Check2): a change runs the box's click rule.
void Form2_setCheck1(SetupContext& p, bool ticked);
void Form2_setCheck2(SetupContext& p, bool ticked);
void Form2_Check1_Click(SetupContext& p);
void Form2_Check2_Click(SetupContext& p);

// Add -> (txtIP to the list when it is an address) and <- Remove (the
// selected entry).
void Form2_Command2_Click(SetupContext& p);
void Form2_Command3_Click(SetupContext& p);

// The interval scroll bar (1..60) and its text box; a changed text restarts
// the data-log count.
void Form2_setVScroll1(SetupContext& p, int value);
void Form2_setTxtLogMins(SetupContext& p, const QString& text);
// Every text the data log interval's box shows over its picker's range.
QStringList Form2_logMinutesTexts();
