// Bad input never crashes or stalls the link: a deterministic randomized run
// of mutated records through the framing and the decoders, and a serial
// device that goes away and comes back at random points.
#include "station/StationFixture.h"
#include "support/PtyPair.h"

#include "app/ConfigLoad.h"
#include "app/MainLoad.h"
#include "app/Program.h"
#include "setup/CommsFiles.h"
#include "station/Dispatch.h"
#include "station/WireFormat.h"
#include "support/WaitLimit.h"

#include <QElapsedTimer>
#include <QTest>
#include <QThread>
#include <random>

using stationtest::Block;
using stationtest::G;

namespace {

// Random good records and the ways the line spoils them.
struct RecordMutator {
    std::mt19937& rng;

    // A good block with random readings.
    Block randomBlock()
    {
        std::uniform_int_distribution<int> pct(1, 99), hpa(800, 1045), code(0, 8), rate(0, 999), total(0, 9999),
            deg(0, 359), tenthsT(-500, 600), tenthsW(0, 500), sec(0, 59);
        static const Block base;
        Block b = base;
        b.time(12, 0, sec(rng)).outHumidity(pct(rng)).inHumidity(pct(rng)).outTemp(tenthsT(rng) / 10.0);
        b.inTemp(tenthsT(rng) / 10.0).pressure(hpa(rng)).trend(1 << std::uniform_int_distribution<int>(0, 2)(rng));
        b.outlook(code(rng)).rainRate(rate(rng)).rainCounter(total(rng));
        b.gust(tenthsW(rng) / 10.0, deg(rng)).average(tenthsW(rng) / 10.0, deg(rng));
        return b;
    }

    // Checksums made right again after a mutation, so the decoders see it.
    static void fixChecksums(QByteArray& r)
    {
        if (r.size() == 27) {
            r[26] = char(stationtest::sum8(r, 0, 26));
            return;
        }
        for (auto [o, n] : {std::pair{0, 35}, std::pair{35, 34}, std::pair{69, 31}, std::pair{100, 14},
                            std::pair{114, 27}})
            r[o + n - 1] = char(stationtest::sum8(r, o, n - 1));
    }

    QByteArray mutate(QByteArray r)
    {
        std::uniform_int_distribution<int> kind(0, 7), pos(0, int(r.size()) - 1), byte(0, 255), nib(0, 15);
        switch (kind(rng)) {
        case 0:  // random bytes changed, checksums left as they are
            for (int i = 0, n = 1 + pos(rng) % 4; i < n; ++i)
                r[pos(rng)] = char(byte(rng));
            break;
        case 1:  // random nibbles changed, checksums right
        case 2:
            for (int i = 0, n = 1 + pos(rng) % 6; i < n; ++i) {
                const int k = pos(rng);
                const int v = nib(rng);
                r[k] = char(std::uniform_int_distribution<int>(0, 1)(rng) ? ((quint8(r[k]) & 0x0F) | (v << 4))
                                                                           : ((quint8(r[k]) & 0xF0) | v));
            }
            fixChecksums(r);
            break;
        case 3:  // every data nibble at A..F, checksums right
            for (int k = 1; k < r.size(); ++k)
                r[k] = char((std::uniform_int_distribution<int>(10, 15)(rng) << 4)
                            | std::uniform_int_distribution<int>(10, 15)(rng));
            fixChecksums(r);
            break;
        case 4:  // truncated
            r.truncate(pos(rng));
            break;
        case 5:  // random bytes with a right id and checksums
            for (int k = 1; k < r.size(); ++k)
                r[k] = char(byte(rng));
            fixChecksums(r);
            break;
        case 6:  // an extra byte
            r.insert(pos(rng), char(byte(rng)));
            break;
        default:  // unchanged
            break;
        }
        return r;
    }
};

class StationFuzz : public StationTest {
protected:
    void SetUp() override
    {
        // The zone named once, so the C library does not look at the zone
        // file again on every local-time conversion (hundreds of thousands here).
        savedTz_ = qgetenv("TZ");
        hadTz_ = qEnvironmentVariableIsSet("TZ");
        if (!hadTz_)
            qputenv("TZ", ":/etc/localtime");
        StationTest::SetUp();
        port->open(1);
        p->run.SerComReady = true;
        // Every alarm armed, so the alarm paths run too.
        AlarmSettings& a = p->alarmSettings;
        a.chkAOuTempHi = a.chkAOuTempLo = a.chkAOuHumHi = a.chkAOuHumLo = a.chkABarHi = a.chkABarLo = true;
        a.chkARainHi = a.chkADewHi = a.chkADewLo = a.chkADewCur = a.chkAInTempHi = a.chkAInTempLo = true;
        a.chkAWindHi = true;
        a.AWindHi = 10;
    }

    Block randomBlock() { return mutator.randomBlock(); }
    QByteArray mutate(QByteArray r) { return mutator.mutate(std::move(r)); }

    void TearDown() override
    {
        StationTest::TearDown();
        if (!hadTz_)
            qunsetenv("TZ");
    }

    void expectHealthy()
    {
        ASSERT_FALSE(p->run.HaveError);
        ASSERT_FALSE(p->run.DuplicateError);
        ASSERT_FALSE(p->busy.dworkingb);
        ASSERT_EQ(sound.beeps, 0);
        ASSERT_TRUE(boxes.shown.isEmpty());
    }

    std::mt19937 rng{20261214};
    RecordMutator mutator{rng};
    QByteArray savedTz_;
    bool hadTz_ = false;
};

TEST_F(StationFuzz, MutatedRecordsThroughTheDecoders)
{
    feedBlock(Block().bytes());
    QElapsedTimer t;
    t.start();
    int decoded = 0;
    const int records = 200000;
    for (int i = 0; i < records; ++i) {
        const Block b = randomBlock();
        const bool wind = i % 4 == 3;
        const QByteArray r = mutate(wind ? b.windRecord() : b.bytes());
        const QString before = p->cc.TxtTime.Text;
        p->link.RawBlock = r;
        p->link.startchars = r.isEmpty() ? QString() : wire::byteHex(quint8(r[0]));
        p->busy.dworkingb = true;
        if (wind)
            docfgroup(p->station);
        else
            domaingroup(p->station);
        p->busy.dworkingb = false;  // what the end of the serial pass does
        p->run.DuplicateError = false;
        if (p->link.goodatab && !wind) {
            ++decoded;
        } else if (!wind) {
            ASSERT_EQ(p->cc.TxtTime.Text, before);  // a bad block changes nothing
        }
        expectHealthy();
        for (int k : {ValueBox::OutdoorTemp, ValueBox::OutdoorHum, ValueBox::Barometer, ValueBox::DewPoint, ValueBox::Gust})
            ASSERT_FALSE(p->cc.Text2[k].Text.contains("nan") || p->cc.Text2[k].Text.contains("inf"))
                << p->cc.Text2[k].Text.toStdString();
    }
    EXPECT_GT(decoded, records / 6);
    // After all that, a good block shows its values.
    feedBlock(Block().outTemp(7.5).pressure(1001).bytes());
    EXPECT_EQ(p->cc.Text2[ValueBox::OutdoorTemp].Text, "+7.5 \u00B0C");
    EXPECT_EQ(p->cc.Text2[ValueBox::Barometer].Text, "1001 mB");
    RecordProperty("seconds", QString::number(t.elapsed() / 1000.0).toStdString());
}

TEST_F(StationFuzz, MutatedSplitAndJoinedReadsThroughTheFraming)
{
    feedBlock(Block().bytes());
    p->run.fullstartup = true;
    // The handler's pauses pass in a few steps of the fake clock.
    clock.onSleep = [this](int) { clock.ticks += 9; };
    std::uniform_int_distribution<int> cutCount(0, 3);
    for (int i = 0; i < 30000; ++i) {
        const Block b = randomBlock();
        QByteArray stream = mutate(i % 3 == 2 ? b.windRecord() : b.bytes());
        if (i % 7 == 0)
            stream += mutate(randomBlock().windRecord());  // joined with the next record
        if (stream.isEmpty())
            continue;
        // Split into chunks that arrive while the handler waits.
        QList<int> cuts;
        for (int c = cutCount(rng); c > 0; --c)
            cuts << std::uniform_int_distribution<int>(1, int(stream.size()))(rng);
        std::sort(cuts.begin(), cuts.end());
        int at = 0;
        QList<QByteArray> chunks;
        for (int c : cuts) {
            chunks << stream.mid(at, c - at);
            at = c;
        }
        chunks << stream.mid(at);
        chunks.removeAll(QByteArray());
        for (int c = 1; c < chunks.size(); ++c)
            port->arriving.push_back(chunks[c]);
        port->receive(chunks[0]);
        port->arriving.clear();
        expectHealthy();
        ASSERT_TRUE(port->buffer.isEmpty());
    }
    port->receive(Block().outTemp(-1.5).bytes());
    EXPECT_EQ(p->cc.Text2[ValueBox::OutdoorTemp].Text, "-1.5 \u00B0C");
}

}  // namespace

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
        ASSERT_TRUE(p->MSComm1->isOpen());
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
        ASSERT_TRUE(QTest::qWaitFor([&] { return !p->MSComm1->isOpen(); }, HungMs));
        pump(20);
        ++lost;
        ASSERT_FALSE(p->run.HaveError);
        ASSERT_FALSE(p->busy.dworkingb);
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
        ASSERT_TRUE(QTest::qWaitFor([&] { return p->MSComm1->isOpen(); }, HungMs));
    }
    EXPECT_EQ(lost, rounds);
    if (!pty.ok() || !p->MSComm1->isOpen()) {
        ASSERT_TRUE(pty.reconnect());
        initprog(*p);
    }
    ASSERT_TRUE(p->MSComm1->isOpen());
    EXPECT_FALSE(p->run.HaveError);
    // After all that the station's next block is shown.
    clock.onSleep = [](int ms) { QThread::msleep(ms); };
    ASSERT_TRUE(pty.send(Block().time(12, 0, 50).outTemp(-7.5).bytes()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return p->cc.Text2[ValueBox::OutdoorTemp].Text == "-7.5 \u00B0C"; }, HungMs));
    RecordProperty("portErrorBoxes", portErrorBoxes);
}

}  // namespace
