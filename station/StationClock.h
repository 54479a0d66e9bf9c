#pragma once
// The station's clock: dtvar is the program's "now" for the day logic, log
// stamps and uploads; it is invalid (empty) until the first reading. Its
// texts are the time and date as the station sent them: the day logic, the
// logs and the files name a reading's time by them.
#include <QDateTime>
#include <QString>

struct StationClock {
    QDateTime dtvar;
    bool HaveValidDate = false;
    QString logtime;   // "HH:MM:SS"
    QString logdate, logmonth;  // the day ("7") and the month's name; a start-of-day load may clear logdate
    QString WebTime, WebDate, WebMonth;  // the same as sent: the windows, pages and mails show these
    QDateTime TChange;  // today's changeover instant
    QString dtstring;   // "13 December 18:07:00", as the station sent it
    QString almdate;    // the day of the month one minute before dtvar
};
