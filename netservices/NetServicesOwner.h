#pragma once
// The owner of e-mail, the weather networks and the internet settings: the
// internet dialog's state and jobs, the main window's copies of the upload
// credentials, the weather-network cycle's state and the APRS-IS server of
// the next session.
#include "netservices/AprsSession.h"
#include "netservices/InternetDialogContext.h"
#include "netservices/InternetDialogState.h"
#include "netservices/UploadCredentials.h"
#include "netservices/WeatherNetCycle.h"

struct NetServicesOwner {
    InternetDialogState internetDialog;
    netservices::UploadCredentials creds;  // the main window's copies the uploads send
    InternetDialogJobs internetJobs;       // filled by app/
    netservices::WeatherNetState weatherNet;  // timWU's count, the rain ring, the last query
    netservices::AprsServerInUse aprsInUse;   // the APRS-IS server of the next session
};
