// LAN sharing as the program wires it: the sockets take the LAN address, and
// the progress window follows the exchange's log.
#include "support/LanPorts.h"
#include "support/ProgramFixture.h"

#include "app/LanWiring.h"

#include <QTcpSocket>
#include <QTest>

namespace {

class LanWiring : public ProgramTest {};

bool connects(const char* host, int port)
{
    QTcpSocket s;
    s.connectToHost(QHostAddress(QString::fromLatin1(host)), quint16(port));
    return s.waitForConnected(1000);
}

TEST_F(LanWiring, StationPcListensOnTheLanAddress)
{
    LanPortsLock lock;
    qputenv("OSTREL_LAN_ADDRESS", "127.0.0.2");
    p->settings.comms.bcastnet = true;
    InitNetSockets(*p);
    qunsetenv("OSTREL_LAN_ADDRESS");
    EXPECT_EQ(p->syncsock.State(), platform::Winsock::sckListening);
    EXPECT_EQ(p->DATAsock.LocalPortBound(), 60135);
    EXPECT_TRUE(connects("127.0.0.2", 60131));

    // A client does not listen.
    p->syncsock.Close();
    p->settings.comms.bcastnet = false;
    InitNetSockets(*p);
    EXPECT_EQ(p->syncsock.State(), platform::Winsock::sckClosed);
}

TEST_F(LanWiring, ProgressWindowFollowsTheExchange)
{
    lan::SyncProgress& progress = p->syncProgress;
    progress.close();
    EXPECT_FALSE(p->windows().isLoaded(Form::frmSync));
    progress.show();
    progress.append(QStringLiteral("A Ostrel server was detected at 127.0.0.2"));
    EXPECT_TRUE(p->windows().isVisible(Form::frmSync));
    progress.close();
    EXPECT_FALSE(p->windows().isLoaded(Form::frmSync));
    EXPECT_TRUE(progress.Text1.isEmpty());
}

}  // namespace
