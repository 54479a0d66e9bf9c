#pragma once
// The almanac's file names in the program folder. The Units dialog's guards
// test these files, so they and the almanac's roll-over must use the same
// names: both take them from here.
#include <QDateTime>
#include <QString>

// The current month's almanac, osextreme.log.
QString almanacPath();
// The monthly almanac archive of the month two days before the reading (the
// computer's date while no reading is known): "al" + month name + two-digit
// year + ".csv".
QString almanacArchivePath(const QDateTime& dtvar);
