#pragma once
// Shared state of the LAN synchronisation.
#include <QString>

struct LanSyncState {
    bool gotnetdata = false;
    bool syncIPcnx = false;
    // From the exchange's start until its files are in, cleared just before
    // the program starts again on them (that start updates the graphs, so it
    // is not the exchange job's running state): the graphs make no point and
    // the relayed readings wait meanwhile.
    bool syncing = false;
    bool IPInvalidFile = false;
    bool FilesTransferred = false;
    bool HandlingIPData = false;
    int chkssock = 0;  // blocks in a row without the listening socket (listening watchdog)
    QString foundIP;
};
