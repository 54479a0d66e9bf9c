// A serial device that goes away and comes back at random points never
// crashes or stalls the program: the real port over a pseudo-terminal, the
// program's load reopening it.
#include "station/RecordMutator.h"
#include "support/ValueBoxes.h"
#include "support/PtyPair.h"
#include "support/TestEnv.h"

#include "app/ConfigLoad.h"
#include "app/MainLoad.h"
#include "app/Program.h"
#include "setup/CommsFiles.h"
#include "support/WaitLimit.h"

#include <QTest>
#include <QThread>
#include <random>

using stationtest::Block;
using stationtest::RecordMutator;

namespace {

// The real port over a pseudo-terminal whose device goes away and comes back
// at random points: between records, in the middle of a record while the
// handler waits for the rest, during the handler's pauses and during the
// pause of the port's opening.
class SerialDeviceFuzz : public TestEnv {
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        clock.time = QDateTime(QDate(2026, 12, 14), QTime(12, 0, 30));
        // Each millisecond of the program's pauses passes in a tenth, so bytes
        // in flight still arrive; a hang-up may be armed for the n-th one.
        clock.onSleep = [this](int) {
            QThread::usleep(100);
            if (hangUpAfterSleeps > 0 && --hangUpAfterSleeps == 0)
                pty.hangUp();
        };
        ASSERT_TRUE(pty.ok());
        qputenv("OSTREL_COM1", pty.portPath().toLocal8Bit());
        write("Ostrel.ini", "[Main]\r\nHasRun=True\r\nfcom1=True\r\n");
        p = std::make_unique<Program>();
        p->IniFile.File = file("Ostrel.ini");
        // A port error box while the device is away: Retry; the device is
        // back by the time the Comms/Files dialog's Done is pressed.
        boxes.onShow = [this](const ShownBox&) {
            boxes.answers = {platform::MsgResult::Retry};
            ++portErrorBoxes;
        };
        p->windows().onShow = [this](Form f) {
            if (f != Form::Form2)
                return;
            if (!pty.ok()) {
                EXPECT_TRUE(pty.reconnect());
            }
            Form2_Command1_Click(p->setup);
        };
        Form_Load(*p);
        ASSERT_TRUE(p->stationLink.MSComm1->isOpen());
    }
    void TearDown() override
    {
        p.reset();
        qunsetenv("OSTREL_COM1");
        TestEnv::TearDown();
    }
    void pump(int ms) { QTest::qWait(ms); }

    PtyPair pty;
    std::unique_ptr<Program> p;
    int hangUpAfterSleeps = 0;
    int portErrorBoxes = 0;
    std::mt19937 rng{20261215};
    RecordMutator mutator{rng};
};

TEST_F(SerialDeviceFuzz, DeviceClosedAndReopenedAtRandomPoints)
{
    ASSERT_TRUE(pty.send(Block().time(12, 0, 10).bytes()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return p->run.fullystarted; }, HungMs));
    std::uniform_int_distribution<int> where(0, 3), count(0, 6), sleeps(1, 120), gap(0, 40);
    const int rounds = 16;
    int lost = 0;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE(round);
        const int point = where(rng);
        if (point == 1 || point == 2)
            hangUpAfterSleeps = sleeps(rng);  // inside a pass or a pause of the handler
        for (int n = count(rng); n > 0 && pty.ok(); --n) {
            const Block b = mutator.randomBlock();
            const QByteArray r = mutator.mutate(n % 3 == 0 ? b.windRecord() : b.bytes());
            if (point == 3 && n == 1 && r.size() > 2) {
                pty.send(r.left(r.size() / 2));  // the device goes in the middle of a record
                pump(gap(rng) / 4);
                pty.hangUp();
                break;
            }
            pty.send(r);
            pump(gap(rng));
        }
        hangUpAfterSleeps = 0;
        if (pty.ok())
            pty.hangUp();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !p->stationLink.MSComm1->isOpen(); }, HungMs));
        pump(20);
        ++lost;
        ASSERT_FALSE(p->policy().HaveError());
        ASSERT_FALSE(p->stationLink.link.dworkingb);
        ASSERT_FALSE(p->run.ProgramClosing);

        // The device back; the load after the Comms/Files dialog opens it,
        // sometimes losing it again during the opening's pause.
        ASSERT_TRUE(pty.reconnect());
        if (where(rng) == 0)
            hangUpAfterSleeps = sleeps(rng) * 4;
        initprog(*p);
        hangUpAfterSleeps = 0;
        if (!pty.ok())
            continue;  // lost while opening: the next round reconnects
        ASSERT_TRUE(QTest::qWaitFor([&] { return p->stationLink.MSComm1->isOpen(); }, HungMs));
    }
    EXPECT_EQ(lost, rounds);
    if (!pty.ok() || !p->stationLink.MSComm1->isOpen()) {
        ASSERT_TRUE(pty.reconnect());
        initprog(*p);
    }
    ASSERT_TRUE(p->stationLink.MSComm1->isOpen());
    EXPECT_FALSE(p->policy().HaveError());
    // After all that the station's next block is shown.
    clock.onSleep = [](int ms) { QThread::msleep(ms); };
    ASSERT_TRUE(pty.send(Block().time(12, 0, 50).outTemp(-7.5).bytes()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return valueBoxText(p->stationLink, ValueBox::OutdoorTemp) == "-7.5 \u00B0C"; }, HungMs));
    RecordProperty("portErrorBoxes", portErrorBoxes);
}

}  // namespace
