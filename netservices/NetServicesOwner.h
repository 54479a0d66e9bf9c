#pragma once
// The owner of e-mail, the weather networks and the internet settings: the
// internet dialog's state and jobs, the main window's
// copies of the upload credentials, the weather-network cycle's state, the
// APRS-IS server of the next session and the mark of a connection this
// program dialled.
#include "netservices/AprsSession.h"
#include "netservices/DialUp.h"
#include "netservices/InternetDialogContext.h"
#include "netservices/InternetDialogState.h"
#include "netservices/Reachability.h"
#include "netservices/UploadCredentials.h"
#include "netservices/WeatherNetCycle.h"
#include "platform/Inet.h"
#include "platform/MailSender.h"
#include "platform/Timer.h"
#include "platform/Winsock.h"

#include <memory>

struct NetServicesOwner {
    // netCheckHost: the settings' host the reachability test asks.
    explicit NetServicesOwner(const QString& netCheckHost)
        : reachability(Inet2, netCheckHost),
          connection(CnxByOTL, reachability)
    {
    }

    InternetDialogState internetDialog;
    netservices::UploadCredentials creds;  // the main window's copies the uploads send
    InternetDialogJobs internetJobs;       // filled by app/
    netservices::WeatherNetState weatherNet;  // timWU's count, the rain ring, the last query
    netservices::AprsServerInUse aprsInUse;   // the APRS-IS server of the next session
    bool CnxByOTL = false;                    // this program dialled the connection (DialUpConnection)

    // The weather networks' timer and components, and the connection.
    platform::Timer timWU;  // the weather-network cycle
    platform::Winsock APRSsock;
    platform::Inet Inet1;  // the weather-network uploads
    std::unique_ptr<platform::MailSender> poSendMail;  // made by the configuration load on a station PC
    platform::Inet Inet2;  // the reachability test
    netservices::ReachabilityTest reachability;  // the test as the jobs start it
    netservices::DialUpConnection connection;
};
