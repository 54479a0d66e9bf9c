#include "support/ProgramFixture.h"
#include "support/PtyPair.h"

#include "app/ConfigLoad.h"
#include "core/SerialOpen.h"

#include <QFile>

#include <cerrno>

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
    EXPECT_GT(clock.ticks - before, 500u);
    EXPECT_TRUE(p->stationLink.link.SerComReady);
    EXPECT_FALSE(p->stationLink.link.Rflagb);
    EXPECT_TRUE(p->stationLink.TimComFail.isActive());

    // A later load closes the open port first and opens it twice again.
    initprog(*p);
    EXPECT_EQ(port->opened, (QList<int>{2, 2, 2, 2}));
    EXPECT_EQ(port->closes, 3);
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
        {8012, EACCES, "uucp", "The selected COM port could not be opened,\r\nPlease check your selection\r\n\r\n"
                               "COM 1 is /dev/ttyUSB0: Permission denied\r\n"
                               "To use it, join the group uucp (sudo adduser $USER uucp),\r\n"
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

// A new program folder: the first run's Comms/Files dialog offers COM 2, and
// Done as offered opens it (./run.sh names the simulator as COM1 and COM2).
TEST_F(SerialOpen, FirstRunDoneAsOfferedOpensCom2)
{
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    QFile::remove(file("Ostrel.ini"));
    qputenv("OSTREL_COM2", pty.portPath().toLocal8Bit());
    p = std::make_unique<Program>();
    p->IniFile.File = file("Ostrel.ini");
    answerCommsDialog();
    load();
    qunsetenv("OSTREL_COM2");
    EXPECT_EQ(ini("Main", "fcom2"), "True");
    EXPECT_TRUE(p->stationLink.MSComm1->isOpen());
    EXPECT_TRUE(boxes.shown.isEmpty());
}

}  // namespace
