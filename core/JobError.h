#pragma once
// What an error that ended a job (an upload, a mail, a LAN exchange) says,
// for the job's failure line and notice, whatever layer raised it: the
// program's routine errors, the socket's and the serial port's errors, the
// library's exceptions. A job on a timer or a socket event catches every
// error where it runs, so none reaches the event loop.
#include <QString>

struct JobError {
    int number = 0;
    QString description;
};

// The error being handled; call it only inside a catch block.
JobError currentJobError();
