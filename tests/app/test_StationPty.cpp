// The station link end to end: the real serial port over a pseudo-terminal,
// the program's own load, and the relay to a LAN peer on loopback.
#include "station/StationRecords.h"
#include "support/ValueBoxes.h"
#include "support/TestEnv.h"
#include "support/LanPorts.h"
#include "support/PtyPair.h"
#include "support/WaitLimit.h"

#include "app/MainLoad.h"
#include "app/Program.h"

#include <QNetworkDatagram>
#include <QTest>
#include <QThread>
#include <QUdpSocket>

using stationtest::Block;

namespace {

// Each test starts the whole program against a pseudo-terminal whose path is given as COM1, with a
// UDP socket on loopback port 60135 as the one LAN peer in the settings, so the bytes go the full
// way from the serial port to the peer.
class LanStationPty : public TestEnv {
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        // The computer's clock is fixed before the load. The station's own time (12:00:10 and
        // later) comes from the blocks, as the dtvar check in the test shows.
        clock.time = QDateTime(QDate(2026, 12, 14), QTime(12, 0, 30));
        // The link's pauses really pass, so bytes in flight arrive meanwhile.
        clock.onSleep = [](int ms) { QThread::msleep(ms); };
        ASSERT_TRUE(pty.ok());
        // This must be set before Form_Load, which is then asserted to leave the port open.
        // TearDown unsets it so later tests do not see it.
        qputenv("OSTREL_COM1", pty.portPath().toLocal8Bit());
        QByteArray ini = "[Main]\r\nHasRun=True\r\nfcom1=True\r\nbcastnet=True\r\nnumofentries=1\r\n"
                         "iplist(0)=127.0.0.1\r\nfWindms=True\r\nfWindkph=False\r\nfBarhpa=True\r\nfBarmb=False\r\n"
                         "fRainmm=True\r\nfTempC=True\r\n";
        write("Ostrel.ini", ini);
        // The peer is bound before the program loads, so no relayed datagram can arrive before it
        // listens. ShareAddress and ReuseAddressHint let the port be bound again by the next test.
        ASSERT_TRUE(peer.bind(QHostAddress::LocalHost, 60135, QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint));
        p = std::make_unique<Program>();
        // Form_Load takes its settings from this path, so it must be set first.
        p->IniFile.File = file("Ostrel.ini");
        Form_Load(*p);
        ASSERT_TRUE(p->stationLink.MSComm1->isOpen());
    }
    void TearDown() override
    {
        // The program is destroyed first, so the port closes before the variable and the test
        // environment go.
        p.reset();
        qunsetenv("OSTREL_COM1");
        TestEnv::TearDown();
    }
    // The next datagram the peer receives.
    QByteArray relayed()
    {
        // If nothing arrives within HungMs, this stays empty. The wait's result is dropped, so a
        // missing datagram shows up as a mismatch in the caller's EXPECT_EQ.
        QByteArray got;
        (void)QTest::qWaitFor([&] {
            if (!peer.hasPendingDatagrams())
                return false;
            // Only one datagram is taken per call. Any further pending datagram is left for the
            // next call.
            got = peer.receiveDatagram().data();
            return true;
        }, HungMs);
        return got;
    }
    bool waitFor(const std::function<bool()>& done) { return QTest::qWaitFor(done, HungMs); }

    LanPortsLock lock;
    PtyPair pty;
    QUdpSocket peer;
    std::unique_ptr<Program> p;
};

TEST_F(LanStationPty, BlocksAndWindRecordsFromTheStationToTheBoxesAndThePeer)
{
    const QByteArray first = Block().time(12, 0, 10).bytes();
    ASSERT_TRUE(pty.send(first));
    // fullystarted becomes true once the first block has been handled, so the boxes are read only
    // after that.
    ASSERT_TRUE(waitFor([&] { return p->run.fullystarted; }));
    EXPECT_EQ(relayed(), first);
    // The first block only sets the clock and completes start-up.
    EXPECT_EQ(timeBoxText(p->stationLink), "12:00:10");
    // The console's wall-clock time.
    EXPECT_EQ(p->stationLink.clock.dtvar, QDateTime(QDate(2026, 12, 14), QTime(12, 0, 10), Qt::UTC));
    EXPECT_EQ(valueBoxText(p->stationLink, ValueBox::OutdoorTemp), "");
    EXPECT_EQ(valueBoxText(p->stationLink, ValueBox::Gust), "");
    // This is set by hand so that the next block goes through the full display path.
    p->stationLink.link.fullstartup = true;  // what every block's per-block processing sets

    // The second block, written in two pieces, shows every value.
    const QByteArray second = Block().time(12, 0, 20).bytes();
    // Splitting at byte 60, with a 20 ms pause, makes the block arrive in two reads. The link has
    // to join the pieces before it can decode the block.
    ASSERT_TRUE(pty.send(second.left(60)));
    QThread::msleep(20);
    ASSERT_TRUE(pty.send(second.mid(60)));
    // The outdoor box was still empty after the first block, so any text here shows that the
    // second block has been processed.
    ASSERT_TRUE(waitFor([&] { return !valueBoxText(p->stationLink, ValueBox::OutdoorTemp).isEmpty(); }));
    EXPECT_EQ(relayed(), second);
    const CurrentConditions& c = p->stationLink.cc;
    EXPECT_EQ(timeBoxText(p->stationLink), "12:00:20");
    EXPECT_EQ(valueBoxText(p->stationLink, ValueBox::OutdoorTemp), "+21.5 \u00B0C");
    EXPECT_EQ(valueBoxText(p->stationLink, ValueBox::OutdoorHum), "45 %");
    EXPECT_EQ(valueBoxText(p->stationLink, ValueBox::AverageWind), "3.4 m/S");
    EXPECT_EQ(valueBoxText(p->stationLink, ValueBox::Barometer), "1013 hPa");
    EXPECT_EQ(valueBoxText(p->stationLink, ValueBox::DewPoint), "+9.1 \u00B0C");
    EXPECT_EQ(valueBoxText(p->stationLink, ValueBox::Gust), "5.2 m/S");
    EXPECT_EQ(valueBoxText(p->stationLink, ValueBox::WindDirection), "Avg. 265\u00B0");
    EXPECT_EQ(valueBoxText(p->stationLink, ValueBox::IndoorTemp), "+20.3 \u00B0C");
    EXPECT_EQ(valueBoxText(p->stationLink, ValueBox::IndoorHum), "40 %");
    EXPECT_EQ(fmt::heatIndex(c.heatIndex, fmt::Purpose::Box), "+24.2 \u00B0C");
    EXPECT_EQ(fmt::chill(c.chill, fmt::Purpose::Box), "+21.5 \u00B0C");
    EXPECT_EQ(fmt::trend(c.pressureTrend, fmt::Purpose::Box), "Steady");
    EXPECT_EQ(fmt::rainRate(c.rainRate, fmt::Purpose::Box), "0 mm/hour");
    EXPECT_EQ(fmt::rainSince(c.rainCounter, fmt::Purpose::Box, p->fields.MonthNames), "The total accumulated rainfall since 08:30 on March 7 is 1234 mm");
    EXPECT_EQ(fmt::stationGustRecord(c.stationGust, p->fields.MonthNames), "12.3 m/S, 270\u00B0 at 14:05 on 07 March");
    EXPECT_EQ(fmt::outdoorTemperature(c.outdoorTemp, fmt::Purpose::Large), "Temperature +21.5 \u00B0C");
    EXPECT_EQ(fmt::gustDirection(c.gustDirection, fmt::Purpose::Large), "270\u00B0 (W)");
    EXPECT_EQ(fmt::wetBulb(c.wetBulb, fmt::WetBulbPart::CloudBase, fmt::Purpose::Box), "1550 meters. (5084 feet)");
    EXPECT_EQ(p->stationLink.cc.forecast.outlook, qty::Outlook::Sunny);
    EXPECT_TRUE(p->stationLink.live.lampLit[StatusLamp::StationData]);

    // A wind record between blocks updates the wind.
    const QByteArray wind = Block().gust(8.8, 180).average(6.6, 175).windRecord();
    ASSERT_TRUE(pty.send(wind));
    ASSERT_TRUE(waitFor([&] { return valueBoxText(p->stationLink, ValueBox::Gust) == "8.8 m/S"; }));
    EXPECT_EQ(relayed(), wind);
    EXPECT_EQ(valueBoxText(p->stationLink, ValueBox::AverageWind), "6.6 m/S");
    EXPECT_EQ(fmt::gustDirection(c.gustDirection, fmt::Purpose::Large), "180\u00B0 (S)");

    // A corrupted block changes nothing and reports nothing (it is relayed).
    const QStringList log = QString::fromLatin1(read("osrprog.log")).split("\r\n");
    QByteArray bad = Block().time(12, 0, 30).outTemp(-5).bytes();
    // XOR with 0x40 flips one bit of byte 40. This corrupts the block's contents but keeps its
    // length.
    bad[40] = char(quint8(bad[40]) ^ 0x40);
    ASSERT_TRUE(pty.send(bad));
    // Waiting for the relay gives the link time to read the bad block before the unchanged boxes
    // are checked.
    EXPECT_EQ(relayed(), bad);
    EXPECT_EQ(timeBoxText(p->stationLink), "12:00:20");
    EXPECT_EQ(valueBoxText(p->stationLink, ValueBox::OutdoorTemp), "+21.5 \u00B0C");
    EXPECT_TRUE(p->windows().notices().isEmpty());
    EXPECT_EQ(QString::fromLatin1(read("osrprog.log")).split("\r\n"), log);

    // And the next good block is shown.
    ASSERT_TRUE(pty.send(Block().time(12, 0, 40).outTemp(-5).bytes()));
    // A whole-number temperature shows with no decimal, as "-5 °C".
    ASSERT_TRUE(waitFor([&] { return valueBoxText(p->stationLink, ValueBox::OutdoorTemp) == "-5 \u00B0C"; }));
    EXPECT_EQ(timeBoxText(p->stationLink), "12:00:40");
}

}  // namespace
