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
#include "support/PtyPair.h"
#include "support/WaitLimit.h"
#include "tools/stationsim/Encoder.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcessEnvironment>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <csignal>
#include <iostream>

namespace {

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One installation: its program folder, its LAN address and its process.
class Installation {
public:
    Installation(QString address, const QByteArray& ini) : address_(std::move(address))
    {
        platform::replaceFile(home.filePath("Ostrel.ini"), "[Main]\r\nHasRun=True\r\n" + ini);
    }
    ~Installation()
    {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished(5000);
        }
    }
    void start(const QString& port = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("OSTREL_HOME", home.path());
        env.insert("OSTREL_LAN_ADDRESS", address_);
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("LC_ALL", "C.UTF-8");  // the day files expected hold the C locale's numbers
        if (!port.isEmpty())
            env.insert("OSTREL_COM1", port);
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        startsBefore_ = log().count("Program started");
        refusalsBefore_ = log().count(Refused);
        program.start(OSTREL_BINARY, {});
    }
    // Started: its start line is in the log. What a test needs of it after
    // its splash window is waited for as such.
    bool started()
    {
        return program.waitForStarted(HungMs)
               && QTest::qWaitFor([&] { return log().count("Program started") > startsBefore_; }, HungMs);
    }
    // Since its start it has refused a connection from 127.0.0.1.
    bool refusedSinceStart() const { return log().count(Refused) > refusalsBefore_; }
    bool stop()
    {
        program.terminate();  // the program closes in order, saving its files
        return program.waitForFinished(15000) && program.exitStatus() == QProcess::NormalExit;
    }
    QByteArray file(const char* name) const { return readFile(home.filePath(name)); }
    QByteArray log() const { return file("osrprog.log"); }

    QTemporaryDir home;
    QProcess program;

private:
    QString address_;
    static constexpr const char* Refused = " A connection from 127.0.0.1 was refused";
    qsizetype startsBefore_ = 0;
    qsizetype refusalsBefore_ = 0;
};

// The station PC: Fahrenheit and a place, relaying to the client's address,
// with a day of graph data on disk.
QByteArray stationIni(const char* client)
{
    return QByteArray("bcastnet=True\r\nfTempC=False\r\nfTempF=True\r\nLatitude=47.3\r\nLongitude=8.5\r\n"
                      "numofentries=1\r\niplist(0)=")
        + client + "\r\n";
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

// The station's reads, one every 400 ms, with the console clock near the
// computer's.
class Station {
public:
    explicit Station(PtyPair& pty) : pty_(pty) {}
    void send(double outTemp)
    {
        sendOne(outTemp);
        QTest::qWait(400);
    }
    // The condition is looked at all the time between reads, not once per
    // read: a file that is there only while a transfer runs is seen on a
    // quiet machine too.
    bool sendUntil(const std::function<bool()>& done, int limitMs, double outTemp = 12.0)
    {
        for (int waited = 0; waited < limitMs; waited += 400) {
            if (done())
                return true;
            sendOne(outTemp);
            if (QTest::qWaitFor(done, 400))
                return true;
        }
        return done();
    }

private:
    void sendOne(double outTemp)
    {
        stationsim::Reading r = stationsim::readingAt(QDateTime::currentDateTime());
        r.outTemp = outTemp;
        pty_.send(stationsim::makeBlock(r));
    }

    PtyPair& pty_;
};

// The station PC takes clients once its start-up has loaded the graph data:
// a connection from an address it does not relay to is then closed at once
// (before, it is dropped unanswered).
bool refusesUnlisted()
{
    QTcpSocket probe;
    probe.bind(QHostAddress(QStringLiteral("127.0.0.1")), 0);
    probe.connectToHost(QStringLiteral("127.0.0.2"), 60131);
    if (!probe.waitForConnected(1000))
        return false;
    return probe.waitForDisconnected(1000) || probe.state() != QAbstractSocket::ConnectedState;
}

// Fed reads, the station PC takes clients once its start-up is over: it
// then logs the refusal of an unlisted connection. Connections met during its
// splash window are dropped and must not keep it from listening.
bool takesClients(const Installation& server, Station& station)
{
    return station.sendUntil([&] { return refusesUnlisted() && server.refusedSinceStart(); }, HungMs);
}

// Starts the station PC, feeds it until it takes clients, then starts the
// client, whose first relayed read starts its synchronisation.
void startBoth(Installation& server, Installation& client, Station& station, PtyPair& pty)
{
    seedGraphData(server, QDateTime::currentDateTime().addSecs(-120));
    server.start(pty.portPath());
    ASSERT_TRUE(server.started());
    ASSERT_TRUE(takesClients(server, station)) << server.log().toStdString();
    client.start();
    ASSERT_TRUE(client.started());
}

// A station PC on 127.0.0.2 fed by the pseudo-terminal and a client on
// 127.0.0.3 listed by it, both started, under the LAN ports' lock.
class LanProcess : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pty.ok());
        ASSERT_NO_FATAL_FAILURE(startBoth(server, client, station, pty));
    }

    LanPortsLock lock;
    PtyPair pty;
    Installation server{"127.0.0.2", stationIni("127.0.0.3")};
    Installation client{"127.0.0.3", "fromnet=True\r\n"};
    Station station{pty};
};

TEST_F(LanProcess, ClientSynchronisesThenDecodesTheRelayedReads)
{

    // The rain of the last hour is the fifth file; the almanac, which this
    // station PC has not written yet, is asked for four times at once after it.
    ASSERT_TRUE(station.sendUntil([&] { return !client.file("rainlh.log").isEmpty(); }, 60000))
        << client.log().toStdString();
    for (int i = 0; i < 4; ++i)
        station.send(12.0);
    EXPECT_TRUE(client.file("Ostrel.ini").contains("fTempF=True"));
    EXPECT_TRUE(server.log().contains("127.0.0.3")) << server.log().toStdString();
    EXPECT_TRUE(client.file("Ostrel.ini").contains("Latitude=47.3"));
    EXPECT_EQ(client.file("rainlh.log"), server.file("rainlh.log"));
    EXPECT_FALSE(client.file("ostreTDay.log").isEmpty());
    EXPECT_GE(graphPoints(client.file("grafdata.dat")), 1000);

    // Later reads are the client's live data: a warm spell shows in its
    // extremes, which it saves when it closes (in °C, as every day file).
    for (int i = 0; i < 12; ++i)
        station.send(31.4);
    ASSERT_TRUE(client.stop());
    EXPECT_TRUE(client.file("ostreTDay.log").contains("\r\n31.4\r\n")) << client.file("ostreTDay.log").toStdString();
    EXPECT_GE(graphPoints(client.file("grafdata.dat")), 1000);
    ASSERT_TRUE(server.stop());
}

TEST_F(LanProcess, StationRestartedMidTransferLeavesTheClientOnItsOwnFiles)
{

    // The graph data goes out in paced chunks: the station PC goes down while
    // the client holds part of it.
    ASSERT_TRUE(station.sendUntil([&] { return !client.file("grafdata.tmp").isEmpty(); }, 60000))
        << client.log().toStdString();
    server.program.kill();
    ASSERT_TRUE(server.program.waitForFinished(5000));

    // The client has given up the exchange and goes on with the restarted
    // station PC's reads; the part it holds never replaced a file of its own.
    server.start(pty.portPath());
    ASSERT_TRUE(server.started());
    ASSERT_TRUE(takesClients(server, station)) << server.log().toStdString();
    for (int i = 0; i < 12; ++i)
        station.send(31.4);
    EXPECT_EQ(client.program.state(), QProcess::Running);
    EXPECT_FALSE(client.file("grafdata.tmp").isEmpty());
    ASSERT_TRUE(client.stop());
    EXPECT_LT(graphPoints(client.file("grafdata.dat")), 1000);
    EXPECT_TRUE(client.file("ostreTDay.log").contains("\r\n31.4\r\n")) << client.file("ostreTDay.log").toStdString();
    ASSERT_TRUE(server.stop());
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
    ASSERT_TRUE(station.sendUntil([&] { return server.log().contains("A client machine at 127.0.0.3 connected"); },
                                  30000))
        << server.log().toStdString();
    QElapsedTimer took;
    took.start();

    // A third of the almanac has come when the station PC stops (as on a
    // machine too loaded to run it): after 10 s of silence the client gives
    // the transfer up and asks again, its temporary file starting anew.
    ASSERT_TRUE(QTest::qWaitFor([&] { return size("osextreme.tmp") > almanac.size() / 3; }, 120000));
    const pid_t stationPc = pid_t(server.program.processId());
    ASSERT_EQ(::kill(stationPc, SIGSTOP), 0);
    const bool askedAgain = QTest::qWaitFor([&] { return size("osextreme.tmp") == 0; }, 60000);
    ASSERT_EQ(::kill(stationPc, SIGCONT), 0);
    ASSERT_TRUE(askedAgain);

    // The station PC finishes the transfer given up and ignores the request
    // that met it; the client skips that rest, and its next attempt brings
    // the whole almanac.
    ASSERT_TRUE(QTest::qWaitFor([&] { return size("osextreme.log") == almanac.size(); }, 200000))
        << size("osextreme.log") << "\nclient:\n" << client.log().toStdString() << "\nstation PC:\n"
        << server.log().toStdString();
    std::cout << "7 MB almanac with a stall and two more attempts: " << took.elapsed() << " ms\n";
    EXPECT_TRUE(client.file("osextreme.log") == almanac);
    EXPECT_EQ(server.program.state(), QProcess::Running);
    ASSERT_TRUE(QTest::qWaitFor(refusesUnlisted, 10000)) << "the station PC listens again";
    ASSERT_TRUE(client.stop());
    EXPECT_FALSE(QFile::exists(client.home.filePath("osextreme.tmp")));
    ASSERT_TRUE(server.stop());
}

}  // namespace
