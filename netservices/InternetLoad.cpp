/*
 * Gives the least forms of the [FTP] load and the dial-up hangup.
 */
#include "netservices/InternetLoad.h"

#include "netservices/NetServicesContext.h"

void getFTP(NetServicesContext&) {}

void HangUpDialUp(NetServicesContext& p)
{
    p.run.CnxByOTL = false;
}
