// The serial device goes away while the program reads it (a USB adapter
// pulled, a cable server that dies) and comes back: the program stays up,
// shows the port error once, the watchdog reports the silence each minute,
// the retry opens the device again once it is back at its path (one log line
// for the loss, one for the return), and a port opened again by the
// configuration load reads as before.
#include "station/StationRecords.h"
#include "support/ValueBoxes.h"
#include "support/TestEnv.h"
#include "support/PtyPair.h"

#include "app/ConfigLoad.h"
#include "app/MainLoad.h"
#include "app/Program.h"
#include "setup/CommsFiles.h"
#include "station/LinkWatchdog.h"
#include "station/PortRetry.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <QThread>

#include <sys/inotify.h>
#include <unistd.h>

using stationtest::Block;

namespace {

// The files made in the folders where serial lock files go, as the kernel
// reports them.
class LockFolderWatch {
public:
    LockFolderWatch() : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        for (const char* folder : {"/var/lock", "/run/lock", "/tmp", "/var/tmp"})
            ::inotify_add_watch(fd_, folder, IN_CREATE | IN_MOVED_TO);
    }
    ~LockFolderWatch() { ::close(fd_); }
    bool ok() const { return fd_ >= 0; }
    // The lock files made since the last call whose names hold part.
    QStringList made(const QString& part)
    {
        QStringList names;
        alignas(inotify_event) char buf[16384];
        for (;;) {
            const ssize_t n = ::read(fd_, buf, sizeof buf);
            if (n <= 0)
                break;
            for (ssize_t at = 0; at < n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(buf + at);
                const QString name = e->len ? QString::fromLocal8Bit(e->name) : QString();
                if (name.startsWith(QLatin1String("LCK..")) && name.contains(part))
                    names << name;
                at += ssize_t(sizeof(inotify_event) + e->len);
            }
        }
        return names;
    }

private:
    int fd_;
};

class StationDeviceLoss : public TestEnv {
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        clock.time = QDateTime(QDate(2026, 12, 14), QTime(12, 0, 30));
        clock.onSleep = [](int ms) { QThread::msleep(ms); };
        ASSERT_TRUE(pty.ok());
        qputenv("OSTREL_COM1", pty.portPath().toLocal8Bit());
        write("Ostrel.ini", "[Main]\r\nHasRun=True\r\nfcom1=True\r\nfWindms=True\r\nfWindkph=False\r\n");
        p = std::make_unique<Program>();
        p->IniFile.File = file("Ostrel.ini");
        Form_Load(*p);
        ASSERT_TRUE(p->stationLink.MSComm1->isOpen());
        QObject::connect(p->stationLink.MSComm1.get(), &platform::CommPort::OnComm, [this] {
            if (p->stationLink.MSComm1->CommEvent() != platform::CommPort::comEvReceive)
                ++errorEvents;
        });
    }
    void TearDown() override
    {
        p.reset();
        qunsetenv("OSTREL_COM1");
        TestEnv::TearDown();
    }
    // Bounded by a limit only a hung program reaches.
    bool waitFor(const std::function<bool()>& done) { return QTest::qWaitFor(done, 60000); }
    int watchdogLines() const
    {
        return int(QString::fromLatin1(read("osrprog.log")).count(" Communications error - no data being received"));
    }
    QStringList lines(const char* text) const
    {
        return QString::fromLatin1(read("osrprog.log")).split("\r\n").filter(QLatin1String(text));
    }
    // One tick of the retry, as its timer gives it every few seconds.
    void retryTick()
    {
        PortRetryContext c = p->stationLink.portRetry(p->run, p->settings.comms);
        PortRetry_Timer(c);
    }

    PtyPair pty;
    std::unique_ptr<Program> p;
    int errorEvents = 0;
};

TEST_F(StationDeviceLoss, HungUpPortReportedOnceThenWatchdogThenReopenedByTheLoad)
{
    ASSERT_TRUE(pty.send(Block().time(12, 0, 10).bytes()));
    ASSERT_TRUE(waitFor([&] { return p->run.fullystarted; }));
    ASSERT_TRUE(pty.send(Block().time(12, 0, 20).outTemp(4.5).bytes()));
    ASSERT_TRUE(waitFor([&] { return valueBoxText(p->stationLink, ValueBox::OutdoorTemp) == "+4.5 \u00B0C"; }));
    ASSERT_TRUE(p->stationLink.link.Rflagb);
    // The arrival shown for the block has gone back to the conditions (its
    // 1.5 s timer), so nothing but the port error sets the label below.
    ASSERT_TRUE(waitFor([&] { return !p->stationLink.Timer2.isActive(); }));
    EXPECT_EQ(p->stationLink.live.status, LinkStatus::Readings);

    // The device goes away while the program reads it.
    pty.hangUp();
    ASSERT_TRUE(waitFor([&] { return !p->stationLink.MSComm1->isOpen() && errorEvents > 0; }));
    QTest::qWait(300);  // nothing more comes of the dead device
    EXPECT_EQ(errorEvents, 1);
    EXPECT_EQ(p->stationLink.live.status, LinkStatus::PortFault);
    EXPECT_FALSE(p->stationLink.link.dworkingb);
    EXPECT_FALSE(p->policy().HaveError());
    EXPECT_TRUE(boxes.shown.isEmpty());

    // The watchdog sees a silent station: marked on the first tick, then
    // reported on every tick.
    const int before = watchdogLines();
    TimComFail_Timer(p->station);
    EXPECT_EQ(watchdogLines(), before);
    TimComFail_Timer(p->station);
    EXPECT_EQ(watchdogLines(), before + 1);
    TimComFail_Timer(p->station);
    EXPECT_EQ(watchdogLines(), before + 2);
    EXPECT_EQ(errorEvents, 1);

    // The device comes back at the same path; the configuration load that
    // the Comms/Files dialog's Done runs opens it again.
    ASSERT_TRUE(pty.reconnect());
    initprog(*p);
    ASSERT_TRUE(p->stationLink.MSComm1->isOpen());
    EXPECT_TRUE(boxes.shown.isEmpty());
    ASSERT_TRUE(pty.send(Block().time(12, 0, 40).outTemp(-2).bytes()));
    ASSERT_TRUE(waitFor([&] { return valueBoxText(p->stationLink, ValueBox::OutdoorTemp) == "-2 \u00B0C"; }));
    EXPECT_EQ(timeBoxText(p->stationLink), "12:00:40");
    TimComFail_Timer(p->station);
    EXPECT_EQ(watchdogLines(), before + 2);  // data again: nothing reported
    EXPECT_EQ(errorEvents, 1);
}

TEST_F(StationDeviceLoss, DeviceStillMissingAtTheReopenGivesThePortErrorBox)
{
    pty.hangUp();
    ASSERT_TRUE(waitFor([&] { return !p->stationLink.MSComm1->isOpen(); }));
    // Retry once (the dialog is answered at once), then the device is back.
    boxes.answers = {platform::MsgResult::Retry};
    boxes.onShow = [this](const ShownBox&) { ASSERT_TRUE(pty.reconnect()); };
    p->windows().onShow = [this](Form f) {
        if (f == Form::Form2)
            Form2_Command1_Click(p->setup);
    };
    initprog(*p);
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_TRUE(boxes.shown[0].text.startsWith("COM Port Error,\r\nPlease check that the selected port exists\r\n\r\n"
                                               "COM 1 is " + pty.portPath() + ": "))
        << boxes.shown[0].text.toStdString();
    ASSERT_TRUE(p->stationLink.MSComm1->isOpen());
    ASSERT_TRUE(pty.send(Block().time(12, 0, 10).bytes()));
    ASSERT_TRUE(waitFor([&] { return p->run.fullystarted; }));
}

TEST_F(StationDeviceLoss, LostDeviceIsTriedAgainUntilItIsBackThenReadAsBefore)
{
    ASSERT_TRUE(pty.send(Block().time(12, 0, 10).bytes()));
    ASSERT_TRUE(waitFor([&] { return p->run.fullystarted; }));
    ASSERT_FALSE(p->stationLink.PortRetry.isActive());

    pty.hangUp();
    ASSERT_TRUE(waitFor([&] { return p->stationLink.PortRetry.isActive(); }));
    EXPECT_FALSE(p->stationLink.MSComm1->isOpen());
    EXPECT_EQ(p->stationLink.PortRetry.interval(), PortRetryMs);
    const QString device = pty.portPath();
    const QStringList lost = lines(" Serial port COM1 (");
    ASSERT_EQ(lost.size(), 1);
    EXPECT_TRUE(lost[0].endsWith(" Serial port COM1 (" + device + ") lost, trying to open it again every 5 seconds"))
        << lost[0].toStdString();

    // Still gone: the tries change nothing and say nothing; the watchdog
    // goes on with its own line.
    retryTick();
    retryTick();
    EXPECT_FALSE(p->stationLink.MSComm1->isOpen());
    EXPECT_TRUE(p->stationLink.PortRetry.isActive());
    EXPECT_EQ(lines(" Serial port COM1 (").size(), 1);
    TimComFail_Timer(p->station);
    TimComFail_Timer(p->station);
    EXPECT_EQ(watchdogLines(), 1);
    EXPECT_TRUE(boxes.shown.isEmpty());

    // Back at the same path: the next try opens it, once, and the station is
    // read as after a configuration load.
    ASSERT_TRUE(pty.reconnect());
    retryTick();
    ASSERT_TRUE(p->stationLink.MSComm1->isOpen());
    EXPECT_FALSE(p->stationLink.PortRetry.isActive());
    EXPECT_TRUE(p->stationLink.TimComFail.isActive());
    EXPECT_FALSE(p->stationLink.link.Rflagb);
    const QStringList again = lines(" Serial port COM1 (");
    ASSERT_EQ(again.size(), 2);
    EXPECT_TRUE(again[1].endsWith(" Serial port COM1 (" + device + ") opened again")) << again[1].toStdString();
    ASSERT_TRUE(pty.send(Block().time(12, 0, 40).outTemp(-2).bytes()));
    ASSERT_TRUE(waitFor([&] {
        const qty::Temperature& t = p->stationLink.cc.outdoorTemp;
        return t.is(qty::State::Value) && t.value == -2;
    }));
    TimComFail_Timer(p->station);
    EXPECT_EQ(watchdogLines(), 1);  // data again: nothing reported
    retryTick();
    EXPECT_EQ(lines(" Serial port COM1 (").size(), 2);
    EXPECT_TRUE(boxes.shown.isEmpty());
}

// While the device is absent a try costs no disk write: the lock file an
// open makes, syncs and removes is not made. A device that is back but does
// not open (here a folder at its path: open() fails for root too) is logged
// once with the system's reason, and its return once.
TEST_F(StationDeviceLoss, AbsentDeviceWritesNothingARefusedOneSaysWhyOnce)
{
    LockFolderWatch locks;
    ASSERT_TRUE(locks.ok());
    const QString device = pty.portPath();
    const QString part = QFileInfo(QFileInfo(device).path()).fileName();
    pty.hangUp();
    ASSERT_TRUE(waitFor([&] { return p->stationLink.PortRetry.isActive(); }));
    locks.made(part);
    retryTick();
    retryTick();
    EXPECT_EQ(locks.made(part), QStringList());
    EXPECT_EQ(lines(" Serial port COM1 (").size(), 1);

    ASSERT_TRUE(QDir().mkdir(device));
    retryTick();
    retryTick();
    EXPECT_FALSE(locks.made(part).isEmpty());  // tried: the watch sees an open's lock file
    EXPECT_FALSE(p->stationLink.MSComm1->isOpen());
    QStringList said = lines(" Serial port COM1 (");
    ASSERT_EQ(said.size(), 2);
    EXPECT_TRUE(said[1].endsWith(" Serial port COM1 (" + device + ") is there but cannot be opened: Is a directory"))
        << said[1].toStdString();

    ASSERT_TRUE(QDir().rmdir(device));
    ASSERT_TRUE(pty.reconnect());
    retryTick();
    ASSERT_TRUE(p->stationLink.MSComm1->isOpen());
    said = lines(" Serial port COM1 (");
    ASSERT_EQ(said.size(), 3);
    EXPECT_TRUE(said[2].endsWith(" Serial port COM1 (" + device + ") opened again")) << said[2].toStdString();
    EXPECT_TRUE(boxes.shown.isEmpty());
}

// The configuration load opens the port itself and ends a retry; a LAN client
// has no port to retry.
TEST_F(StationDeviceLoss, TheConfigurationLoadEndsTheRetry)
{
    pty.hangUp();
    ASSERT_TRUE(waitFor([&] { return p->stationLink.PortRetry.isActive(); }));
    ASSERT_TRUE(pty.reconnect());
    initprog(*p);
    EXPECT_TRUE(p->stationLink.MSComm1->isOpen());
    EXPECT_FALSE(p->stationLink.PortRetry.isActive());
    EXPECT_EQ(lines(" Serial port COM1 (").size(), 1);  // the loss only
}

}  // namespace
