// LAN sharing as the program wires it: the sockets take the LAN address, and
// the progress window follows the exchange's log.
#include "support/LanPorts.h"
#include "support/ProgramFixture.h"
#include "support/WaitLimit.h"

#include "app/LanWiring.h"
#include "app/NetSockets.h"
#include "lan/SyncConfigFile.h"

#include <QTcpSocket>
#include <QTest>

namespace {

class LanWiring : public ProgramTest {};

bool connects(const char* host, int port)
{
    QTcpSocket s;
    s.connectToHost(QHostAddress(QString::fromLatin1(host)), quint16(port));
    return s.waitForConnected(HungMs);
}

TEST_F(LanWiring, StationPcListensOnTheLanAddress)
{
    LanPortsLock lock;
    qputenv("OSTREL_LAN_ADDRESS", "127.0.0.2");
    p->settings.comms.bcastnet = true;
    InitNetSockets(*p);
    qunsetenv("OSTREL_LAN_ADDRESS");
    EXPECT_EQ(p->lanShare.syncsock.State(), platform::Winsock::sckListening);
    EXPECT_EQ(p->lanShare.DATAsock.LocalPortBound(), 60135);
    EXPECT_TRUE(connects("127.0.0.2", 60131));

    // A client does not listen.
    p->lanShare.syncsock.Close();
    p->settings.comms.bcastnet = false;
    InitNetSockets(*p);
    EXPECT_EQ(p->lanShare.syncsock.State(), platform::Winsock::sckClosed);
}

TEST_F(LanWiring, ProgressWindowFollowsTheExchange)
{
    lan::SyncProgress& progress = p->lanShare.syncProgress;
    progress.close();
    EXPECT_FALSE(p->windows().isLoaded(Form::frmSync));
    progress.show();
    progress.append(QStringLiteral("A Ostrel server was detected at 127.0.0.2"));
    EXPECT_TRUE(p->windows().isVisible(Form::frmSync));
    progress.close();
    EXPECT_FALSE(p->windows().isLoaded(Form::frmSync));
    EXPECT_TRUE(progress.Text1.isEmpty());
}

// The station PC's units, 10.00 am changeover and place reach the client's
// settings file, fields and Units dialog; the choices that stay the station
// PC's are locked.
TEST_F(LanWiring, ClientTakesTheStationPcsConfiguration)
{
    const auto v = lan::parseSyncConfig("True\r\nFalse\r\nFalse\r\nTrue\r\nFalse\r\nFalse\r\nTrue\r\nFalse\r\n"
                                        "False\r\nTrue\r\nFalse\r\nFalse\r\nTrue\r\n1445\r\nTrue\r\n47.3\r\n8.5\r\n");
    ASSERT_TRUE(v);
    p->settings.comms.fromnet = true;
    applyServerConfiguration(*p, *v);
    EXPECT_EQ(ini("Main", "fTempF"), "True");
    EXPECT_EQ(ini("Main", "fTempC"), "False");
    EXPECT_EQ(ini("Main", "fWindmph"), "True");
    EXPECT_EQ(ini("Main", "Latitude"), "47.3");
    EXPECT_EQ(p->settings.units.temp, TempUnit::F);
    EXPECT_EQ(p->settings.units.pressure, PressureUnit::hpa);
    EXPECT_EQ(p->settings.units.rain, RainUnit::in);
    EXPECT_EQ(p->settings.units.wind, WindUnit::mph);
    EXPECT_TRUE(p->settings.changeover.tnineam);
    EXPECT_TRUE(p->settings.changeover.AddOneHour);
    EXPECT_FALSE(p->settings.changeover.OptFirst);
    EXPECT_EQ(p->fields.alRollInterval, 1445);
    EXPECT_FALSE(p->setupDialogs.unitsDialog.Frame6Enabled);
    EXPECT_FALSE(p->setupDialogs.unitsDialog.optonehourEnabled);
    EXPECT_FALSE(p->menus.mnuLatLong.Enabled);
}

}  // namespace
