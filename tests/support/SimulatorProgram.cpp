/*
 * Fixture that drives a Program through a simulated station on a pseudo-terminal. start sets the
 * test clock, starts the station and points OSTREL_COM1 at its link. It then writes metric
 * settings and runs the main window's load. sendNextBlock moves the clock and the transmitter on
 * by 10 s and waits until the framer counts one more read and framing has ended. TearDown destroys
 * the program, then the station, then clears the variable.
 */
#include "support/SimulatorProgram.h"

#include "app/MainLoad.h"

#include "platform/CommPort.h"

#include <QTest>
#include "support/WaitLimit.h"
#include <QThread>

void SimulatorProgram::start(const QDateTime& begin, const stationsim::Reading& reading,
                             const stationsim::FaultPlan& faults, const QByteArray& extraMain)
{
    clock.time = begin;
    // The test clock's sleeps really pass, so the link's pauses take real time.
    clock.onSleep = [](int ms) { QThread::msleep(ms); };
    station = std::make_unique<stationsim::PtyStation>(
        stationsim::Transmitter(stationsim::Scenario(reading, stationsim::Motion::Fixed, 1), faults),
        stationsim::LineOptions{home->filePath("station"), {}, 0, 0, 0});
    QString error;
    ASSERT_TRUE(station->start(&error)) << error.toStdString();
    // The variable has to be set before Form_Load, which is where the port gets opened.
    qputenv("OSTREL_COM1", station->linkPath().toLocal8Bit());
    write("Ostrel.ini", "[Main]\r\nHasRun=True\r\nfcom1=True\r\nfWindms=True\r\nfWindkph=False\r\n"
                        "fTempC=True\r\nfBarhpa=True\r\nfBarmb=False\r\n" + extraMain);
    p = std::make_unique<Program>();
    p->IniFile.File = file("Ostrel.ini");
    Form_Load(*p);
    ASSERT_TRUE(p->stationLink.MSComm1->isOpen());
}

void SimulatorProgram::TearDown()
{
    p.reset();
    station.reset();
    qunsetenv("OSTREL_COM1");
    TestEnv::TearDown();
}

void SimulatorProgram::sendNextBlock()
{
    // The clock and the transmitter move forward together, 10 s and 10000 ms, so the block's time
    // matches the program's clock.
    clock.time = clock.time.addSecs(10);
    station->transmitter().advance(10000);
    const quint64 before = readsFramed();
    ASSERT_TRUE(station->sendBlockNow());
    // The block's read has been handed on, and its pass has ended.
    ASSERT_TRUE(QTest::qWaitFor([&] { return readsFramed() > before && !p->stationLink.link.framing; }, HungMs))
        << "the link never took the block";
}

quint64 SimulatorProgram::readsFramed() const
{
    const RecordFramer::Counts& c = p->stationLink.link.framer.counts();
    // Checksum failures count as well, so a block the link rejects still ends the wait in
    // sendNextBlock.
    return c.recordsAccepted + c.checksumFailures;
}
