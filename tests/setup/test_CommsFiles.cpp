/*
 * Covers the communications-and-files dialog (Form2): the first-run port choice, Add and Remove on
 * the address list, the LAN relay (Check1) and LAN client (Check2) boxes, the rule that a client
 * locks the station controls, the log-interval scroll bar, activation pausing the output timers,
 * and Done, which checks, writes [Main] and rebinds the data socket. Tests call Form2's handlers
 * directly on a loaded program and read the settings, dialog state, shown boxes and settings file.
 * SetupTest's network probe returns the fixture's network flag, so setting it false makes the LAN
 * boxes' network check fail.
 */
#include "setup/SetupFixture.h"
#include "support/LanPorts.h"

#include "app/ConfigLoad.h"
#include "setup/CommsFiles.h"
#include "setup/CommsFilesRules.h"

#include <algorithm>
#include <vector>

namespace {

// A station PC's load listens on the fixed LAN ports: the suite holds their
// lock, so no other test finds them taken.
class CommsFiles : public SetupTest {
    LanPortsLock lock_;
};

// Box texts are compared whole, line ends included.
const QString Invalid = QStringLiteral("The IP address appears to be invalid.\r\nUse the format nnn.nnn.nnn.nnn");
const QString NoNetwork = QStringLiteral("Networking does not appear to be installed on this machine.");

// The first run offers the first port an OSTREL_COMn names, else the first
// whose device is there, else COM 1.
TEST(CommsFilesFirstRun, OffersTheNamedPortElseAPresentOneElseCom1)
{
    struct Case {
        std::vector<int> named, present;
        int offered;
    };
    const Case cases[] = {
        {{1}, {}, 1},        // OSTREL_COM1=/dev/ttyUSB0 before the adapter is in
        {{2}, {1, 2}, 2},    // a name wins over a device that is there
        {{3, 2}, {1}, 2},    // the first name
        {{}, {3, 4}, 3},     // no name: the first device there
        {{}, {2}, 2},
        {{}, {}, 1},
    };
    for (const Case& c : cases) {
        // Builds a predicate asking whether a port number is in the list; the list is captured by
        // value, so the predicate stays valid after the call.
        auto in = [](const std::vector<int>& ports) {
            return [ports](int n) { return std::find(ports.begin(), ports.end(), n) != ports.end(); };
        };
        EXPECT_EQ(firstRunPort(in(c.named), in(c.present)), c.offered);
    }
}

// Add drops surrounding blanks and takes four dot-separated parts of digits only, each no more
// than 255. It keeps leading zeros and repeats as typed, clears the text box either way, and shows
// one OK box for each refusal.
TEST_F(CommsFiles, AddAcceptsOnlyDottedAddressesAndKeepsThemAsTyped)
{
    loadWith();
    struct Case {
        const char* typed;
        const char* stored;  // nullptr: refused
    };
    const Case cases[] = {
        {"192.168.1.10", "192.168.1.10"},
        {"10.0.0.255", "10.0.0.255"},
        {"0.0.0.0", "0.0.0.0"},
        {"192.168.01.1", "192.168.01.1"},   // a two-digit part with a leading zero
        {" 10.1.2.3 ", "10.1.2.3"},         // blanks around it are dropped
        {"192.168.1.10", "192.168.1.10"},   // the same address again
        {"192.168.1", nullptr},
        {"1.2.3.4.", nullptr},
        {"1..2.3", nullptr},
        {"a.b.c.d", nullptr},
        {"1000.1.1.1", nullptr},
        {"192.168.1.256", nullptr},
        {"1e2.1.1.1", nullptr},
        {"+1.2.3.4", nullptr},
        {"1. 2.3.4", nullptr},
        {"", nullptr},
    };
    // expected grows with each accepted address, so after every case the whole list is compared in
    // order, which also shows that a refusal leaves it unchanged.
    QStringList expected;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        boxes.shown.clear();
        p->setupDialogs.commsDialog.txtIP = QString::fromLatin1(c.typed);
        Form2_Command2_Click(p->setup);
        if (c.stored) {
            expected << QString::fromLatin1(c.stored);
            EXPECT_TRUE(boxes.shown.isEmpty());
        } else {
            ASSERT_EQ(boxes.shown.size(), 1);
            EXPECT_EQ(boxes.shown[0].text, Invalid);
            EXPECT_EQ(boxes.shown[0].buttons, platform::MsgButtons::OK);
        }
        EXPECT_EQ(p->setupDialogs.commsDialog.txtIP, "");
        EXPECT_EQ(p->settings.comms.iplist, expected);
    }
}

// An index of -1 means nothing is selected, and Remove does nothing. Removing index 1 takes only
// the middle entry and clears the selection.
TEST_F(CommsFiles, RemoveTakesOnlyTheSelectedEntry)
{
    loadWith("numofentries=3\niplist(0)=10.0.0.1\niplist(1)=10.0.0.2\niplist(2)=10.0.0.3\n");
    p->setupDialogs.commsDialog.IPListIndex = -1;
    Form2_Command3_Click(p->setup);
    EXPECT_EQ(p->settings.comms.iplist.size(), 3);
    p->setupDialogs.commsDialog.IPListIndex = 1;
    Form2_Command3_Click(p->setup);
    EXPECT_EQ(p->settings.comms.iplist, (QStringList{"10.0.0.1", "10.0.0.3"}));
    EXPECT_EQ(p->setupDialogs.commsDialog.IPListIndex, -1);
}

// Ticking the client box sets fromnet, clears the relay and log-writing ticks, and disables
// station editing without a box. Unticking enables editing again but does not restore the ticks.
TEST_F(CommsFiles, ClientRuleLocksTheStationControls)
{
    loadWith("bcastnet=True\nfwrtlog=True\nnumofentries=1\niplist(0)=10.0.0.1\n");
    ASSERT_TRUE(p->settings.comms.bcastnet);
    Form2_setCheck2(p->setup, true);
    EXPECT_TRUE(p->settings.comms.fromnet);
    EXPECT_FALSE(p->settings.comms.bcastnet);
    EXPECT_FALSE(p->settings.comms.fwrtlog);
    EXPECT_FALSE(p->setupDialogs.commsDialog.EditEnabled);
    EXPECT_TRUE(boxes.shown.isEmpty());

    Form2_setCheck2(p->setup, false);
    EXPECT_TRUE(p->setupDialogs.commsDialog.EditEnabled);
    EXPECT_FALSE(p->settings.comms.bcastnet);  // enabled again, left unticked
    EXPECT_FALSE(p->settings.comms.fwrtlog);
}

// Without network, ticking either box shows the no-network box and leaves it unticked. Because the
// client was never set, editing stays enabled.
TEST_F(CommsFiles, WithoutNetworkTheLanBoxesUntickThemselves)
{
    loadWith();
    network = false;
    Form2_setCheck1(p->setup, true);
    EXPECT_FALSE(p->settings.comms.bcastnet);
    Form2_setCheck2(p->setup, true);
    EXPECT_FALSE(p->settings.comms.fromnet);
    EXPECT_TRUE(p->setupDialogs.commsDialog.EditEnabled);
    EXPECT_EQ(boxTexts(), (QStringList{NoNetwork, NoNetwork}));
    boxes.shown.clear();
    Form2_setCheck1(p->setup, false);  // unticking needs no test
    EXPECT_TRUE(boxes.shown.isEmpty());
}

// A load with fromnet=True runs the client rule, so bcastnet from the same file is cleared. A
// reload with fromnet=False enables editing again.
TEST_F(CommsFiles, TheLoadSettingTheClientBoxRunsTheClientRule)
{
    loadWith("fromnet=True\nbcastnet=True\n");
    EXPECT_TRUE(p->settings.comms.fromnet);
    EXPECT_FALSE(p->settings.comms.bcastnet);
    EXPECT_FALSE(p->setupDialogs.commsDialog.EditEnabled);
    writeIni("[Main]\nHasRun=True\nfromnet=False\n");
    initprog(*p);
    EXPECT_TRUE(p->setupDialogs.commsDialog.EditEnabled);
}

// A change of position writes LogMin as text and restarts the log count at 0. Positions are
// clamped to 1..60.
TEST_F(CommsFiles, ScrollBarDrivesTheIntervalText)
{
    loadWith();
    p->dayRecords.dataLog.LogMinCount = 7;
    Form2_setVScroll1(p->setup, p->setupDialogs.commsDialog.VScroll1 + 1);  // one click up from 15
    EXPECT_EQ(p->settings.comms.LogMin, "16");
    EXPECT_EQ(p->dayRecords.dataLog.LogMinCount, 0);
    Form2_setVScroll1(p->setup, 0);
    EXPECT_EQ(p->setupDialogs.commsDialog.VScroll1, 1);
    Form2_setVScroll1(p->setup, 61);
    EXPECT_EQ(p->setupDialogs.commsDialog.VScroll1, 60);
    EXPECT_EQ(p->settings.comms.LogMin, "60");
    p->dayRecords.dataLog.LogMinCount = 3;
    Form2_setVScroll1(p->setup, 60);  // no change, no restart of the count
    EXPECT_EQ(p->dayRecords.dataLog.LogMinCount, 3);
}

// fromnet is set without its rule, so only activation can disable editing here. With LocalSave and
// APRSactive set, activation stops all three timers; with both cleared, the started TimerFTP and
// timWU keep running.
TEST_F(CommsFiles, ActivationPausesTheOutputTimersAndAppliesTheClientRule)
{
    loadWith();
    p->settings.internet.ftp.LocalSave = true;
    p->settings.internet.weathernet.APRSactive = true;
    for (platform::Timer* t : {&p->publishing.TimerFTP, &p->netServices.timWU, &p->publishing.TimUI})
        t->start();
    p->settings.comms.fromnet = true;  // ticked without its rule
    Form2_Form_Activate(p->setup);
    EXPECT_FALSE(p->publishing.TimerFTP.isActive());
    EXPECT_FALSE(p->netServices.timWU.isActive());
    EXPECT_FALSE(p->publishing.TimUI.isActive());
    EXPECT_FALSE(p->setupDialogs.commsDialog.EditEnabled);

    p->settings.internet.ftp.LocalSave = false;
    p->settings.internet.weathernet.APRSactive = false;
    p->publishing.TimerFTP.start();
    p->netServices.timWU.start();
    Form2_Form_Activate(p->setup);
    EXPECT_TRUE(p->publishing.TimerFTP.isActive());  // only the timers of jobs that are on
    EXPECT_TRUE(p->netServices.timWU.isActive());
}

// With the relay ticked and an empty list, Done shows a box, stays open and leaves the file byte
// for byte as it was. After one address is added, Done closes Form2, shows Form1 and writes
// bcastnet=True.
TEST_F(CommsFiles, RelayNeedsAnAddressBeforeDoneSaves)
{
    loadWith();
    const QByteArray before = read("Ostrel.ini");
    p->windows().show(Form::Form2);
    Form2_setCheck1(p->setup, true);
    Form2_Command1_Click(p->setup);
    EXPECT_EQ(boxTexts(), QStringList{"There must be at least one entry in the address list."});
    EXPECT_TRUE(p->windows().isVisible(Form::Form2));
    EXPECT_EQ(read("Ostrel.ini"), before);

    p->setupDialogs.commsDialog.txtIP = "192.168.1.20";
    Form2_Command2_Click(p->setup);
    Form2_Command1_Click(p->setup);
    EXPECT_FALSE(p->windows().isVisible(Form::Form2));
    EXPECT_TRUE(p->windows().isVisible(Form::Form1));
    EXPECT_EQ(ini("Main", "bcastnet"), "True");
    EXPECT_EQ(sound.played.count(Program::file("click.WAV")), 2);
}

// Here Check2 is ticked while the network is present; the network then goes. Done unticks the
// client with no box, enables editing again, stays open and writes nothing.
TEST_F(CommsFiles, DoneWithoutNetworkUnticksSilentlyAndStaysOpen)
{
    loadWith();
    const QByteArray before = read("Ostrel.ini");
    Form2_setCheck2(p->setup, true);
    Form2_setCheck1(p->setup, false);
    ASSERT_FALSE(p->setupDialogs.commsDialog.EditEnabled);
    p->windows().show(Form::Form2);
    network = false;
    Form2_Command1_Click(p->setup);
    EXPECT_FALSE(p->settings.comms.fromnet);
    EXPECT_TRUE(p->setupDialogs.commsDialog.EditEnabled);
    EXPECT_TRUE(boxes.shown.isEmpty());
    EXPECT_TRUE(p->windows().isVisible(Form::Form2));
    EXPECT_EQ(read("Ostrel.ini"), before);
}

// Done writes the whole [Main] section in a fixed order: the chosen port as the one true fcomN,
// the interval as LogMin, and each list entry under numofentries, leading zero and repeat
// included.
TEST_F(CommsFiles, DoneWritesTheMainKeysAndTheLoadAppliesThem)
{
    loadWith();
    p->settings.comms.selectPort(3);
    Form2_setCheck1(p->setup, true);
    p->settings.comms.fwrtlog = true;
    Form2_setVScroll1(p->setup, 30);
    for (const char* a : {"192.168.1.10", "192.168.01.1", "192.168.1.10"}) {
        p->setupDialogs.commsDialog.txtIP = QString::fromLatin1(a);
        Form2_Command2_Click(p->setup);
    }
    p->windows().show(Form::Form2);
    Form2_Command1_Click(p->setup);
    EXPECT_FALSE(p->windows().isVisible(Form::Form2));
    EXPECT_EQ(iniText(),
              "[Main]\n"
              "HasRun=True\n"
              "UpTime=12/14/2026 10:00:00 AM\n"
              "APRSserver=cwop.aprs.net\n"
              "APRSport=23\n"
              "APRS_server_responds=yes\n"
              "APRS2server=rotate.aprs.net\n"
              "APRS2port=23\n"
              "APRS_2server_responds=yes\n"
              "ErrorPop=False\n"
              "fcom1=False\n"
              "fcom2=False\n"
              "fcom3=True\n"
              "fcom4=False\n"
              "bcastnet=True\n"
              "fromnet=False\n"
              "fwrtlog=True\n"
              "fBarhpa=False\n"
              "fBarinhg=False\n"
              "fBarmb=True\n"
              "fRainin=False\n"
              "fRainmm=True\n"
              "fTempC=True\n"
              "fTempF=False\n"
              "fWindknots=False\n"
              "fWindkph=True\n"
              "fWindmph=False\n"
              "fWindms=False\n"
              "tmidnight=False\n"
              "tnineam=True\n"
              "LogMin=30\n"
              "numofentries=3\n"
              "iplist(0)=192.168.1.10\n"
              "iplist(1)=192.168.01.1\n"
              "iplist(2)=192.168.1.10\n"
              "mlogftp=False\n"
              "mlogmail=False\n"
              "InGraphs=True\n"
              "NoFTPop=False\n"
              "NoMailPop=False\n"
              "WebComment=<!--empty-->\n"
              "WebComment2=<!--empty-->\n"
              "FTPPort=21\n"
              "DrwGrafs=False\n"
              "WUactive=False\n"
              "HWactive=False\n"
              "newchill=True\n"
              "alRoll=5\n"
              "AddOneHour=False\n"
              "LogAPRS=False\n"
              // The internet settings load stores the APRS passcode it read.
              "[FTP]\n"
              "APRSpass=-1\n");

    // Reloading the written file in the same Program reopens port 3 and restores every value set
    // above.
    initprog(*p);
    EXPECT_EQ(p->settings.comms.selectedPort(), 3);
    EXPECT_EQ(port->opened.last(), 3);
    EXPECT_TRUE(p->settings.comms.bcastnet);
    EXPECT_TRUE(p->settings.comms.fwrtlog);
    EXPECT_EQ(p->settings.comms.LogMin, "30");
    EXPECT_EQ(p->setupDialogs.commsDialog.VScroll1, 30);
    EXPECT_EQ(p->settings.comms.iplist, (QStringList{"192.168.1.10", "192.168.01.1", "192.168.1.10"}));
}

TEST_F(CommsFiles, DoneAsLanClientRebindsTheDataSocket)
{
    // Runs once with the data socket closed and once with it open, so Done has to rebind it from
    // either state.
    for (bool wasOpen : {false, true}) {
        SCOPED_TRACE(wasOpen);
        p = std::make_unique<Program>(nullptr, std::make_unique<FakeCommPort>());
        p->IniFile.File = file("Ostrel.ini");
        loadWith();
        if (!wasOpen)
            p->lanShare.DATAsock.Close();
        // Other values are preset so the checks show that Done replaced them.
        p->lanShare.DATAsock.RemoteHost = "10.9.9.9";
        p->lanShare.DATAsock.RemotePort = 1;
        Form2_setCheck2(p->setup, true);
        Form2_Command1_Click(p->setup);
        EXPECT_EQ(p->lanShare.DATAsock.Protocol, platform::Winsock::sckUDPProtocol);
        EXPECT_EQ(p->lanShare.DATAsock.RemoteHost, "255.255.255.255");
        EXPECT_EQ(p->lanShare.DATAsock.RemotePort, 60137);
        EXPECT_EQ(p->lanShare.DATAsock.LocalPortBound(), 60135);
        EXPECT_EQ(ini("Main", "fromnet"), "True");
    }
}

}  // namespace
