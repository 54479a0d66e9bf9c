// The station link fed by the station simulator over a pseudo-terminal, with
// faults on the line: bad checksums, noise before records, a sensor error
// mark. Good records are shown, bad ones change and report nothing, the
// sensor error is logged once, and the link keeps going.
#include "support/TestEnv.h"

#include "app/MainLoad.h"
#include "app/Program.h"
#include "tools/stationsim/PtyStation.h"

#include <QTest>
#include <QThread>

namespace {

using namespace stationsim;

class SimulatorLink : public TestEnv {
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        const QDateTime start(QDate(2026, 12, 14), QTime(12, 0, 0));
        clock.time = start;
        clock.onSleep = [](int ms) { QThread::msleep(ms); };  // the link's pauses really pass

        FaultPlan plan;
        plan.badChecksum = Rate{3};         // blocks 3, 6, 9, ...
        plan.garbage = Rate{4, true};       // noise before block 4
        plan.sensors = {Sensor::OutdoorHumidity};
        plan.sensorRate = Rate{1};          // every block carries the mark
        Reading r = readingAt(start);
        r.outTemp = 18.3;
        station = std::make_unique<PtyStation>(Transmitter(Scenario(r, Motion::Fixed, 1), plan),
                                               LineOptions{home->filePath("station"), {}, 0, 0, 0});
        QString error;
        ASSERT_TRUE(station->start(&error)) << error.toStdString();
        qputenv("OSTREL_COM1", station->linkPath().toLocal8Bit());
        write("Ostrel.ini", "[Main]\r\nHasRun=True\r\nfcom1=True\r\nfWindms=True\r\nfWindkph=False\r\n"
                            "fTempC=True\r\nfBarhpa=True\r\nfBarmb=False\r\n");
        p = std::make_unique<Program>();
        p->IniFile.File = file("Ostrel.ini");
        Form_Load(*p);
        ASSERT_TRUE(p->MSComm1->isOpen());
    }
    void TearDown() override
    {
        p.reset();
        station.reset();
        qunsetenv("OSTREL_COM1");
        TestEnv::TearDown();
    }
    // Sends the next block and gives the link time to take it.
    void nextBlock()
    {
        clock.time = clock.time.addSecs(10);
        station->transmitter().advance(10000);
        station->sendBlockNow();
        QTest::qWait(250);
    }
    QStringList log() const { return QString::fromLatin1(read("osrprog.log")).split("\r\n", Qt::SkipEmptyParts); }

    std::unique_ptr<PtyStation> station;
    std::unique_ptr<Program> p;
};

TEST_F(SimulatorLink, GoodRecordsShowBadOnesChangeNothing)
{
    nextBlock();  // 1: clock only, completes start-up
    ASSERT_TRUE(p->run.fullystarted);
    EXPECT_EQ(p->cc.Text2[0].Text, "");
    nextBlock();  // 2: values; the humidity error is held back once, then confirmed
    EXPECT_EQ(p->cc.Text2[0].Text, QStringLiteral("+18.3 \u00B0C"));
    EXPECT_EQ(p->cc.Text2[1].Text, "Error");
    const QString timeAfter2 = p->cc.TxtTime.Text;

    nextBlock();  // 3: a bad checksum
    EXPECT_EQ(p->cc.TxtTime.Text, timeAfter2);
    nextBlock();  // 4: noise before it: the read is not a record
    EXPECT_EQ(p->cc.TxtTime.Text, timeAfter2);

    nextBlock();  // 5
    EXPECT_NE(p->cc.TxtTime.Text, timeAfter2);
    EXPECT_EQ(p->cc.Text2[1].Text, "Error");
    EXPECT_TRUE(p->windows().isVisible(Form::OstrelSensor));
    QString last = p->cc.TxtTime.Text;
    for (int i = 6; i <= 11; ++i) {
        nextBlock();
        if (i % 3 != 0) {  // every third block fails its checksum
            EXPECT_NE(p->cc.TxtTime.Text, last) << i;
            last = p->cc.TxtTime.Text;
        }
    }
    // The sensor error is logged once; nothing reports the line faults.
    EXPECT_EQ(log().filter(" An outside humidity sensor error occurred").size(), 1);
    EXPECT_EQ(log().size(), 2);  // and the start line
    EXPECT_TRUE(boxes.shown.isEmpty());
    EXPECT_TRUE(p->windows().balloons.isEmpty());

    // The other readings keep coming.
    EXPECT_EQ(p->cc.Text2[0].Text, QStringLiteral("+18.3 \u00B0C"));
    EXPECT_FALSE(p->busy.dworkingb);
}

}  // namespace
