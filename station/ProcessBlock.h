#pragma once
#include <QDateTime>
#include <QString>

class Program;

// The work that follows every block's wind group: clock check, day
// processing, periodic saves, output timers, watchdogs, start-up completion,
// uptime and caption, and the alarm e-mail.
//
// It runs inside the receive pass (serial event or LAN datagram) and leaves
// dworkingb set: the pass clears it at its own end, so no other serial event
// can start a pass while the alarm mail is built and sent.
void ProcessBlock(Program& p);

// Minute boundaries from `from` to `to` (positive when `to` is later), as the
// clock check and the uptime count them: 12:00:59 to 12:01:00 is 1.
qint64 minutesBetween(const QDateTime& from, const QDateTime& to);

// "2 Days 1 Hour 0 Minutes" for a number of minutes.
QString uptimeText(qint64 minutes);
