/*
 * Does the station PC's LAN work for each record and block. relayRecord rebinds the one shared
 * data socket to each listed peer in turn and sends the record. listeningSocketWatchdog counts the
 * blocks in a row during which the synchronisation socket is not listening, and restarts the
 * listener after enough of them. Both do nothing unless broadcasting is on.
 */
#include "lan/NetSockets.h"

#include "core/LanPorts.h"
#include "core/WindowActions.h"
#include "lan/ListeningWatchdogContext.h"
#include "lan/RecordRelayContext.h"
#include "lan/SyncServer.h"

void relayRecord(RecordRelayContext& p, const QByteArray& record)
{
    if (!p.comms.bcastnet)
        return;
    platform::Winsock& sock = p.DATAsock;
    // The socket is rebound for each peer, so each send goes to that peer alone. A failure is
    // caught inside the loop, so the remaining peers still get the record.
    for (const QString& peer : p.comms.iplist) {
        try {
            lanports::bindDataSocket(sock, peer, lanports::RelayFrom, lanports::ClientData, p.link.LocalIP);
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

void listeningSocketWatchdog(ListeningWatchdogContext& p)
{
    if (!p.comms.bcastnet)
        return;
    platform::Winsock& s = p.syncsock;
    // The count is kept in the LAN state, so it carries over from one block to the next.
    int& count = p.lan.chkssock;
    if (s.State() == platform::Winsock::sckListening)
        count = 0;
    else if (count < 32767)
        ++count;
    // count * 10 > 120 means count > 12. Counts 1 to 12 wait, and the 13th non-listening block in
    // a row restarts the listener.
    if (count * 10 > 120) {
        try {
            p.server.listen();
        } catch (const platform::WinsockError&) {
            // The port is taken: tried again 13 blocks later.
        }
        // The count is reset whether or not listen threw, so a failed listen waits another full 13
        // blocks.
        count = 0;
    }
}
