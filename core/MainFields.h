#pragma once
// The main window's fields that the main-window load and the configuration
// load set beside the settings: month names, the FTP port text, the almanac
// roll-over interval and the help file. Read by every subsystem; written only
// by the loads, the configuration writer and the Units dialog's save.
#include <QString>

struct MainFields {
    QString MonthNames[13];  // 1..12: the computer's full month names; 0 empty
    QString FTPPort;
    int alRollInterval = 5;  // minutes: 5 (first day of the month) or 1445 (last day)
    QString helpFile;  // as the load registers it; Help opens the shipped HTML help document instead
};
