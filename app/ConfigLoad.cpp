#include "app/ConfigLoad.h"

#include "app/InternetWiring.h"
#include "app/NetSockets.h"
#include "app/Shutdown.h"
#include "app/Program.h"
#include "core/ConfigLoad.h"
#include "core/DialogWait.h"
#include "core/NumberText.h"
#include "core/ProgramLog.h"
#include "core/SerialOpen.h"
#include "graphs/GraphSwitches.h"
#include "graphs/Graphs.h"
#include "app/MainKeys.h"
#include "lan/SyncConfigFile.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/ProgramFolder.h"
#include "records/RainCaptions.h"
#include "platform/MessageBoxes.h"
#include "platform/ProfileFile.h"
#include "platform/Services.h"
#include "setup/AlarmLoad.h"
#include "setup/CommsFilesRules.h"
#include "setup/UnitsRules.h"
#include "station/Decoders.h"
#include "station/LinkMarks.h"
#include "station/RainLastHour.h"
#include "station/UnitsFollow.h"
#include "records/DayRecords.h"
#include "ui/MarqueeSettings.h"

#include <QDir>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <memory>

namespace {

const QString Main = QStringLiteral("Main");
const QString True = QStringLiteral("True");
const QString False = QStringLiteral("False");

// Values a person may have edited by hand that the program cannot use: the
// key's default (or the nearest value of its range) is used instead, with one
// line in the program log naming the key.
void logBadValue(Program& p, const QString& key, const QString& value, const QString& used)
{
    logBadSetting(p.stationLink.clock.dtvar, key, value, used);
}

// The text begins with a number (the leading-number rule reads one).
bool hasLeadingNumber(const QString& text)
{
    static const QRegularExpression leadingNumber(QStringLiteral("^\\s*[+-]?\\s*(\\d|\\.\\d)"));
    return leadingNumber.match(text).hasMatch();
}

// The address list holds at most this many entries (a list box's index is a
// 16-bit number).
constexpr int MaxAddresses = 32767;

// How many iplist keys to read; anything but a count the list can hold is
// logged.
int addressCount(Program& p, const QString& stored)
{
    const double n = hasLeadingNumber(stored) ? num::val(stored) : 0;
    if (!hasLeadingNumber(stored) || n < 0) {
        logBadValue(p, QStringLiteral("numofentries"), stored, QStringLiteral("0"));
        return 0;
    }
    if (n > MaxAddresses) {
        logBadValue(p, QStringLiteral("numofentries"), stored, QString::number(MaxAddresses));
        return MaxAddresses;
    }
    return int(n);
}

void reportUnreadableSettings(Program& p, const QString& why)
{
    const QString path = QDir::toNativeSeparators(p.IniFile.File);
    appendProgramLog(p.stationLink.clock.dtvar, QStringLiteral(" Settings file %1 cannot be read (%2), default settings "
                                                               "used and the file left unchanged")
                                                    .arg(logText(path), logText(why)));
    // The load goes on while the box tells it.
    platform::boxes().tell(QStringLiteral("The settings file %1 cannot be read,\r\n"
                                          "Ostrel runs with its default settings and leaves the file unchanged")
                               .arg(path),
                           platform::MsgIcon::Exclamation, QStringLiteral("Ostrel"));
}

// The data-log interval: a whole number 1..60.
void applyLogMin(Program& p, const QString& stored)
{
    const bool isNumber = hasLeadingNumber(stored);
    const int rounded = isNumber ? int(std::clamp(num::roundHalfEven(num::val(stored)), -1e6, 1e6)) : 0;
    int minutes = rounded;
    if (!isNumber || rounded < 1 || rounded > 60) {
        minutes = isNumber ? std::clamp(rounded, 1, 60) : 15;
        logBadValue(p, QStringLiteral("LogMin"), stored, QString::number(minutes));
        Form2_setTxtLogMins(p.setup, QString::number(minutes));
    } else {
        Form2_setTxtLogMins(p.setup, stored);
    }
    Form2_setVScroll1(p.setup, minutes);
}

// The FTP server port: a whole number of the port range (logged as read).
void applyFtpPort(Program& p, const QString& stored)
{
    p.fields.FTPPort = stored;
    p.publishing.XTFtp1.ServerPort = ftpPortValue(stored).value_or(21);
}

UnitKeys unitKeys(const MainStored& k)
{
    return {.fBarhpa = exactTrue(k.fBarhpa), .fBarinhg = exactTrue(k.fBarinhg), .fBarmb = exactTrue(k.fBarmb),
            .fRainin = exactTrue(k.fRainin), .fRainmm = exactTrue(k.fRainmm),
            .fTempC = exactTrue(k.fTempC), .fTempF = exactTrue(k.fTempF),
            .fWindknots = exactTrue(k.fWindknots), .fWindkph = exactTrue(k.fWindkph),
            .fWindmph = exactTrue(k.fWindmph), .fWindms = exactTrue(k.fWindms)};
}

// The units of the unit keys, and the changeover keys as stored.
void takeUnitKeys(UnitState& u, const MainStored& k)
{
    takeUnits(u, unitKeys(k));
    u.tmidnight = k.tmidnight;
    u.tnineam = k.tnineam;
}

// The Units dialog's option buttons through their handlers.
class UnitOptionHandlers final : public UnitOptionButtons {
public:
    explicit UnitOptionHandlers(SetupContext& s) : s_(s) {}
    void selectBar(PressureUnit u) override { frmSetupUnits_selectBar(s_, u); }
    void selectRain(RainUnit u) override { frmSetupUnits_selectRain(s_, u); }
    void selectTemp(TempUnit u) override { frmSetupUnits_selectTemp(s_, u); }
    void selectWind(WindUnit u) override { frmSetupUnits_selectWind(s_, u); }

private:
    SetupContext& s_;
};

// What is kept in station units is shown in the units just derived, at
// once: the current conditions, the gust peaks still to be graphed and
// published, the day's extremes and, once they have been shown, the gust
// and the rain of the last hour.
void followUnits(Program& p)
{
    restateConditions(p.station.decoding, p.station.sink.live);
    showUnitsChange(p.records);
    if (p.graphing.graph.activity.GraphsDisplayed)
        showGustOfLastHour(p.graphs);
    if (p.dayRecords.rain.rgsamples > 0)  // the ring has taken its baseline
        showRainLastHour(p.station.decoding, p.station.sink);
    p.stationLink.events.tell();
}

void selectUnitOptions(Program& p, const MainStored& k)
{
    const UnitState& s = p.units;
    UnitOptionHandlers buttons(p.setup);
    selectUnitOptions(unitKeys(k), buttons);

    if (exactTrue(s.tmidnight)) {
        frmSetupUnits_selectMidnight(p.setup);
        p.fields.alRollInterval = 5;
        frmSetupUnits_selectRollover(p.setup, true);
        p.setupDialogs.unitsDialog.OptFirstEnabled = p.setupDialogs.unitsDialog.OptLastEnabled = false;
        frmSetupUnits_setOneHour(p.setup, false);
        p.setupDialogs.unitsDialog.optonehourEnabled = false;
    }
    if (exactTrue(s.tnineam)) {
        frmSetupUnits_selectNineam(p.setup);
        p.setupDialogs.unitsDialog.OptFirstEnabled = p.setupDialogs.unitsDialog.OptLastEnabled = true;
    }
}

// How a pass of the load ended: the whole configuration applied; the
// Comms/Files dialog to be shown first (the first run) and the load to start
// again from its top once it is closed; or all applied and the serial port
// cleared and closed, its line to rest before the port's second open.
enum class PassEnd { Done, FirstRun, PortResting };

// The serial port as the load opens it.
SerialPortOpen serialPortOpen(Program& p)
{
    StationOwner& link = p.stationLink;
    return {*link.MSComm1, link.CommPort, [&link] { markPortOpened(link.link); }, link.TimComFail};
}

// Steps 2 to 24 of one pass of the load.
PassEnd loadPass(Program& p, Routine& r)
{
    ProgramSettings& s = p.settings;
    p.run.initflag = true;
    r.step([&] { getalarms(p.setup); });
    r.step([&] { loadInternetSettings(p); });

    MainStored k;
    auto read = [&](MainStep step) { readMainKeys(p.IniFile, step, k, p.stationLink.clock.dtvar); };
    r.step([&] { read(MainStep::FirstRun); });
    const QString& hasRun = k.HasRun;
    // A settings file that is there but cannot be read reads as a first run;
    // the dialog's choices could neither be stored nor read back, so the
    // program says so and goes on with the defaults, leaving the file alone.
    QString unreadable;
    if (hasRun == False && platform::profileUnreadable(p.IniFile.File, &unreadable)) {
        reportUnreadableSettings(p, unreadable);
    } else if (hasRun == False) {
        s.comms.selectPort(Form2_firstRunPort());
        p.windows().hide(Form::Form1);
        return PassEnd::FirstRun;
    }

    r.step([&] {
        read(MainStep::CommsAndUnits);
        takeUnitKeys(p.units, k);
    });

    r.step([&] {
        read(MainStep::Popups);
        s.display.ErrorPop = notFalse(k.ErrorPop);
        s.display.CCPop = notFalse(k.CCPop);
        frmSetupUnits_setOneHour(p.setup, notFalse(k.AddOneHour));
        s.log.LogAPRS = notFalse(k.LogAPRS);
        s.display.Hide = notFalse(k.Hide);
        s.display.MinSysTray = notFalse(k.MinSysTray);
        if (p.desktop.TrayIcon)
            p.desktop.TrayIcon->setMinimizeMode(s.display.MinSysTray ? 3 : 0);
        s.display.Cpop = notFalse(k.Cpop);
    });

    r.step([&] {
        read(MainStep::Location);
        s.location.Latitude = k.Latitude;
        s.location.Longitude = k.Longitude;
    });

    r.step([&] {
        read(MainStep::Aprs);
        s.aprs.APRSserver = p.netServices.aprsInUse.aprsserver = k.APRSserver;
        s.aprs.APRSport = p.netServices.aprsInUse.APRSport = k.APRSport;
        s.aprs.APRS_server_responds = p.netServices.aprsInUse.APRSresp = k.APRS_server_responds;
        s.aprs.APRS2server = k.APRS2server;
        s.aprs.APRS2port = k.APRS2port;
        s.aprs.APRS_2server_responds = k.APRS_2server_responds;
        p.netServices.aprsInUse.doAPRS = true;
    });

    // The cyclic-display window (loaded first, its load reads all eleven
    // [Marquee] keys), then the seven keys applied at every run.
    r.step([&] { applyMarqueeSettings(p.ui.marquee); });

    r.step([&] {
        const QString path = platform::programFile(QStringLiteral("sync.cfg"));
        QString error;
        if (!platform::replaceFile(path, lan::syncConfigText(p.IniFile), 0, &error))
            throw RoutineError(75, QStringLiteral("Path/File access error: ") + path + QStringLiteral(": ") + error);
    });

    r.step([&] {
        const int count = addressCount(p, k.numofentries);
        if (count > 0)
            s.comms.iplist = p.IniFile.GetList(Main, QStringLiteral("iplist("), count);
    });

    r.step([&] {
        read(MainStep::Logging);
        s.log.mlogftp = exactTrue(k.mlogftp);
        s.log.mlogmail = exactTrue(k.mlogmail);
        s.display.NoFTPop = exactTrue(k.NoFTPop);
        s.display.NoMailPop = exactTrue(k.NoMailPop);
        s.comments.WebComment = k.WebComment;
        s.comments.WebComment2 = k.WebComment2;
        applyFtpPort(p, k.FTPPort);
        s.log.WUactive = exactTrue(k.WUactive);
        s.log.HWactive = exactTrue(k.HWactive);
    });

    r.step([&] {
        read(MainStep::Rollover);
        p.fields.alRollInterval = num::val(k.alRoll) == 5 ? 5 : 1445;
        frmSetupUnits_selectRollover(p.setup, p.fields.alRollInterval == 5);
    });

    r.step([&] {
        const QString* fcom[] = {&k.fcom1, &k.fcom2, &k.fcom3, &k.fcom4};
        for (int i = 0; i < 4; ++i)
            if (exactTrue(*fcom[i]))
                s.comms.selectPort(i + 1);
        Form2_setCheck1(p.setup, exactTrue(k.bcastnet));
        Form2_setCheck2(p.setup, exactTrue(k.fromnet));
        if (!s.comms.fromnet) {
            // A component in the middle of a send is kept: the mail job holds it.
            if (!p.netServices.poSendMail || !p.netServices.poSendMail->Busy())
                p.netServices.poSendMail = std::make_unique<platform::MailSender>();
            p.exitState.MailInitialised = true;
        }
        s.comms.fwrtlog = exactTrue(k.fwrtlog);
    });

    r.step([&] {
        selectUnitOptions(p, k);
        s.units.newchill = exactTrue(k.newchill);
    });

    r.step([&] {
        applyLogMin(p, k.LogMin);
        graphs::applyIndoorValues(p.graphing.graph, s.display.InGraphs, exactTrue(k.InGraphs));
    });

    r.step([&] { applyGraphDisplayState(p.graphs, exactTrue(k.DrwGrafs)); });
    r.step([&] { InitNetSockets(p); });
    r.step([&] { deriveUnits(p.units); });
    r.step([&] { followUnits(p); });
    r.step([&] { setRainCaptions(p.settings.changeover, p.dayRecords.rainCaptions); });
    p.run.initflag = false;
    if (!p.run.fullystarted)
        r.step([&] { SetGraphScales(p.graphs); });

    // The load opens the port itself: a retry of a lost device ends here.
    p.stationLink.PortRetry.stop();
    if (!s.comms.fromnet) {
        SerialPortOpen port = serialPortOpen(p);
        openSerialPort(port, s.comms);
        return PassEnd::PortResting;
    } else {
        p.stationLink.TimComFail.stop();
        s.display.NoFTPop = s.display.NoMailPop = false;
        s.log.mlogftp = s.log.mlogmail = false;
        MainMenus& m = p.menus;
        m.mnuNoFTPPop.Enabled = m.mnuNoMailPop.Enabled = m.mnulogFTP.Enabled = m.mnulogMail.Enabled = false;
        m.mnuFTPdebug.Enabled = false;
    }
    return PassEnd::Done;
}

// What the load does next: end; show the Comms/Files dialog (the first run,
// a port that cannot be opened) and start again once it is closed; let the
// serial line rest, then open the port again; or tell that the port cannot
// be opened and go on from the user's answer.
enum class Next { End, FirstRunDialog, PortRetryDialog, PortRest, PortFailed };

// One pass of the load; a port that cannot be opened leaves its error in
// failure.
Next loadOnce(Program& p, platform::CommError& failure)
{
    // The load reads the settings file once, not once for each of its keys.
    const clsIniFile::ReadOnce readOnce(p.IniFile);
    // A fatal error names what failed (a file that cannot be written names
    // the file and the system's reason).
    Routine r(p.policy(), QStringLiteral(" encountered in initprog."), Routine::AfterWait::RepeatStep, true);
    try {
        try {
            switch (loadPass(p, r)) {
            case PassEnd::FirstRun: return Next::FirstRunDialog;
            case PassEnd::PortResting: return Next::PortRest;
            case PassEnd::Done: return Next::End;
            }
        } catch (const platform::CommError& e) {
            failure = e;
            return Next::PortFailed;
        }
    } catch (const RoutineAborted&) {
    }
    return Next::End;
}

// The port's second open, once its line has rested.
Next afterRest(Program& p, platform::CommError& failure)
{
    try {
        SerialPortOpen port = serialPortOpen(p);
        reopenSerialPort(port);
    } catch (const platform::CommError& e) {
        failure = e;
        return Next::PortFailed;
    }
    return Next::End;
}

// The Comms/Files dialog closed: the main window back, and on the first run
// the mail component and the mark that the program has run.
void dialogClosed(Program& p, Next why)
{
    p.windows().setMainEnabled(true);
    p.windows().focusMain();
    if (why == Next::FirstRunDialog) {
        p.netServices.poSendMail = std::make_unique<platform::MailSender>();
        p.IniFile.SaveSetting(Main, QStringLiteral("HasRun"), True);
    }
}

// The program ends from the load (a port the user gave up on) with the
// exit status given.
void exitFromLoad(Program& p, int status, const std::function<void()>& then)
{
    p.exitState.status = status;
    if (p.policy().ExitCommand)
        p.policy().ExitCommand();
    if (then)
        then();
}

// The load goes on from where its last step left it, until it has ended;
// then runs at its end, whichever way it ended.
void continueLoad(Program& p, Next next, const platform::CommError& failure, std::function<void()> then)
{
    switch (next) {
    case Next::End:
        if (then)
            then();
        return;
    case Next::FirstRunDialog:
        if (!platform::boxes().personAnswers()) {
            // No one would see the dialog.
            platform::boxes().tell(QStringLiteral("The first start asks for the station's serial port in a window: "
                                                  "start Ostrel once with a display, then run it headless."),
                                   platform::MsgIcon::Exclamation, QStringLiteral("Ostrel"),
                                   [&p, then] { exitFromLoad(p, PortFailedStatus, then); });
            return;
        }
        [[fallthrough]];
    case Next::PortRetryDialog:
        openDialog(p.dialogHost, Form::Form2, [&p, next, then] {
            dialogClosed(p, next);
            initprog(p, then);
        });
        return;
    case Next::PortFailed:
        p.run.initflag = false;
        handleSerialPortError([&p, then](int status) { exitFromLoad(p, status, then); }, failure,
                              [&p, then] { continueLoad(p, Next::PortRetryDialog, {}, then); });
        return;
    case Next::PortRest: {
        // A load that starts during the rest opens the port itself: this
        // one's second open is left to it; a closing program opens nothing.
        const quint32 rest = ++p.stationLink.portRests;
        platform::clock().after(PortRestMs, &p, [&p, rest, then] {
            platform::CommError failure;
            const bool latest = rest == p.stationLink.portRests && !p.run.ProgramClosing;
            const Next next = latest ? afterRest(p, failure) : Next::End;
            continueLoad(p, next, failure, then);
        });
        return;
    }
    }
}

}  // namespace

void initprog(Program& p, std::function<void()> then)
{
    platform::CommError failure;
    const Next next = loadOnce(p, failure);
    continueLoad(p, next, failure, std::move(then));
}
