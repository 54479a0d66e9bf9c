#include "app/ConfigLoad.h"

#include "app/InternetWiring.h"
#include "app/Program.h"
#include "core/ConfigLoad.h"
#include "core/DialogWait.h"
#include "core/NumberText.h"
#include "core/ProgramLog.h"
#include "core/SerialOpen.h"
#include "graphs/GraphSwitches.h"
#include "graphs/Graphs.h"
#include "app/LanWiring.h"
#include "lan/SyncConfigFile.h"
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
#include "station/RainLastHour.h"
#include "ui/MarqueeSettings.h"

#include <QDir>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace {

const QString Main = QStringLiteral("Main");
const QString True = QStringLiteral("True");
const QString False = QStringLiteral("False");

QString get(Program& p, const QString& key, const QString& dflt)
{
    return p.IniFile.GetSetting(Main, key, dflt);
}

// Values a person may have edited by hand that the program cannot use: the
// key's default (or the nearest value of its range) is used instead, with one
// line in the program log naming the key.
void logBadValue(Program& p, const QString& key, const QString& value, const QString& used)
{
    logBadSetting(p.clock.dtvar, key, value, used);
}

// The text begins with a number (the leading-number rule reads one).
bool hasLeadingNumber(const QString& text)
{
    static const QRegularExpression leadingNumber(QStringLiteral("^\\s*[+-]?\\s*(\\d|\\.\\d)"));
    return leadingNumber.match(text).hasMatch();
}

// A flag as stored. A text other than "True" and "False" is logged with what
// the key's rule makes of it (on only when exactly "True", or on unless
// exactly "False").
QString getFlag(Program& p, const QString& key, const QString& dflt, bool onUnlessFalse = false)
{
    const QString v = get(p, key, dflt);
    if (v != True && v != False)
        logBadValue(p, key, v, (onUnlessFalse ? notFalse(v) : exactTrue(v)) ? True : False);
    return v;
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

// A latitude or longitude: "999" (no location) or a number within the limit.
QString getCoordinate(Program& p, const QString& key, double limit)
{
    const QString none = QStringLiteral("999");
    const QString v = get(p, key, none);
    const auto n = num::parse(v);
    if (v == none || (n && std::isfinite(*n) && std::fabs(*n) <= limit))
        return v;
    logBadValue(p, key, v, none);
    return none;
}

void reportUnreadableSettings(Program& p)
{
    appendProgramLog(p.clock.dtvar, QStringLiteral(" Settings file %1 cannot be read, default settings used and the file left unchanged")
                            .arg(QDir::toNativeSeparators(p.IniFile.File)));
    platform::boxes().show(QStringLiteral("The settings file %1 cannot be read,\r\n"
                                          "Ostrel runs with its default settings and leaves the file unchanged")
                               .arg(QDir::toNativeSeparators(p.IniFile.File)),
                           platform::MsgButtons::OK, platform::MsgIcon::Exclamation, QStringLiteral("Ostrel"));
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

// The FTP server port: a whole number of the port range.
void applyFtpPort(Program& p, const QString& stored)
{
    p.fields.FTPPort = stored;
    const auto v = num::parse(stored.trimmed());
    const double r = v ? num::roundHalfEven(*v) : -1;
    if (!v || r < 1 || r > 65535) {
        logBadValue(p, QStringLiteral("FTPPort"), stored, QStringLiteral("21"));
        p.XTFtp1.ServerPort = 21;
        return;
    }
    p.XTFtp1.ServerPort = int(r);
}

// What is kept in station units is shown in the units just derived, at
// once: the gust peaks still to be graphed and published, and, once they
// have been shown, the gust and the rain of the last hour. The boxes of the
// day's extremes follow with the next block's reload of the day files.
void followUnits(Program& p)
{
    restateGustPeaks(p.cc, p.units);
    if (p.run.GraphsDisplayed)
        showGustOfLastHour(p.graphs);
    if (p.rain.rgsamples > 0)  // the ring has taken its baseline
        showRainLastHour(p.station);
}

void selectUnitOptions(Program& p)
{
    const UnitState& s = p.units;
    if (exactTrue(s.fBarhpa)) frmSetupUnits_selectBar(p.setup, BarUnit::hpa);
    if (exactTrue(s.fBarinhg)) frmSetupUnits_selectBar(p.setup, BarUnit::inhg);
    if (exactTrue(s.fBarmb)) frmSetupUnits_selectBar(p.setup, BarUnit::mb);
    if (exactTrue(s.fRainin)) frmSetupUnits_selectRain(p.setup, RainUnit::in);
    if (exactTrue(s.fRainmm)) frmSetupUnits_selectRain(p.setup, RainUnit::mm);
    if (exactTrue(s.fTempC)) frmSetupUnits_selectTemp(p.setup, TempUnit::C);
    if (exactTrue(s.fTempF)) frmSetupUnits_selectTemp(p.setup, TempUnit::F);
    if (exactTrue(s.fWindknots)) frmSetupUnits_selectWind(p.setup, WindUnit::knots);
    if (exactTrue(s.fWindkph)) frmSetupUnits_selectWind(p.setup, WindUnit::kph);
    if (exactTrue(s.fWindmph)) frmSetupUnits_selectWind(p.setup, WindUnit::mph);
    if (exactTrue(s.fWindms)) frmSetupUnits_selectWind(p.setup, WindUnit::ms);

    if (exactTrue(s.tmidnight)) {
        frmSetupUnits_selectMidnight(p.setup);
        p.fields.alRollInterval = 5;
        frmSetupUnits_selectRollover(p.setup, true);
        p.unitsDialog.OptFirstEnabled = p.unitsDialog.OptLastEnabled = false;
        frmSetupUnits_setOneHour(p.setup, false);
        p.unitsDialog.optonehourEnabled = false;
    }
    if (exactTrue(s.tnineam)) {
        frmSetupUnits_selectNineam(p.setup);
        p.unitsDialog.OptFirstEnabled = p.unitsDialog.OptLastEnabled = true;
    }
}

// Steps 2 to 24 of one pass of the load. Returns false when the load must
// start again from its top (first run).
bool loadPass(Program& p, Routine& r)
{
    ProgramSettings& s = p.settings;
    p.run.initflag = true;
    r.step([&] { getalarms(p.setup); });
    r.step([&] { loadInternetSettings(p); });

    QString hasRun;
    r.step([&] { hasRun = getFlag(p, QStringLiteral("HasRun"), False, true); });
    // A settings file that is there but cannot be read reads as a first run;
    // the dialog's choices could neither be stored nor read back, so the
    // program says so and goes on with the defaults, leaving the file alone.
    if (hasRun == False && platform::profileUnreadable(p.IniFile.File)) {
        reportUnreadableSettings(p);
    } else if (hasRun == False) {
        p.windows().hide(Form::Form1);
        waitUntilHidden(p.dialogHost, Form::Form2);
        p.windows().setMainEnabled(true);
        p.windows().focusMain();
        p.poSendMail = std::make_unique<platform::MailSender>();
        p.IniFile.SaveSetting(Main, QStringLiteral("HasRun"), True);
        return false;
    }

    QString fcom[4], bcastnet, fromnet, fwrtlog, logMin, numEntries;
    r.step([&] {
        for (int i = 0; i < 4; ++i)
            fcom[i] = getFlag(p, QStringLiteral("fcom%1").arg(i + 1), i == 0 ? True : False);
        bcastnet = getFlag(p, QStringLiteral("bcastnet"), False);
        fromnet = getFlag(p, QStringLiteral("fromnet"), False);
        fwrtlog = getFlag(p, QStringLiteral("fwrtlog"), False);
        UnitState& u = p.units;
        u.fBarhpa = getFlag(p, QStringLiteral("fBarhpa"), False);
        u.fBarinhg = getFlag(p, QStringLiteral("fBarinhg"), False);
        u.fBarmb = getFlag(p, QStringLiteral("fBarmb"), True);
        u.fRainin = getFlag(p, QStringLiteral("fRainin"), False);
        u.fRainmm = getFlag(p, QStringLiteral("fRainmm"), True);
        u.fTempC = getFlag(p, QStringLiteral("fTempC"), True);
        u.fTempF = getFlag(p, QStringLiteral("fTempF"), False);
        u.fWindknots = getFlag(p, QStringLiteral("fWindknots"), False);
        u.fWindkph = getFlag(p, QStringLiteral("fWindkph"), True);
        u.fWindmph = getFlag(p, QStringLiteral("fWindmph"), False);
        u.fWindms = getFlag(p, QStringLiteral("fWindms"), False);
        u.tmidnight = getFlag(p, QStringLiteral("tmidnight"), False);
        u.tnineam = getFlag(p, QStringLiteral("tnineam"), True);
        logMin = get(p, QStringLiteral("LogMin"), QStringLiteral("15"));
        numEntries = get(p, QStringLiteral("numofentries"), QStringLiteral("0"));
    });

    r.step([&] {
        s.display.ErrorPop = notFalse(getFlag(p, QStringLiteral("ErrorPop"), False, true));
        s.display.CCPop = notFalse(getFlag(p, QStringLiteral("CCPop"), False, true));
        frmSetupUnits_setOneHour(p.setup, notFalse(getFlag(p, QStringLiteral("AddOneHour"), False, true)));
        s.log.LogAPRS = notFalse(getFlag(p, QStringLiteral("LogAPRS"), False, true));
        s.display.Hide = notFalse(getFlag(p, QStringLiteral("Hide"), False, true));
        s.display.MinSysTray = notFalse(getFlag(p, QStringLiteral("MinSysTray"), False, true));
        if (p.TrayIcon)
            p.TrayIcon->setMinimizeMode(s.display.MinSysTray ? 3 : 0);
        s.display.Cpop = notFalse(getFlag(p, QStringLiteral("Cpop"), True, true));
    });

    r.step([&] {
        s.location.Latitude = getCoordinate(p, QStringLiteral("Latitude"), 90);
        s.location.Longitude = getCoordinate(p, QStringLiteral("Longitude"), 180);
    });

    r.step([&] {
        struct AprsKey {
            const char* key;
            const char* dflt;
            QString* field;
            QString* mainField;
        };
        const AprsKey keys[] = {
            {"APRSserver", "cwop.aprs.net", &s.aprs.APRSserver, &p.aprsInUse.aprsserver},
            {"APRSport", "23", &s.aprs.APRSport, &p.aprsInUse.APRSport},
            {"APRS_server_responds", "yes", &s.aprs.APRS_server_responds, &p.aprsInUse.APRSresp},
            {"APRS2server", "rotate.aprs.net", &s.aprs.APRS2server, nullptr},
            {"APRS2port", "23", &s.aprs.APRS2port, nullptr},
            {"APRS_2server_responds", "yes", &s.aprs.APRS_2server_responds, nullptr},
        };
        for (const AprsKey& k : keys) {
            const QString key = QString::fromLatin1(k.key);
            const QString v = get(p, key, QString::fromLatin1(k.dflt)).trimmed();
            p.IniFile.SaveSetting(Main, key, v);
            *k.field = v;
            if (k.mainField)
                *k.mainField = v;
        }
        p.aprsInUse.doAPRS = true;
    });

    // The cyclic-display window (loaded first, its load reads all eleven
    // [Marquee] keys), then the seven keys applied at every run.
    r.step([&] { applyMarqueeSettings(p.ui); });

    r.step([&] {
        if (!platform::replaceFile(platform::programFile(QStringLiteral("sync.cfg")), lan::syncConfigText(p.IniFile)))
            throw RoutineError(75, QStringLiteral("Path/File access error"));
    });

    r.step([&] {
        const int count = addressCount(p, numEntries);
        if (count > 0)
            s.comms.iplist = p.IniFile.GetList(Main, QStringLiteral("iplist("), count);
    });

    QString inGraphs, drwGrafs, newchill;
    r.step([&] {
        s.log.mlogftp = exactTrue(getFlag(p, QStringLiteral("mlogftp"), False));
        s.log.mlogmail = exactTrue(getFlag(p, QStringLiteral("mlogmail"), False));
        inGraphs = getFlag(p, QStringLiteral("InGraphs"), True);
        s.display.NoFTPop = exactTrue(getFlag(p, QStringLiteral("NoFTPop"), False));
        s.display.NoMailPop = exactTrue(getFlag(p, QStringLiteral("NoMailPop"), False));
        // The comment editors' boxes take the stored comments, "<!--empty-->" included.
        s.comments.WebComment = get(p, QStringLiteral("WebComment"), QStringLiteral("<!--empty-->"));
        s.comments.WebComment2 = get(p, QStringLiteral("WebComment2"), QStringLiteral("<!--empty-->"));
        applyFtpPort(p, get(p, QStringLiteral("FTPPort"), QStringLiteral("21")));
        drwGrafs = getFlag(p, QStringLiteral("DrwGrafs"), False);
        s.log.WUactive = exactTrue(getFlag(p, QStringLiteral("WUactive"), False));
        s.log.HWactive = exactTrue(getFlag(p, QStringLiteral("HWactive"), False));
        newchill = getFlag(p, QStringLiteral("newchill"), True);
    });

    r.step([&] {
        const QString alRoll = get(p, QStringLiteral("alRoll"), QStringLiteral("5"));
        const double days = num::val(alRoll);
        p.fields.alRollInterval = days == 5 ? 5 : 1445;
        if (days != 5 && days != 1445)
            logBadValue(p, QStringLiteral("alRoll"), alRoll, QStringLiteral("1445"));
        frmSetupUnits_selectRollover(p.setup, p.fields.alRollInterval == 5);
    });

    r.step([&] {
        for (int i = 0; i < 4; ++i)
            if (exactTrue(fcom[i]))
                s.comms.selectPort(i + 1);
        Form2_setCheck1(p.setup, exactTrue(bcastnet));
        Form2_setCheck2(p.setup, exactTrue(fromnet));
        if (!s.comms.fromnet) {
            // A component in the middle of a send is kept: the mail job holds it.
            if (!p.poSendMail || !p.poSendMail->Busy())
                p.poSendMail = std::make_unique<platform::MailSender>();
            p.run.MailInitialised = true;
        }
        s.comms.fwrtlog = exactTrue(fwrtlog);
    });

    r.step([&] {
        selectUnitOptions(p);
        s.units.newchill = exactTrue(newchill);
    });

    r.step([&] {
        applyLogMin(p, logMin);
        graphs::applyIndoorValues(p.graph, s.display.InGraphs, exactTrue(inGraphs));
    });

    r.step([&] { applyGraphDisplayState(p.graphs, exactTrue(drwGrafs)); });
    r.step([&] { InitNetSockets(p); });
    r.step([&] { deriveUnits(p.units); });
    r.step([&] { followUnits(p); });
    r.step([&] { setRainCaptions(p.settings.changeover, p.rainCaptions); });
    p.run.initflag = false;
    if (!p.run.fullystarted)
        r.step([&] { SetGraphScales(p.graphs); });

    if (!s.comms.fromnet) {
        SerialPortOpen port{*p.MSComm1, p.CommPort, p.run, p.TimComFail};
        openSerialPort(port, s.comms);
    } else {
        p.TimComFail.stop();
        s.display.NoFTPop = s.display.NoMailPop = false;
        s.log.mlogftp = s.log.mlogmail = false;
        MainMenus& m = p.menus;
        m.mnuNoFTPPop.Enabled = m.mnuNoMailPop.Enabled = m.mnulogFTP.Enabled = m.mnulogMail.Enabled = false;
        m.mnuFTPdebug.Enabled = false;
    }
    return true;
}

}  // namespace

void initprog(Program& p)
{
    // The load reads the settings file once, not once for each of its keys.
    const clsIniFile::ReadOnce readOnce(p.IniFile);
    Routine r(p.policy(), QStringLiteral(" encountered in initprog."));
    try {
        for (;;) {
            try {
                if (loadPass(p, r))
                    return;
            } catch (const platform::CommError& e) {
                p.run.initflag = false;
                if (!handleSerialPortError(p.dialogHost, p.policy().ExitCommand, e))
                    return;  // Cancel: the program ends
            }
        }
    } catch (const RoutineAborted&) {
    }
}
