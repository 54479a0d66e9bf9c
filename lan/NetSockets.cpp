#include "lan/NetSockets.h"

#include "core/WindowActions.h"
#include "lan/LanContext.h"
#include "platform/MessageBoxes.h"
#include "platform/Services.h"

void InitNetSockets(LanContext& p)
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
        if (p.policy.ExitCommand)
            p.policy.ExitCommand();
    }
}

void relayRecord(LanContext& p, const QByteArray& record)
{
    if (!p.settings.comms.bcastnet)
        return;
    platform::Winsock& sock = p.DATAsock;
    for (const QString& peer : p.settings.comms.iplist) {
        try {
            if (sock.State() != platform::Winsock::sckClosed)
                sock.Close();
            sock.Protocol = platform::Winsock::sckUDPProtocol;
            sock.RemoteHost = peer;
            sock.RemotePort = lanports::ClientData;
            sock.Bind(lanports::RelayFrom, p.link.LocalIP);
            if (sock.State() != platform::Winsock::sckClosed)
                sock.SendData(record);
        } catch (const platform::WinsockError& e) {
            // A peer that cannot be reached (or an address that is no
            // address) never stops the relay or the program.
            raiseNotice(p.windows, QStringLiteral("TxtWindChill"), QStringLiteral("Network Error"),
                        QStringLiteral("Network error. Unable to send data to Ostrel client(s) ") + e.description,
                        QStringLiteral("!"), 5000);
            p.Timer2.start();
        }
    }
}

void listeningSocketWatchdog(LanContext& p)
{
    if (!p.settings.comms.bcastnet)
        return;
    platform::Winsock& s = p.syncsock;
    int& count = p.lan.chkssock;
    if (s.State() == platform::Winsock::sckListening)
        count = 0;
    else if (count < 32767)
        ++count;
    if (count * 10 > 120) {
        if (s.State() != platform::Winsock::sckClosed)
            s.Close();
        s.Protocol = platform::Winsock::sckTCPProtocol;
        s.LocalPort = lanports::Sync;
        s.RemotePort = 0;
        try {
            s.Listen();
        } catch (const platform::WinsockError&) {
            // The port is taken: tried again 13 blocks later.
        }
        count = 0;
    }
}
