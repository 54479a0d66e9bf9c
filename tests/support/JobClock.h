#pragma once
// Drives jobs whose waits run on the test clock: the test waits for events,
// and each wait of the clock that the job may pass now is passed at once.
#include "netservices/AprsSession.h"
#include "platform/Winsock.h"
#include "support/Fakes.h"
#include "support/WaitLimit.h"

#include <QTest>
#include <functional>

// Waits until done(); meanwhile, whenever passable() says the jobs wait on
// the clock only, moves the clock on to its next timer. False when done()
// never came (a hung job).
inline bool runJobsUntil(FakeClock& clock, const std::function<bool()>& done, const std::function<bool()>& passable)
{
    for (;;) {
        if (!QTest::qWaitFor([&] { return done() || (clock.armedCount() > 0 && passable()); }, HungMs))
            return false;
        if (done())
            return true;
        clock.runNext();
    }
}

// Whether the APRS session's wait may be passed now: a pause at once, the
// close once the packet was handed over or the connection has gone; its waits
// for the server are left to the server.
inline bool aprsPauseMayPass(const netservices::AprsSession& s, const platform::Winsock& sock)
{
    if (s.step() == QLatin1String("pausing before the close"))
        return sock.State() != platform::Winsock::sckConnected;
    return s.step().startsWith(QLatin1String("pausing"));
}

// What a server in the test gets of a session that has ended (it reads after
// the close): true once session number `session` holds bytes.
template <class Peer>
bool arrives(const Peer& peer, int session, const QByteArray& bytes)
{
    return QTest::qWaitFor([&] { return peer.sessions().value(session) == bytes; }, HungMs);
}
