/*
 * Makes the reading's UTC texts; it stops at once before start-up completes.
 */
#include "netservices/UtcStrings.h"

#include "netservices/NetServicesContext.h"

void MakeUTCStrings(NetServicesContext& p)
{
    if (!p.run.fullystarted)
        return;
}
