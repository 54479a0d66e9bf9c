/*
 * Tests how the program loads its settings file, Ostrel.ini, from the program folder: the
 * defaults, how flag texts are read, the fallback and log line for each value that is not valid,
 * the clamping of the address count, how often the file is opened, the refusal of files it cannot
 * or will not read, and the fatal end when sync.cfg cannot be written. The fixture writes a [Main]
 * section and loads it into the program `p`. Many tests run case tables that rebuild `p` with a
 * new FakeCommPort and point its IniFile back at the folder's Ostrel.ini, so each case loads from
 * a fresh program. A load that refuses nothing leaves one log line; each refused value or file
 * adds exactly one more, which is how the log assertions count.
 */
#include "support/ProgramFixture.h"

#include "app/ConfigLoad.h"
#include "platform/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class ConfigLoad : public ProgramTest {
protected:
    // Replaces the whole settings file with HasRun=True plus the given lines, then loads it.
    // HasRun=True keeps the load from treating this as a first run and showing the first-run
    // dialog.
    void loadWith(const QByteArray& mainSection)
    {
        writeIni("[Main]\nHasRun=True\n" + mainSection);
        load();
    }
};

// With only HasRun set, every other setting takes its default: port 1, a 15-minute log interval
// that the scroll bar mirrors, metric units, the 9 am changeover with the first-day roll-over, and
// graphs drawn.
TEST_F(ConfigLoad, OnlyHasRunGivesEveryDefault)
{
    loadWith("");
    const ProgramSettings& s = p->settings;
    EXPECT_EQ(s.comms.selectedPort(), 1);
    EXPECT_FALSE(s.comms.bcastnet);
    EXPECT_FALSE(s.comms.fromnet);
    EXPECT_FALSE(s.comms.fwrtlog);
    EXPECT_EQ(s.comms.LogMin, "15");
    EXPECT_EQ(p->setupDialogs.commsDialog.VScroll1, 15);
    EXPECT_EQ(p->units.wunit, "km/h");
    EXPECT_DOUBLE_EQ(p->units.wcorr, 3.6);
    EXPECT_EQ(p->units.bunit, "mB");
    EXPECT_EQ(p->units.runit, "mm");
    EXPECT_EQ(p->units.tunit, QStringLiteral(" \u00B0C"));
    EXPECT_TRUE(s.units.newchill);
    EXPECT_TRUE(s.changeover.tnineam);
    EXPECT_TRUE(s.changeover.OptFirst);
    EXPECT_EQ(p->fields.alRollInterval, 5);
    EXPECT_EQ(s.location.Latitude, "999");
    EXPECT_TRUE(s.display.Cpop);
    EXPECT_TRUE(s.display.InGraphs);
    EXPECT_EQ(p->graphing.graph.grmax, 9);
    EXPECT_TRUE(p->graphing.graph.activity.GraphDrawing);
    EXPECT_EQ(p->dayRecords.rainCaptions.Label33.Caption, "Since 9:00 am");
    EXPECT_EQ(p->dayRecords.rainCaptions.lblRainY.Caption, "Rainfall for the 24 hours prior to 9:00 am");
    // The load writes sync.cfg; its 17 CRLF line ends are the file's fixed line count.
    EXPECT_EQ(read("sync.cfg").count("\r\n"), 17);
    EXPECT_TRUE(p->netServices.aprsInUse.doAPRS);
}

// One table row: the [Main] lines to load, a check run on the loaded program, and a name shown by
// SCOPED_TRACE when the check fails.
struct FlagCase {
    const char* settings;
    std::function<void(Program&)> check;
    const char* what;
};

// Most flags count as on only for the exact text "True"; ErrorPop and Cpop count as on for
// anything but "False". When several flags of one group are on, the table shows which one wins.
TEST_F(ConfigLoad, FlagRulesAndOptionGroups)
{
    const FlagCase cases[] = {
        {"HasRun=false\n", [](Program& q) { EXPECT_EQ(q.settings.comms.selectedPort(), 1); },
         "lower-case false is not a first run"},
        {"fBarmb=true\nfBarhpa=False\n", [](Program& q) { EXPECT_EQ(q.units.bunit, ""); },
         "lower-case true selects nothing: the text stays empty"},
        {"ErrorPop=no\n", [](Program& q) { EXPECT_TRUE(q.settings.display.ErrorPop); },
         "not-False flags count anything else as on"},
        {"Cpop=False\n", [](Program& q) { EXPECT_FALSE(q.settings.display.Cpop); }, "Cpop off"},
        {"fcom1=True\nfcom3=True\n", [](Program& q) { EXPECT_EQ(q.settings.comms.selectedPort(), 3); },
         "the last port that is True wins"},
        {"fWindms=False\nfWindkph=False\nfWindmph=False\nfWindknots=False\n",
         [](Program& q) { EXPECT_EQ(q.units.wunit, ""); }, "no wind flag: no unit text"},
        {"fWindknots=True\nfWindkph=False\n",
         [](Program& q) {
             EXPECT_EQ(q.units.wunit, "KT");
             EXPECT_DOUBLE_EQ(q.units.wcorr, 1.96936);
         },
         "knots"},
        {"fBarmb=True\nfBarhpa=True\n",
         [](Program& q) {
             EXPECT_EQ(q.units.bunit, "hPa");               // the unit table: hPa comes later
             EXPECT_EQ(q.settings.units.pressure, PressureUnit::mb);  // the dialog: mb is selected last
         },
         "two pressure flags"},
        {"fBarinhg=True\nfBarmb=False\nfRainin=True\nfRainmm=False\nfTempF=True\nfTempC=False\n",
         [](Program& q) {
             EXPECT_EQ(q.units.bunit, "In.Hg");
             EXPECT_DOUBLE_EQ(q.units.bcorr, 0.029528750668088);
             EXPECT_EQ(q.units.runit, "In.");
             EXPECT_EQ(q.units.tunit, QStringLiteral(" \u00B0F"));
         },
         "imperial units"},
        {"tmidnight=True\ntnineam=True\n",
         [](Program& q) {
             // With both changeover flags True, the 9 am mode wins: tmidnight is cleared and the
             // one-hour option is disabled.
             EXPECT_TRUE(q.settings.changeover.tnineam);
             EXPECT_FALSE(q.settings.changeover.tmidnight);
             EXPECT_TRUE(q.setupDialogs.unitsDialog.OptFirstEnabled);
             EXPECT_FALSE(q.setupDialogs.unitsDialog.optonehourEnabled);
             EXPECT_FALSE(q.settings.changeover.AddOneHour);
             EXPECT_EQ(q.dayRecords.rainCaptions.Label33.Caption, "Since 9:00 am");
         },
         "both changeover flags"},
        {"tmidnight=True\ntnineam=False\nalRoll=1445\n",
         [](Program& q) {
             // Midnight mode keeps OptFirst on and alRollInterval at 5 even though alRoll=1445
             // turns OptFirst off in the "last day" row.
             EXPECT_EQ(q.fields.alRollInterval, 5);
             EXPECT_TRUE(q.settings.changeover.OptFirst);
             EXPECT_EQ(q.dayRecords.rainCaptions.lblRainT.Caption, "Rainfall so far today since Midnight");
         },
         "midnight forces the first-day roll-over"},
        {"AddOneHour=yes\n",
         [](Program& q) { EXPECT_EQ(q.dayRecords.rainCaptions.Label34.Caption, "24 Hours prior to 10:00 am"); },
         "one hour later"},
        {"alRoll=1445\n", [](Program& q) { EXPECT_FALSE(q.settings.changeover.OptFirst); }, "last day"},
        {"numofentries=2\niplist(0)=192.168.01.1\n",
         [](Program& q) { EXPECT_EQ(q.settings.comms.iplist, (QStringList{"192.168.01.1", ""})); },
         "a missing list item is an empty entry"},
        {"InGraphs=False\nDrwGrafs=True\n",
         [](Program& q) {
             // grmax drops from its default of 9 to 7 when InGraphs is not exactly "True".
             EXPECT_EQ(q.graphing.graph.grmax, 7);
             EXPECT_FALSE(q.graphing.graph.activity.GraphDrawing);
             EXPECT_TRUE(q.graphing.graph.display.Label25Visible);
             EXPECT_FALSE(q.graphing.graph.display.panelsVisible);
             EXPECT_FALSE(q.graphing.graph.panels.gLabel12[0].Visible);
             EXPECT_FALSE(q.menus.mnuInGraphs.Enabled);
             EXPECT_TRUE(q.settings.display.DrwGrafs);
             EXPECT_FALSE(q.settings.display.InGraphs);
         },
         "graphs off"},
        // Only the exact text "True" counts; the key's case does not matter.
        {"DrwGrafs=true\nInGraphs=yes\n",
         [](Program& q) {
             EXPECT_TRUE(q.graphing.graph.activity.GraphDrawing);
             EXPECT_TRUE(q.graphing.graph.display.panelsVisible);
             EXPECT_FALSE(q.graphing.graph.display.Label25Visible);
             EXPECT_TRUE(q.menus.mnuInGraphs.Enabled);
             EXPECT_FALSE(q.settings.display.InGraphs);
             EXPECT_EQ(q.graphing.graph.grmax, 7);
         },
         "graph flags other than True"},
        {"drwgrafs=True\ningraphs=True\n",
         [](Program& q) {
             // Lower-case keys are found. Across the rows, GraphDrawing is on only while DrwGrafs
             // is not exactly "True".
             EXPECT_TRUE(q.settings.display.DrwGrafs);
             EXPECT_FALSE(q.graphing.graph.activity.GraphDrawing);
             EXPECT_TRUE(q.settings.display.InGraphs);
             EXPECT_EQ(q.graphing.graph.grmax, 9);
         },
         "graph keys in any case"},
        {"APRSserver=  aprs.example  \n",
         [](Program& q) {
             // Surrounding spaces are trimmed, and the trimmed text is also what the file holds
             // afterwards.
             EXPECT_EQ(q.netServices.aprsInUse.aprsserver, "aprs.example");
             EXPECT_EQ(q.IniFile.GetSetting("Main", "APRSserver", ""), "aprs.example");
         },
         "APRS keys written back trimmed"},
    };
    // Each row gets a new Program, so nothing a row sets is carried into the next. IniFile.File is
    // set again so that loadWith writes and loads the same file; the fixture's `port` is not
    // updated here.
    for (const FlagCase& c : cases) {
        p = std::make_unique<Program>(nullptr, std::make_unique<FakeCommPort>());
        p->IniFile.File = file("Ostrel.ini");
        loadWith(c.settings);
        SCOPED_TRACE(c.what);
        c.check(*p);
    }
}

// The second load, via initprog on the same program, reads numofentries=0 and keeps the list from
// the first load rather than emptying it or reading iplist(0)=10.0.0.9.
TEST_F(ConfigLoad, ZeroAddressesLeaveTheListAlone)
{
    loadWith("numofentries=1\niplist(0)=10.0.0.1\n");
    writeIni("[Main]\nHasRun=True\nnumofentries=0\niplist(0)=10.0.0.9\n");
    initprog(*p);
    EXPECT_EQ(p->settings.comms.iplist, QStringList{"10.0.0.1"});
}

// One row: the lines to load, the log tail expected (nullptr when nothing is logged), and the FTP
// port, LogMin text and scroll position that result.
struct BadValue {
    const char* settings;
    const char* logged;
    int ftpPort;
    const char* logMin;
    int scroll;
};

// Worked cases: FTPPort "99999" is refused and 21 used; LogMin 75 becomes the top of the range,
// 60; 0 becomes the bottom, 1; and a non-number becomes the default, 15. " 2121 " is trimmed and
// accepted without a log line.
TEST_F(ConfigLoad, HandEditedValuesFallBackWithOneLogLine)
{
    const BadValue cases[] = {
        {"FTPPort=abc\n", " Setting FTPPort=\"abc\" in Ostrel.ini is not valid, 21 used", 21, "15", 15},
        {"FTPPort=99999\n", " Setting FTPPort=\"99999\" in Ostrel.ini is not valid, 21 used", 21, "15", 15},
        {"LogMin=75\n", " Setting LogMin=\"75\" in Ostrel.ini is not valid, 60 used", 21, "60", 60},
        {"LogMin=0\n", " Setting LogMin=\"0\" in Ostrel.ini is not valid, 1 used", 21, "1", 1},
        {"LogMin=abc\n", " Setting LogMin=\"abc\" in Ostrel.ini is not valid, 15 used", 21, "15", 15},
        {"LogMin=30\nFTPPort= 2121 \n", nullptr, 2121, "30", 30},
        {"LogMin=7.5\n", nullptr, 21, "8", 8},  // the scroll bar moved from 15 and wrote its value
    };
    for (const BadValue& c : cases) {
        // The log is removed first, so each row's log holds only its own load.
        QFile::remove(file("osrprog.log"));
        p = std::make_unique<Program>(nullptr, std::make_unique<FakeCommPort>());
        p->IniFile.File = file("Ostrel.ini");
        loadWith(c.settings);
        SCOPED_TRACE(c.settings);
        // A refused value neither ends the program nor shows a message box; it only adds a log
        // line.
        EXPECT_EQ(process.endCount, 0);
        EXPECT_TRUE(boxes.shown.isEmpty());
        EXPECT_EQ(p->publishing.XTFtp1.ServerPort, c.ftpPort);
        EXPECT_EQ(p->settings.comms.LogMin, c.logMin);
        EXPECT_EQ(p->setupDialogs.commsDialog.VScroll1, c.scroll);
        const QStringList log = logLines();
        if (c.logged) {
            // Two lines: the one the load always writes, and the one naming the refused key.
            ASSERT_EQ(log.size(), 2);
            EXPECT_TRUE(log[1].endsWith(QString::fromLatin1(c.logged))) << log[1].toStdString();
        } else {
            EXPECT_EQ(log.size(), 1);
        }
    }
}

TEST_F(ConfigLoad, HugeAddressCountIsClampedWithOneLogLine)
{
    QByteArray keys = "numofentries=2147483647\n";
    for (int i = 0; i < 300; ++i)
        keys += "iplist(" + QByteArray::number(i) + ")=10.0." + QByteArray::number(i / 256) + "."
                + QByteArray::number(i % 256) + "\n";
    loadWith(keys);
    const QStringList& list = p->settings.comms.iplist;
    ASSERT_EQ(list.size(), 32767);
    EXPECT_EQ(list[0], "10.0.0.0");
    EXPECT_EQ(list[299], "10.0.1.43");
    EXPECT_EQ(list[300], "");
    EXPECT_EQ(list.last(), "");
    EXPECT_TRUE(p->stationLink.MSComm1->isOpen());
    const QStringList log = logLines();
    ASSERT_EQ(log.size(), 2);
    EXPECT_TRUE(log[1].endsWith(" Setting numofentries=\"2147483647\" in Ostrel.ini is not valid, 32767 used"))
        << log[1].toStdString();
}

// Opens of the settings file, and replacements renamed onto it, seen in
// the program folder while the watch lives. Closes are watched too: the
// kernel merges an event with an identical one just before it, so only
// opens that alternate with closes are counted one by one.
class SettingsFileAccess {
public:
    explicit SettingsFileAccess(const QString& folder)
    {
        // Non-blocking, so collect() ends when the queue is empty instead of waiting. If
        // inotify_init1 fails, fd_ stays negative, no watch is added, and ok() reports false.
        fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (fd_ >= 0)
            inotify_add_watch(fd_, QFile::encodeName(folder).constData(), IN_OPEN | IN_CLOSE | IN_MOVED_TO);
    }
    ~SettingsFileAccess()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    bool ok() const { return fd_ >= 0; }
    // Counts the events so far.
    void collect()
    {
        // Events are cast in place from this buffer, so it is aligned for inotify_event. The loop
        // reads until read() returns 0 or -1, which the non-blocking descriptor gives once nothing
        // is queued.
        alignas(inotify_event) char buf[65536];
        for (;;) {
            const ssize_t n = ::read(fd_, buf, sizeof buf);
            if (n <= 0)
                return;
            for (ssize_t at = 0; at < n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(buf + at);
                // Events about the folder itself carry no name (len 0) and are skipped, as are
                // events on any other file.
                if (e->len > 0 && qstrcmp(e->name, "Ostrel.ini") == 0) {
                    opens += (e->mask & IN_OPEN) ? 1 : 0;
                    writes += (e->mask & IN_MOVED_TO) ? 1 : 0;
                }
                // Each record is the fixed header followed by len bytes of name, padding included,
                // so this steps to the next record.
                at += ssize_t(sizeof(inotify_event) + e->len);
            }
        }
    }
    int opens = 0;
    int writes = 0;

private:
    int fd_ = -1;
};

// The load reads the settings file once, plus at most twice for each key it
// writes back: not once per key, however many addresses the list holds.
TEST_F(ConfigLoad, ReadsTheSettingsFileOncePerLoad)
{
    // 500 addresses, the last being i=499 -> 10.0.1.243. Reading the file once per key would show
    // up as hundreds of opens.
    QByteArray keys = "numofentries=500\n";
    for (int i = 0; i < 500; ++i)
        keys += "iplist(" + QByteArray::number(i) + ")=10.0." + QByteArray::number(i / 256) + "."
                + QByteArray::number(i % 256) + "\n";
    writeIni("[Main]\nHasRun=True\n" + keys);
    load();
    // The list is cleared so that its size after initprog shows the reload read it again.
    p->settings.comms.iplist.clear();
    // The watch starts after the first load, so only the reload's opens and renames are counted.
    SettingsFileAccess access(home->path());
    ASSERT_TRUE(access.ok());
    initprog(*p);  // as after the Comms/Files dialog
    access.collect();
    ASSERT_EQ(p->settings.comms.iplist.size(), 500);
    EXPECT_EQ(p->settings.comms.iplist[499], "10.0.1.243");
    // The load writes back HasRun and the six APRS server keys; the first load
    // stored them, so nothing is written again, and each write-back looks at
    // the file at most twice. Once per address would be 500 opens and more.
    constexpr int writeBacks = 7;
    EXPECT_EQ(access.writes, 0);
    // With 7 write-backs the bound is 1 + 2 * 7 = 15 opens.
    EXPECT_LE(access.opens, 1 + 2 * writeBacks) << access.opens << " opens, " << access.writes << " writes";
}

struct LoggedKey {
    const char* settings;
    const char* logged;  // nullptr: nothing logged
};

// Each refused value is logged under its own key, with the fallback used: "True" for flags that
// are on unless "False", "False" for flags that need the exact text "True", and the default for
// numbers. The last row holds only valid values and logs nothing.
TEST_F(ConfigLoad, EveryKeyWhoseValueIsNotValidIsLoggedByName)
{
    const LoggedKey cases[] = {
        {"fBarmb=true\n", " Setting fBarmb=\"true\" in Ostrel.ini is not valid, False used"},
        {"fcom2=yes\n", " Setting fcom2=\"yes\" in Ostrel.ini is not valid, False used"},
        {"bcastnet=1\n", " Setting bcastnet=\"1\" in Ostrel.ini is not valid, False used"},
        {"tnineam=on\n", " Setting tnineam=\"on\" in Ostrel.ini is not valid, False used"},
        {"ErrorPop=no\n", " Setting ErrorPop=\"no\" in Ostrel.ini is not valid, True used"},
        {"Cpop=0\n", " Setting Cpop=\"0\" in Ostrel.ini is not valid, True used"},
        {"InGraphs=Yes\n", " Setting InGraphs=\"Yes\" in Ostrel.ini is not valid, False used"},
        {"DrwGrafs=x\n", " Setting DrwGrafs=\"x\" in Ostrel.ini is not valid, False used"},
        {"newchill=TRUE\n", " Setting newchill=\"TRUE\" in Ostrel.ini is not valid, False used"},
        {"mlogftp=T\n", " Setting mlogftp=\"T\" in Ostrel.ini is not valid, False used"},
        {"numofentries=abc\n", " Setting numofentries=\"abc\" in Ostrel.ini is not valid, 0 used"},
        {"numofentries=-3\n", " Setting numofentries=\"-3\" in Ostrel.ini is not valid, 0 used"},
        {"alRoll=7\n", " Setting alRoll=\"7\" in Ostrel.ini is not valid, 1445 used"},
        {"Latitude=abc\n", " Setting Latitude=\"abc\" in Ostrel.ini is not valid, 999 used"},
        {"Longitude=-181\n", " Setting Longitude=\"-181\" in Ostrel.ini is not valid, 999 used"},
        {"Latitude=-33.9\nLongitude=151.2\nalRoll=1445\nnumofentries=1\niplist(0)=10.0.0.1\nfBarmb=False\n", nullptr},
    };
    for (const LoggedKey& c : cases) {
        QFile::remove(file("osrprog.log"));
        p = std::make_unique<Program>(nullptr, std::make_unique<FakeCommPort>());
        p->IniFile.File = file("Ostrel.ini");
        loadWith(c.settings);
        SCOPED_TRACE(c.settings);
        const QStringList log = logLines();
        if (c.logged) {
            ASSERT_EQ(log.size(), 2);
            EXPECT_TRUE(log[1].endsWith(QString::fromLatin1(c.logged))) << log[1].toStdString();
        } else {
            EXPECT_EQ(log.size(), 1);
        }
    }
    // HasRun=false still counts as not a first run (see the flag table), but it is logged, with
    // True used.
    QFile::remove(file("osrprog.log"));
    p = std::make_unique<Program>(nullptr, std::make_unique<FakeCommPort>());
    p->IniFile.File = file("Ostrel.ini");
    writeIni("[Main]\nHasRun=false\n");
    load();
    ASSERT_EQ(logLines().size(), 2);
    EXPECT_TRUE(logLines()[1].endsWith(" Setting HasRun=\"false\" in Ostrel.ini is not valid, True used"));

    // What a value that is not valid gives.
    loadWith("Latitude=abc\nalRoll=7\n");
    EXPECT_EQ(p->settings.location.Latitude, "999");
    EXPECT_EQ(p->fields.alRollInterval, 1445);
    EXPECT_FALSE(p->settings.changeover.OptFirst);
}

// A hand-edited value holding terminal escapes and a NUL reaches the log
// line that names it with those characters escaped, on its one line.
TEST_F(ConfigLoad, ControlCharactersOfAValueAreLoggedEscaped)
{
    // The value is built a piece at a time because a string literal would be cut at the NUL, which
    // `value += '\0'` keeps in the QByteArray.
    QByteArray value = "ab";
    value += '\x1b';
    value += "[2J";
    value += '\0';
    value += "c";
    loadWith("Latitude=" + value + "\n");
    EXPECT_EQ(p->settings.location.Latitude, "999");
    const QStringList log = logLines();
    ASSERT_EQ(log.size(), 2);
    EXPECT_TRUE(log[1].endsWith(" Setting Latitude=\"ab\\x1b[2J\\x00c\" in Ostrel.ini is not valid, 999 used"))
        << log[1].toStdString();
    // The raw escape byte never reaches the log file, so reading the log cannot drive a terminal.
    EXPECT_FALSE(read("osrprog.log").contains('\x1b'));
}

// A directory named Ostrel.ini is not a regular file. The load reports it once, in a box and in
// the log, runs on its defaults, and leaves the directory in place.
TEST_F(ConfigLoad, UnreadableSettingsFileIsReportedAndLeftAlone)
{
    ASSERT_TRUE(QDir(home->path()).mkdir("Ostrel.ini"));
    int dialogs = 0;
    answerCommsDialog([&] { ++dialogs; });
    load();
    EXPECT_EQ(dialogs, 0);  // the choices could not be kept: no first-run dialog
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].text, "The settings file " + file("Ostrel.ini")
                                       + " cannot be read,\r\nOstrel runs with its default settings and leaves "
                                         "the file unchanged");
    EXPECT_EQ(boxes.shown[0].icon, platform::MsgIcon::Exclamation);
    EXPECT_EQ(boxes.shown[0].title, "Ostrel");
    const QStringList log = logLines();
    ASSERT_EQ(log.size(), 2);
    EXPECT_TRUE(log[1].endsWith(" Settings file " + file("Ostrel.ini")
                                + " cannot be read (not a regular file), default settings used and the file left "
                                  "unchanged"))
        << log[1].toStdString();
    // The defaults apply and the port opens; the folder is still there.
    EXPECT_EQ(p->settings.comms.selectedPort(), 1);
    EXPECT_TRUE(port->isOpen());
    EXPECT_TRUE(QFileInfo(file("Ostrel.ini")).isDir());
    EXPECT_EQ(process.endCount, 0);
}

// A settings file that is no regular file of a readable size (a link to a
// device, a pipe, a file far beyond any real one) is refused without waiting
// on it or reading it: one log line says why, and the program goes on with
// its defaults as for a file it cannot read, leaving the file alone.
TEST_F(ConfigLoad, ADevicePipeOrHugeSettingsFileIsRefusedAtOnce)
{
    // /dev/zero would never end when read, opening a FIFO for reading blocks until a writer
    // appears, and the third file is one byte past platform::kMaxReadBytes. The reason each one is
    // refused appears in brackets in the log line.
    const QString ini = file("Ostrel.ini");
    const struct {
        const char* name;
        std::function<bool()> make;
        QString why;
    } cases[] = {
        {"a link to /dev/zero", [&] { return QFile::link("/dev/zero", ini); }, "not a regular file"},
        {"a pipe", [&] { return ::mkfifo(QFile::encodeName(ini).constData(), 0600) == 0; }, "not a regular file"},
        {"far too large",
         [&] {
             QFile f(ini);
             return f.open(QIODevice::WriteOnly) && f.write("[Main]\r\nHasRun=True\r\n") > 0
                    && f.resize(platform::kMaxReadBytes + 1);
         },
         QStringLiteral("larger than %1 bytes").arg(platform::kMaxReadBytes)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(ini);
        QFile::remove(file("osrprog.log"));
        boxes.shown.clear();
        // `port` is pointed at the new fake so that port->isOpen() checks this program's port.
        auto fake = std::make_unique<FakeCommPort>();
        port = fake.get();
        p = std::make_unique<Program>(nullptr, std::move(fake));
        p->IniFile.File = ini;
        ASSERT_TRUE(c.make());
        int dialogs = 0;
        answerCommsDialog([&] { ++dialogs; });
        load();
        EXPECT_EQ(dialogs, 0);
        ASSERT_EQ(boxes.shown.size(), 1);
        EXPECT_TRUE(boxes.shown[0].text.startsWith("The settings file " + ini + " cannot be read,"));
        const QStringList refused = logLines().filter(" Settings file ");
        ASSERT_EQ(refused.size(), 1);
        EXPECT_TRUE(refused[0].endsWith(" Settings file " + ini + " cannot be read (" + c.why
                                        + "), default settings used and the file left unchanged"))
            << refused[0].toStdString();
        EXPECT_EQ(p->settings.comms.selectedPort(), 1);
        EXPECT_TRUE(port->isOpen());
        // A settings file written over by the program would be a small regular file; none of the
        // three cases may end up as one.
        EXPECT_FALSE(QFileInfo(ini).isFile() && QFileInfo(ini).size() < 100);  // never written over
    }
}

// A directory at sync.cfg makes the write fail. The box gives error 75, the system's reason and
// initprog, and the program ends once with a final log line.
TEST_F(ConfigLoad, UnwritableSyncCfgEndsTheProgramNamingInitprog)
{
    writeIni("[Main]\nHasRun=True\n");
    QDir(home->path()).mkdir("sync.cfg");
    load();
    ASSERT_EQ(boxes.shown.size(), 1);
    // The box names the file and the system's reason.
    EXPECT_EQ(boxes.shown[0].text, "Unrecoverable error 75 Path/File access error: " + file("sync.cfg")
                                       + ": Is a directory encountered in initprog.\r\nOstrel will now exit.");
    EXPECT_EQ(process.endCount, 1);
    EXPECT_TRUE(logLines().last().endsWith(" Program stopped, normal exit with error"));
}

}  // namespace
