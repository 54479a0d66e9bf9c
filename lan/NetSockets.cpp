#include "lan/NetSockets.h"

#include "app/Program.h"
#include "app/Shutdown.h"
#include "platform/MessageBoxes.h"
#include "platform/Services.h"

void InitNetSockets(Program& p)
{
    if (p.run.ProgramClosing)
        return;
    try {
        if (p.DATAsock.State() != platform::Winsock::sckClosed)
            p.DATAsock.Close();
        p.DATAsock.Protocol = platform::Winsock::sckUDPProtocol;
        p.DATAsock.RemoteHost = QStringLiteral("255.255.255.255");
        p.DATAsock.RemotePort = lanports::RelayFrom;
        p.DATAsock.Bind(lanports::ClientData);
        if (p.settings.comms.bcastnet) {
            p.syncsock.Close();
            p.syncsock.LocalPort = lanports::Sync;
            p.syncsock.Listen();
        }
    } catch (const platform::WinsockError& e) {
        if (e.number != 10047)
            return;
        platform::boxes().show(
            QStringLiteral("This computer appears not to have the TCP/IP networking protocol installed.\r\n"
                           "You MUST install the TCP/IP protocol before Ostrel can run.\r\n"
                           "The program will now exit."),
            platform::MsgButtons::OK, platform::MsgIcon::None, QStringLiteral("Ostrel"));
        p.run.HaveError = true;
        mnuExit1_Click(p);
    }
}
