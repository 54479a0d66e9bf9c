// Two installations of the real program on one machine, each on its own
// loopback address: a station PC fed by a pseudo-terminal relays its reads to
// a LAN client, the client synchronises its files with the station PC's
// server, then decodes the relayed reads as its own. A second client sees
// the station PC restarted in the middle of a transfer and carries on. A
// third fetches a 7 MB almanac from a station PC that stalls half-way, gives
// the transfer up and asks again: the station PC stays up and the client ends
// with the whole almanac.
#include "graphs/GraphFile.h"
#include "graphs/GraphsFixture.h"
#include "platform/Files.h"
#include "records/Almanac.h"
#include "support/LanPorts.h"
#include "support/ProgramRun.h"
#include "support/PtyPair.h"
#include "support/RelayPeer.h"
#include "tools/stationsim/Encoder.h"
#include "tools/stationsim/Faults.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <csignal>
#include <iostream>

namespace {

// One installation: its program folder, its LAN address and its process.
class Installation {
public:
    Installation(QString address, const QByteArray& ini) : address_(std::move(address))
    {
        writeProgramSettings(home.path(), ini);
    }
    void start(const QString& port = {}) { program.start(port, address_); }
    QByteArray file(const char* name) const { return program.file(QString::fromLatin1(name)); }
    QByteArray log() const { return program.log(); }

    QTemporaryDir home;
    ProgramRun program{home.path()};

private:
    QString address_;
};

// The station PC: Fahrenheit and a place, relaying to the client's address
// and to the test's peer.
QByteArray stationIni(const char* client, const RelayPeer& peer)
{
    return QByteArray("bcastnet=True\r\nfTempC=False\r\nfTempF=True\r\nLatitude=47.3\r\nLongitude=8.5\r\n"
                      "numofentries=2\r\niplist(0)=")
        + client + "\r\niplist(1)=" + peer.address().toLatin1() + "\r\n";
}

void seedGraphData(const Installation& station, const QDateTime& newest)
{
    auto g = newStore(metricUnits());
    fillDay(*g, false, 1440, newest);
    const QString stamp = QLocale::c().toString(newest, QStringLiteral("dd MMM yyyy HH:mm:ss"));
    platform::replaceFile(station.home.filePath("grafdata.dat"), graphs::graphFileBytes(*g, stamp));
}

int graphPoints(const QByteArray& file)
{
    const QList<QByteArray> lines = file.split('\n');
    return lines.size() > 1 ? lines[1].trimmed().toInt() : -1;
}

// What a client logs when it decodes reads whose indoor temperature sensor
// fails (once, from the second such read on). The today file keeps no indoor
// extremes, so the fault keeps it from nothing.
const char* const SensorFault = " An inside temperature sensor error occurred";

// The station's reads, with the console clock near the computer's: each one
// goes out once the station PC has relayed the one before, which it does
// after handling it (to the client first, then to the test's peer).
class Station {
public:
    Station(PtyPair& pty, RelayPeer& peer) : pty_(pty), peer_(peer) {}
    bool send(double outTemp = 12.0) { return sendHandled(pty_, peer_, block(outTemp, false), HungMs); }
    // Reads until done() holds, looked at while each read is handled too (a
    // file the client holds for a moment only is seen).
    bool sendUntil(const std::function<bool()>& done, double outTemp = 12.0, bool sensorFault = false)
    {
        QElapsedTimer t;
        t.start();
        while (!done()) {
            if (t.elapsed() > HungMs || !sendHandled(pty_, peer_, block(outTemp, sensorFault), HungMs, 3000, done))
                return done();
        }
        return true;
    }

private:
    static QByteArray block(double outTemp, bool sensorFault)
    {
        stationsim::Reading r = stationsim::readingAt(QDateTime::currentDateTime());
        r.outTemp = outTemp;
        QByteArray b = stationsim::makeBlock(r);
        if (sensorFault)
            stationsim::markSensor(b, stationsim::Sensor::IndoorTemperature);
        return b;
    }

    PtyPair& pty_;
    RelayPeer& peer_;
};

// The station PC takes clients once its start-up has loaded the graph data:
// a connection from an address it does not relay to is then closed at once
// (before, it is left waiting).
bool refusesUnlisted()
{
    QTcpSocket probe;
    probe.bind(QHostAddress(QStringLiteral("127.0.0.1")), 0);
    probe.connectToHost(QStringLiteral("127.0.0.2"), 60131);
    if (!probe.waitForConnected(1000))
        return false;
    return probe.waitForDisconnected(1000) || probe.state() != QAbstractSocket::ConnectedState;
}

// Starts the station PC, feeds it until it takes clients, then starts the
// client, whose first relayed read starts its synchronisation.
void startBoth(Installation& server, Installation& client, Station& station, PtyPair& pty)
{
    seedGraphData(server, QDateTime::currentDateTime().addSecs(-120));
    server.start(pty.portPath());
    ASSERT_TRUE(server.program.started());
    // The probe is a connection of its own: made between reads only.
    QElapsedTimer t;
    t.start();
    while (!refusesUnlisted()) {
        ASSERT_LT(t.elapsed(), HungMs) << "the station PC never took clients";
        ASSERT_TRUE(station.send());
    }
    client.start();
    ASSERT_TRUE(client.program.started());
}

// A station PC on 127.0.0.2 fed by the pseudo-terminal and a client on
// 127.0.0.3 listed by it, both started, under the LAN ports' lock.
class LanProcess : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pty.ok());
        ASSERT_TRUE(peer.ok());
        ASSERT_NO_FATAL_FAILURE(startBoth(server, client, station, pty));
    }

    LanPortsLock lock;
    PtyPair pty;
    RelayPeer peer{QStringLiteral("127.0.0.4")};
    Installation server{"127.0.0.2", stationIni("127.0.0.3", peer)};
    Installation client{"127.0.0.3", "fromnet=True\r\n"};
    Station station{pty, peer};
};

TEST_F(LanProcess, ClientSynchronisesThenDecodesTheRelayedReads)
{
    // The rain of the last hour is the fifth file; the almanac, which this
    // station PC has not written yet, is asked for after it, and the end of
    // the exchange puts the station PC's units and place into the client's
    // settings.
    ASSERT_TRUE(station.sendUntil([&] { return !client.file("rainlh.log").isEmpty(); }))
        << client.log().toStdString();
    ASSERT_TRUE(station.sendUntil([&] { return client.file("Ostrel.ini").contains("fTempF=True"); }))
        << client.log().toStdString();
    EXPECT_TRUE(server.log().contains("127.0.0.3")) << server.log().toStdString();
    EXPECT_TRUE(client.file("Ostrel.ini").contains("Latitude=47.3"));
    EXPECT_EQ(client.file("rainlh.log"), server.file("rainlh.log"));
    EXPECT_FALSE(client.file("ostreTDay.log").isEmpty());
    EXPECT_GE(graphPoints(client.file("grafdata.dat")), 1000);

    // Later reads are the client's live data: a warm spell shows in its
    // extremes, which it saves when it closes (in °C, as every day file).
    // Its reads carry a sensor fault, which the client logs once it decodes
    // them as its own.
    ASSERT_TRUE(station.sendUntil([&] { return client.log().contains(SensorFault); }, 31.4, true))
        << client.log().toStdString();
    ASSERT_TRUE(client.program.stop());
    EXPECT_TRUE(client.file("ostreTDay.log").contains("\r\n31.4\r\n")) << client.file("ostreTDay.log").toStdString();
    EXPECT_GE(graphPoints(client.file("grafdata.dat")), 1000);
    ASSERT_TRUE(server.program.stop());
}

TEST_F(LanProcess, StationRestartedMidTransferLeavesTheClientOnItsOwnFiles)
{
    // The graph data goes out in paced chunks: the station PC goes down while
    // the client holds part of it.
    ASSERT_TRUE(station.sendUntil([&] { return !client.file("grafdata.tmp").isEmpty(); }))
        << client.log().toStdString();
    ASSERT_TRUE(server.program.kill());

    // The client has given up the exchange and goes on with the restarted
    // station PC's reads; the part it holds never replaced a file of its own.
    server.start(pty.portPath());
    ASSERT_TRUE(server.program.started());
    ASSERT_TRUE(station.sendUntil([&] { return client.log().contains(SensorFault); }, 31.4, true))
        << client.log().toStdString();
    EXPECT_EQ(client.program.process.state(), QProcess::Running);
    EXPECT_FALSE(client.file("grafdata.tmp").isEmpty());
    ASSERT_TRUE(client.program.stop());
    EXPECT_LT(graphPoints(client.file("grafdata.dat")), 1000);
    EXPECT_TRUE(client.file("ostreTDay.log").contains("\r\n31.4\r\n")) << client.file("ostreTDay.log").toStdString();
    ASSERT_TRUE(server.program.stop());
}

// A station PC whose almanac holds about 7 MB of records, and a client with
// an almanac of its own.
class LanProcessBigAlmanac : public LanProcess {
protected:
    void SetUp() override
    {
        almanac = records::almanacHeader(records::ChangeoverTime::NineAm);
        QStringList values;
        for (int i = 0; i < 30; ++i)
            values << QString::number(10.5 + i % 7);
        for (QDate d(1990, 1, 1); almanac.size() < 7 * 1024 * 1024; d = d.addDays(1))
            almanac += records::almanacLine(d, values, 2, 0.5).toLatin1() + "\r\n";
        ASSERT_TRUE(platform::replaceFile(server.home.filePath("osextreme.log"), almanac));
        ASSERT_TRUE(platform::replaceFile(client.home.filePath("osextreme.log"), "client's own\r\n"));
        LanProcess::SetUp();
    }
    qint64 size(const char* name) const { return QFileInfo(client.home.filePath(name)).size(); }

    QByteArray almanac;
};

TEST_F(LanProcessBigAlmanac, StationStalledMidFileStaysUpAndTheClientGetsItWhole)
{
    // The client's first relayed read starts its exchange; no further reads
    // come while it runs.
    ASSERT_TRUE(station.sendUntil([&] { return server.log().contains("A client machine at 127.0.0.3 connected"); }))
        << server.log().toStdString();
    QElapsedTimer took;
    took.start();

    // A third of the almanac has come when the station PC stops (as on a
    // machine too loaded to run it): after 10 s of silence the client gives
    // the transfer up and asks again, its temporary file starting anew.
    ASSERT_TRUE(QTest::qWaitFor([&] { return size("osextreme.tmp") > almanac.size() / 3; }, 2 * HungMs));
    const pid_t stationPc = pid_t(server.program.process.processId());
    ASSERT_EQ(::kill(stationPc, SIGSTOP), 0);
    const bool askedAgain = QTest::qWaitFor([&] { return size("osextreme.tmp") == 0; }, HungMs);
    ASSERT_EQ(::kill(stationPc, SIGCONT), 0);
    ASSERT_TRUE(askedAgain);

    // The station PC finishes the transfer given up and ignores the request
    // that met it; the client skips that rest, and its next attempt brings
    // the whole almanac.
    ASSERT_TRUE(QTest::qWaitFor([&] { return size("osextreme.log") == almanac.size(); }, 200000))
        << size("osextreme.log");
    std::cout << "7 MB almanac with a stall and two more attempts: " << took.elapsed() << " ms\n";
    EXPECT_TRUE(client.file("osextreme.log") == almanac);
    EXPECT_EQ(server.program.process.state(), QProcess::Running);
    ASSERT_TRUE(QTest::qWaitFor(refusesUnlisted, HungMs)) << "the station PC listens again";
    ASSERT_TRUE(client.program.stop());
    EXPECT_FALSE(QFile::exists(client.home.filePath("osextreme.tmp")));
    ASSERT_TRUE(server.program.stop());
}

}  // namespace
