/*
 * Handles datagrams on a LAN client's data socket. A datagram is dropped while closing, on a
 * non-client, while dworkingb is set, or during a synchronisation. Until gotnetdata is set, an
 * accepted datagram starts the synchronisation with its sender. After that, live keeps only blocks
 * from foundIP, stores each one and dispatches it by its first byte. Failures go through fail,
 * which shows the notice, closes the synchronisation and its progress window, and clears syncing.
 */
#include "lan/LiveIntake.h"

#include "core/BusyScope.h"
#include "core/JobError.h"
#include "lan/LanEndpoints.h"
#include "platform/Winsock.h"
#include "station/SerialEvent.h"

namespace lan {

Notice syncErrorNotice(int number, const QString& description)
{
    return {QStringLiteral("TxtHeatInd"), QStringLiteral("Synchronization Error"),
            QStringLiteral("There was an error synchronising files with the server.\r\nError number: ")
                + QString::number(number) + QLatin1Char(' ') + description
                + QStringLiteral("\r\nLocal data (if any) will be used"),
            QStringLiteral("!"), 10000};
}

void LiveIntake::DATAsock_DataArrival()
{
    // An unset callback counts as false: a missing closing callback lets the datagram through,
    // while a missing isClient callback drops it.
    auto on = [](const std::function<bool()>& f) { return f && f(); };
    if (on(c_.closing) || !on(c_.isClient) || c_.dworkingb || c_.lan.syncing) {
        ++counters_.gated;
        return;
    }
    if (!c_.lan.gotnetdata) {
        startSync();
        return;
    }
    // Clear once the datagram is dealt with, a failure's notice included.
    const BusyScope busy(c_.dworkingb);
    // Any exception from live becomes a JobError and shows the synchronisation error notice.
    try {
        live();
    } catch (...) {
        const JobError e = currentJobError();
        fail(e.number, e.description);
    }
}

void LiveIntake::startSync()
{
    // Set for the whole exchange: the exchange clears it when it ends, or
    // through syncFailed.
    c_.dworkingb = true;
    try {
        const QString server = c_.DATAsock.RemoteHostIP();
        // The data is read and discarded so that the datagram is consumed.
        c_.DATAsock.GetData();  // only its source counts
        // With a synchronise callback, dworkingb stays set for the exchange; without one it is
        // cleared below.
        if (c_.synchronise) {
            c_.synchronise(server);
            return;
        }
    } catch (...) {
        const JobError e = currentJobError();
        syncFailed(e.number, e.description);
        return;
    }
    c_.dworkingb = false;
}

void LiveIntake::syncFailed(int number, const QString& description)
{
    fail(number, description);
    c_.dworkingb = false;
}

void LiveIntake::live()
{
    const QString source = c_.DATAsock.RemoteHostIP();
    // Only the first 141 bytes are kept.
    const QByteArray data = c_.DATAsock.GetData().left(141);
    // A block from any address other than foundIP is counted as foreign and dropped before
    // RawBlock is touched.
    if (!sameAddress(source, c_.lan.foundIP)) {
        ++counters_.foreign;
        return;
    }
    c_.link.RawBlock = data;
    showDataArrival(c_.live, c_.graphsLoaded && c_.graphsLoaded());
    if (c_.startTimer2)
        c_.startTimer2();
    if (data.size() >= 27 && data.size() <= 143) {
        // The first byte becomes two upper-case hex digits, so the byte 0x8f gives "8F".
        c_.link.startchars = QStringLiteral("%1").arg(quint8(data.at(0)), 2, 16, QLatin1Char('0')).toUpper();
        // 8F goes to domaingroup and CF to docfgroup. Other start bytes, or a missing handler,
        // count as ignored.
        if (c_.link.startchars == QLatin1String("8F") && c_.domaingroup) {
            ++counters_.decoded;
            c_.domaingroup();
        } else if (c_.link.startchars == QLatin1String("CF") && c_.docfgroup) {
            ++counters_.decoded;
            c_.docfgroup();
        } else {
            ++counters_.ignored;
        }
    } else {
        ++counters_.ignored;
    }
}

void LiveIntake::fail(int number, const QString& description)
{
    // The notice is shown first, then the synchronisation and progress window close and syncing
    // clears; the main window is focused both before and after.
    if (c_.showNotice)
        c_.showNotice(syncErrorNotice(number, description));
    if (c_.focusMainWindow)
        c_.focusMainWindow();
    if (c_.closeSync)
        c_.closeSync();
    c_.lan.syncing = false;
    c_.progress.close();
    if (c_.focusMainWindow)
        c_.focusMainWindow();
}

}  // namespace lan
