/*
 * Hands lan::initNetSockets the data socket, the sync server and the local address. A fatal setup
 * error is reported to the error policy, then the Exit sequence runs.
 */
#include "app/NetSockets.h"

#include "app/Program.h"
#include "app/Shutdown.h"
#include "lan/LanEndpoints.h"
#include "lan/NetSocketSetup.h"

void InitNetSockets(Program& p)
{
    lan::NetSocketsContext c{.DATAsock = p.lanShare.DATAsock, .server = &p.syncServer, .localIP = lan::localAddress()};
    c.closing = [&p] { return p.run.ProgramClosing; };
    c.broadcasting = [&p] { return p.settings.comms.bcastnet; };
    c.fatal = [&p] {
        p.policy().fatalReported();
        mnuExit1_Click(p);
    };
    lan::initNetSockets(c);
}
