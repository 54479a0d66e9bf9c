#pragma once
// Shared state of the LAN synchronisation.
#include <QString>

struct LanSyncState {
    bool gotnetdata = false;
    bool syncIPcnx = false;
    bool syncing = false;
    bool IPInvalidFile = false;
    bool FilesTransferred = false;
    bool HandlingIPData = false;
    int chkssock = 0;  // blocks in a row without the listening socket (listening watchdog)
    QString foundIP;
};
