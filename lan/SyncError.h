#pragma once
// A failure that ends a client's synchronisation through the datagram
// event's error notice (a file of the exchange that cannot be written or put
// in place).
#include "core/JobError.h"

#include <QString>

namespace lan {

struct SyncError {
    int number = 75;  // "Path/File access error"
    QString description;
};

// The number and text of the error being handled, as the notice tells them;
// call it only inside a catch block.
JobError currentSyncError();

}  // namespace lan
