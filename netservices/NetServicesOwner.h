#pragma once
// The owner of e-mail, the weather networks and the internet settings: their
// jobs' busy flags, the internet dialog's state and jobs, the main window's
// copies of the upload credentials, the weather-network cycle's state, the
// APRS-IS server of the next session and the mark of a connection this
// program dialled.
#include "netservices/AprsSession.h"
#include "netservices/InternetDialogContext.h"
#include "netservices/InternetDialogState.h"
#include "netservices/NetJobs.h"
#include "netservices/UploadCredentials.h"
#include "netservices/WeatherNetCycle.h"

struct NetServicesOwner {
    NetJobState jobs;  // the mail, mail-build and weather-network busy flags, ForceUpload
    InternetDialogState internetDialog;
    netservices::UploadCredentials creds;  // the main window's copies the uploads send
    InternetDialogJobs internetJobs;       // filled by app/
    netservices::WeatherNetState weatherNet;  // timWU's count, the rain ring, the last query
    netservices::AprsServerInUse aprsInUse;   // the APRS-IS server of the next session
    bool CnxByOTL = false;                    // this program dialled the connection (DialUpConnection)
};
