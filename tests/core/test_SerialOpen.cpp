#include "support/ProgramFixture.h"
#include "support/PtyPair.h"

#include "app/ConfigLoad.h"
#include "core/SerialOpen.h"
#include "platform/Clock.h"
#include "platform/MessageBoxes.h"
#include "platform/Services.h"
#include "support/WaitLimit.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QTimer>

#include <cerrno>
#include <grp.h>
#include <sys/stat.h>

namespace {

class SerialOpen : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        writeIni("[Main]\nHasRun=True\nfcom1=False\nfcom2=True\n");
    }
};

TEST_F(SerialOpen, OpensTwiceWithAPauseAndArmsTheWatchdog)
{
    port->buffer = "stale bytes";
    const quint32 before = clock.ticks;
    load();
    EXPECT_EQ(port->opened, (QList<int>{2, 2}));
    EXPECT_EQ(port->closes, 1);
    EXPECT_TRUE(port->buffer.isEmpty());
    EXPECT_EQ(clock.ticks - before, 500u);  // the line rests 500 ms between the opens
    EXPECT_TRUE(p->stationLink.link.SerComReady);
    EXPECT_FALSE(p->stationLink.link.Rflagb);
    EXPECT_TRUE(p->stationLink.TimComFail.isActive());

    // A later load closes the open port first and opens it twice again.
    initprog(*p);
    EXPECT_EQ(port->opened, (QList<int>{2, 2, 2, 2}));
    EXPECT_EQ(port->closes, 3);
}

// On the computer's clock the line's rest is served by the event loop: the
// load returns with the port cleared and closed, events run meanwhile, and
// the second open follows. A load that starts during a rest leaves the
// port's second open to the later one alone.
TEST_F(SerialOpen, TheLinesRestRunsFromTheEventLoop)
{
    platform::SystemClock computer;
    platform::Services s;
    s.clock = &computer;
    platform::ServicesOverride use(s);

    bool ended = false;
    QElapsedTimer rest;
    rest.start();
    initprog(*p, [&] { ended = true; });
    EXPECT_EQ(port->opened, (QList<int>{2}));
    EXPECT_FALSE(port->isOpen());
    EXPECT_FALSE(ended);
    EXPECT_FALSE(p->stationLink.TimComFail.isActive());
    bool served = false;
    QTimer::singleShot(0, [&] { served = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended; }, HungMs));
    EXPECT_GE(rest.elapsed(), PortRestMs - 10);
    EXPECT_TRUE(served);
    EXPECT_EQ(port->opened, (QList<int>{2, 2}));
    EXPECT_TRUE(port->isOpen());
    EXPECT_TRUE(p->stationLink.TimComFail.isActive());

    int endings = 0;
    initprog(*p, [&] { ++endings; });
    initprog(*p, [&] { ++endings; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return endings == 2; }, HungMs));
    EXPECT_EQ(port->opened, (QList<int>{2, 2, 2, 2, 2}));
    EXPECT_TRUE(port->isOpen());
    EXPECT_TRUE(boxes.shown.isEmpty());
}

struct PortErrorCase {
    int number;
    const char* text;
    platform::MsgButtons buttons;
    platform::MsgIcon icon;
    const char* title;
};

TEST_F(SerialOpen, ErrorBoxesNameTheCause)
{
    const PortErrorCase cases[] = {
        {8002, "COM Port Error,\r\nPlease check that the selected port exists", platform::MsgButtons::RetryCancel,
         platform::MsgIcon::None, "Click Retry, or Cancel to Quit."},
        {8005, "The selected COM port is already open,\r\nPlease check your selection",
         platform::MsgButtons::RetryCancel, platform::MsgIcon::None, "Click Retry, or Cancel to Quit."},
        {8010, "The selected COM port is locked by another device,\r\nPlease check your selection",
         platform::MsgButtons::RetryCancel, platform::MsgIcon::None, "Click Retry, or Cancel to Quit."},
        {8012, "The selected COM port could not be opened,\r\nPlease check your selection",
         platform::MsgButtons::RetryCancel, platform::MsgIcon::None, "Click Retry, or Cancel to Quit."},
        {8013, "The selected COM port is already open,\r\nPlease check your selection",
         platform::MsgButtons::RetryCancel, platform::MsgIcon::None, "Click Retry, or Cancel to Quit."},
        {8019, "The selected COM port is busy,\r\nPlease check your selection", platform::MsgButtons::RetryCancel,
         platform::MsgIcon::None, "Click Retry, or Cancel to Quit."},
        {8015, "An error (8015) has ocurred with the selected COM port,\r\nPlease check your selection",
         platform::MsgButtons::OK, platform::MsgIcon::Exclamation, "Ostrel"},
    };
    for (const PortErrorCase& c : cases) {
        SCOPED_TRACE(c.number);
        boxes.shown.clear();
        auto fake = std::make_unique<FakeCommPort>();
        fake->openErrors = {c.number};  // fails once, then opens
        port = fake.get();
        p = std::make_unique<Program>(nullptr, std::move(fake));
        p->IniFile.File = file("Ostrel.ini");
        int dialogs = 0;
        answerCommsDialog([&] { ++dialogs; });
        boxes.answers = {platform::MsgResult::Retry};
        load();
        ASSERT_EQ(boxes.shown.size(), 1);
        EXPECT_EQ(boxes.shown[0].text, QString::fromLatin1(c.text));
        EXPECT_EQ(boxes.shown[0].buttons, c.buttons);
        EXPECT_EQ(boxes.shown[0].icon, c.icon);
        EXPECT_EQ(boxes.shown[0].title, QString::fromLatin1(c.title));
        EXPECT_EQ(dialogs, 1);            // Retry / OK shows the dialog
        EXPECT_EQ(port->opened.size(), 2);  // and the restarted load opened the port
        EXPECT_TRUE(p->stationLink.link.SerComReady);
        EXPECT_EQ(process.endCount, 0);
        EXPECT_FALSE(p->policy().HaveError());
    }
}

TEST_F(SerialOpen, RetryLetsTheUserPickAnotherPort)
{
    port->openErrors = {8002};
    answerCommsDialog([&] { p->settings.comms.selectPort(3); });
    boxes.answers = {platform::MsgResult::Retry};
    load();
    EXPECT_EQ(port->opened, (QList<int>{3, 3}));
    EXPECT_EQ(ini("Main", "fcom3"), "True");
}

TEST_F(SerialOpen, CancelEndsTheProgramByTheExitCommand)
{
    port->openErrors = {8002};
    boxes.answers = {platform::MsgResult::Cancel};
    load();
    EXPECT_EQ(process.endCount, 1);
    EXPECT_FALSE(p->policy().HaveError());
    EXPECT_FALSE(p->windows().isVisible(Form::Form1));
    EXPECT_TRUE(logLines().last().endsWith(" (Computer time) Program stopped, normal exit"));
}

TEST_F(SerialOpen, RealPortOverAPseudoTerminalAndAMissingDevice)
{
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    qputenv("OSTREL_COM2", pty.portPath().toLocal8Bit());
    p = std::make_unique<Program>();
    p->IniFile.File = file("Ostrel.ini");
    load();
    EXPECT_TRUE(p->stationLink.MSComm1->isOpen());
    EXPECT_TRUE(boxes.shown.isEmpty());

    qputenv("OSTREL_COM2", home->filePath("no-such-device").toLocal8Bit());
    p = std::make_unique<Program>();
    p->IniFile.File = file("Ostrel.ini");
    boxes.answers = {platform::MsgResult::Cancel};
    load();
    qunsetenv("OSTREL_COM2");
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].text.toStdString(),
              ("COM Port Error,\r\nPlease check that the selected port exists\r\n\r\nCOM 2 is "
               + home->filePath("no-such-device") + ": No such file or directory").toStdString());
    EXPECT_EQ(boxes.shown[0].title, "Click Retry, or Cancel to Quit.");
    EXPECT_EQ(process.endCount, 1);
}

// The box names the device and the system's reason beside the lines of its
// number; a device the user may not open says how to get access.
TEST_F(SerialOpen, ErrorBoxesNameTheDeviceAndTheReason)
{
    struct Case {
        int number;
        int systemError;
        const char* group;
        const char* text;
    };
    const Case cases[] = {
        {8002, ENOENT, "", "COM Port Error,\r\nPlease check that the selected port exists\r\n\r\n"
                           "COM 1 is /dev/ttyUSB0: No such file or directory"},
        {8012, EACCES, "dialout", "The selected COM port could not be opened,\r\nPlease check your selection\r\n\r\n"
                                  "COM 1 is /dev/ttyUSB0: Permission denied\r\n"
                                  "To use it, join the group dialout (sudo adduser $USER dialout),\r\n"
                                  "then log out and in again."},
        {8010, EBUSY, "", "The selected COM port is locked by another device,\r\nPlease check your selection\r\n\r\n"
                          "COM 1 is /dev/ttyUSB0: Device or resource busy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        boxes.shown.clear();
        auto fake = std::make_unique<FakeCommPort>();
        fake->openErrors = {c.number};
        fake->failure.port = 1;
        fake->failure.device = QStringLiteral("/dev/ttyUSB0");
        fake->failure.systemError = c.systemError;
        fake->failure.deviceGroup = QString::fromLatin1(c.group);
        fake->failure.groupMayUse = true;
        p = std::make_unique<Program>(nullptr, std::move(fake));
        p->IniFile.File = file("Ostrel.ini");
        boxes.answers = {platform::MsgResult::Cancel};
        load();
        ASSERT_EQ(boxes.shown.size(), 1);
        EXPECT_EQ(boxes.shown[0].text.toStdString(), c.text);
        EXPECT_EQ(boxes.shown[0].buttons, platform::MsgButtons::RetryCancel);
        EXPECT_EQ(boxes.shown[0].title, "Click Retry, or Cancel to Quit.");
    }
    // Cancel ended the program each time, through the Exit command.
    EXPECT_EQ(process.endCount, int(std::size(cases)));
}

// Run headless, no one could choose another port: whatever the error, its
// box's words (the port, the device, the reason) are told with a line
// saying the program ends, no Comms/Files dialog waits, and the program ends
// through its Exit command with a non-zero status. A first start, which
// asks for the port in that dialog, ends the same way.
TEST_F(SerialOpen, HeadlessAPortThatCannotBeOpenedEndsTheProgramSayingWhy)
{
    QStringList told;
    platform::HeadlessMessageBoxes headless([&](const QString& line) { told << line; });
    platform::Services s;
    s.boxes = &headless;
    platform::ServicesOverride use(s);
    int dialogs = 0;
    for (int number : {8002, 8015}) {
        SCOPED_TRACE(number);
        told.clear();
        auto fake = std::make_unique<FakeCommPort>();
        fake->openErrors = {number};
        fake->failure.port = 1;
        fake->failure.device = QStringLiteral("/dev/ttyUSB9");
        fake->failure.systemError = ENOENT;
        p = std::make_unique<Program>(nullptr, std::move(fake));
        p->IniFile.File = file("Ostrel.ini");
        answerCommsDialog([&] { ++dialogs; });
        const int ends = process.endCount;
        load();
        ASSERT_TRUE(QTest::qWaitFor([&] { return process.endCount > ends; }, HungMs));
        EXPECT_EQ(process.lastCode, PortFailedStatus);
        EXPECT_NE(PortFailedStatus, 0);
        ASSERT_EQ(told.size(), 1);
        EXPECT_TRUE(told[0].contains(QStringLiteral("COM 1 is /dev/ttyUSB9: No such file or directory")))
            << told[0].toStdString();
        EXPECT_TRUE(
            told[0].endsWith(QStringLiteral("Ostrel ends: it runs headless, and no one can choose another port.")))
            << told[0].toStdString();
        EXPECT_TRUE(logLines().last().endsWith(" (Computer time) Program stopped, normal exit with error"))
            << logLines().last().toStdString();
    }
    EXPECT_EQ(dialogs, 0);

    told.clear();
    writeIni("[Main]\nHasRun=False\n");
    p = std::make_unique<Program>(nullptr, std::make_unique<FakeCommPort>());
    p->IniFile.File = file("Ostrel.ini");
    answerCommsDialog([&] { ++dialogs; });
    const int ends = process.endCount;
    load();
    ASSERT_TRUE(QTest::qWaitFor([&] { return process.endCount > ends; }, HungMs));
    EXPECT_NE(process.lastCode, 0);
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(told, QStringList{"Message box \"Ostrel\": The first start asks for the station's serial port in a "
                                "window: start Ostrel once with a display, then run it headless."});
    EXPECT_EQ(ini("Main", "HasRun"), "False");
}

// The hint for a device the user may not open names the device's own group,
// and a group to join only where joining it lets the user in.
TEST(SerialPermissionHint, NamesTheDevicesOwnGroup)
{
    const QString join = QStringLiteral("To use it, join the group %1 (sudo adduser $USER %1),\r\n"
                                        "then log out and in again.");
    const QString noWayIn = QStringLiteral("Its group %1 gives no way in: ask the administrator of this\r\n"
                                           "computer for access to it (a udev rule can give it a group).");
    struct Case {
        const char* group;
        bool groupMayUse;
        QString hint;
    };
    const Case cases[] = {
        {"dialout", true, join.arg("dialout")},
        {"uucp", true, join.arg("uucp")},
        {"plugdev", true, join.arg("plugdev")},
        {"root", true, noWayIn.arg("root")},      // never "join root"
        {"root", false, noWayIn.arg("root")},
        {"dialout", false, noWayIn.arg("dialout")},  // crw------- root:dialout
        {"", false, "Ask the administrator of this computer for access to it."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.group) + (c.groupMayUse ? " rw" : " -"));
        EXPECT_EQ(permissionHint(QString::fromLatin1(c.group), c.groupMayUse), c.hint);
        EXPECT_EQ(c.hint.contains("dialout"), QLatin1String(c.group) == QLatin1String("dialout"));
    }
}

// The group comes from the device file itself: its group and its mode.
TEST_F(SerialOpen, TheGroupIsReadFromTheDeviceFile)
{
    const QString device = file("ttyUSB0");
    write("ttyUSB0", "");
    const QByteArray path = QFile::encodeName(device);
    struct stat st {};
    ASSERT_EQ(::stat(path.constData(), &st), 0);
    const QString own = QString::fromLocal8Bit(::getgrgid(st.st_gid)->gr_name);
    ASSERT_EQ(::chmod(path.constData(), 0660), 0);
    EXPECT_EQ(platform::deviceGroup(device).name, own);
    EXPECT_TRUE(platform::deviceGroup(device).mayUse);
    ASSERT_EQ(::chmod(path.constData(), 0640), 0);  // the group may only read it
    EXPECT_FALSE(platform::deviceGroup(device).mayUse);
    ASSERT_EQ(::chmod(path.constData(), 0600), 0);
    EXPECT_FALSE(platform::deviceGroup(device).mayUse);
    EXPECT_EQ(platform::deviceGroup(file("missing")).name, "");
}

// A new program folder: the first run's Comms/Files dialog offers the port
// an OSTREL_COMn names (the README's "OSTREL_COM1=/dev/ttyUSB0 ./run.sh"), and
// Done as offered opens it.
TEST_F(SerialOpen, FirstRunOffersThePortTheEnvironmentNames)
{
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    for (int n : {1, 2}) {
        SCOPED_TRACE(n);
        boxes.shown.clear();
        QFile::remove(file("Ostrel.ini"));
        const QByteArray variable = "OSTREL_COM" + QByteArray::number(n);
        qputenv(variable.constData(), pty.portPath().toLocal8Bit());
        p = std::make_unique<Program>();
        p->IniFile.File = file("Ostrel.ini");
        int offered = 0;
        answerCommsDialog([&] { offered = p->settings.comms.selectedPort(); });
        load();
        qunsetenv(variable.constData());
        EXPECT_EQ(offered, n);
        EXPECT_EQ(ini("Main", QStringLiteral("fcom%1").arg(n)), "True");
        EXPECT_TRUE(p->stationLink.MSComm1->isOpen());
        EXPECT_TRUE(boxes.shown.isEmpty());
    }
}

// With no port named, the first run offers the first COM whose device is
// there (COM 1 when none is), never one that is missing while another is there.
TEST_F(SerialOpen, FirstRunWithNoPortNamedOffersADevicePresent)
{
    for (const char* variable : {"OSTREL_COM1", "OSTREL_COM2", "OSTREL_COM3", "OSTREL_COM4"})
        qunsetenv(variable);
    QFile::remove(file("Ostrel.ini"));
    int offered = 0;
    answerCommsDialog([&] { offered = p->settings.comms.selectedPort(); });
    load();
    int present = 0;
    for (int n = 1; n <= 4 && !present; ++n)
        if (QFileInfo::exists(QStringLiteral("/dev/ttyS%1").arg(n - 1)))
            present = n;
    EXPECT_EQ(offered, present ? present : 1);
    EXPECT_EQ(port->opened, (QList<int>{offered, offered}));
    EXPECT_EQ(ini("Main", QStringLiteral("fcom%1").arg(offered)), "True");
}

}  // namespace
