/*
 * Connects the LAN sharing modules to the Program through lambdas that capture p by reference, so
 * each module reads and changes the program's live state whenever it calls them. wireLan builds
 * the client intake and sends DATAsock's datagrams to it. The intake's synchronise callback builds
 * a new ClientSync for each server; its applyConfiguration runs applyServerConfiguration, where
 * UnitsDialogHandlers pass the server's choices through the Units dialog's own option handlers.
 * lanServerContext builds the server-side context the same way. The progress log's changed
 * callback shows, repaints or unloads frmSync.
 */
#include "app/LanWiring.h"

#include "app/ConfigLoad.h"
#include "app/Program.h"
#include "core/ProgramLog.h"
#include "graphs/Graphs.h"
#include "lan/ClientConfig.h"
#include "lan/LiveIntake.h"
#include "lan/NetSocketSetup.h"
#include "lan/SyncClient.h"
#include "platform/ProgramFolder.h"
#include "records/DayRecords.h"
#include "setup/UnitsRules.h"
#include "setup/UnitsSave.h"
#include "station/Dispatch.h"

namespace {

// Stamps each line with the station clock's dtvar rather than the computer's time.
void logLine(Program& p, const QString& message)
{
    appendProgramLog(p.stationLink.clock.dtvar, message);
}

// The status-message window, one message after the other.
void showStatus(Program& p, const QString& text)
{
    // text is copied into the lambda because the lambda may run after this call has returned.
    whenStatusHidden(p.windows(), [&p, text] { showStatusMessage(p.statusMessage, text); });
}

// The Units dialog's option handlers, so the received configuration runs the
// dialog's own rules.
class UnitsDialogHandlers final : public lan::UnitsDialogControls {
public:
    explicit UnitsDialogHandlers(Program& p) : p_(p) {}
    void selectBar(PressureUnit u) override { frmSetupUnits_selectBar(p_.setup, u); }
    void selectRain(RainUnit u) override { frmSetupUnits_selectRain(p_.setup, u); }
    void selectTemp(TempUnit u) override { frmSetupUnits_selectTemp(p_.setup, u); }
    void selectWind(WindUnit u) override { frmSetupUnits_selectWind(p_.setup, u); }
    void selectMidnight() override { frmSetupUnits_selectMidnight(p_.setup); }
    void selectNineam() override { frmSetupUnits_selectNineam(p_.setup); }
    void setOneHour(bool on) override { frmSetupUnits_setOneHour(p_.setup, on); }
    void selectRollover(bool firstDay) override { frmSetupUnits_selectRollover(p_.setup, firstDay); }
    void lockServerChoices() override
    {
        p_.setupDialogs.unitsDialog.Frame6Enabled = false;
        p_.setupDialogs.unitsDialog.optonehourEnabled = false;
        p_.menus.mnuLatLong.Enabled = false;
    }

private:
    // Held by reference, so the handlers must not outlive the Program; applyServerConfiguration
    // keeps them only for one apply.
    Program& p_;
};

void synchronise(Program& p, const QString& server)
{
    lan::ClientSyncContext c{
        .folder = platform::programFolder(), .syncsock = p.lanShare.syncChannel, .lan = p.lanShare.sync,
        .dworkingb = p.stationLink.link.dworkingb, .progress = p.lanShare.syncProgress};
    // The settings are read when the sync calls this, not when the context is built, so a change
    // made by an earlier callback is seen.
    c.almanacRule = [&p] {
        const ChangeoverSettings& ch = p.settings.changeover;
        // The last two fields are OptFirst and its negation, so exactly one of them is true.
        return lan::AlmanacRuleInputs{ch.AddOneHour, p.units.tnineam, ch.OptFirst, !ch.OptFirst};
    };
    c.closeDataSocket = [&p] {
        if (p.lanShare.DATAsock.State() != platform::Winsock::sckClosed)
            p.lanShare.DATAsock.Close();
    };
    // The sync closes the data socket and binds it again to the server's host through these two
    // callbacks; the bind uses the default Ports and the local LAN address.
    c.bindDataSocket = [&p](const QString& host) {
        lan::bindDataSocket(p.lanShare.DATAsock, host, lan::Ports{}, lan::localAddress());
    };
    c.applyConfiguration = [&p](const lan::SyncConfigValues& v) { applyServerConfiguration(p, v); };
    c.loadRainRing = [&p](const lan::RainLastHourValues& v) { lan::loadRainRing(v, p.dayRecords.rain, p.stationLink.rainRing); };
    c.saveUnits = [&p] { frmSetupUnits_Command1_Click(p.setup); };
    c.initprog = [&p] { initprog(p); };
    c.focusMainWindow = [&p] { p.windows().focusMain(); };
    c.showStatus = [&p](const QString& text) { showStatus(p, text); };
    // Failures go back to the live intake, which asked for this synchronisation through its
    // synchronise callback.
    c.failed = [&p](int number, const QString& description) {
        p.lanShare.lanIntake->syncFailed(number, description);
    };
    // The exchange before (a reload may lead to another) gives the channel's
    // events back before the new one takes them.
    p.lanShare.clientSync.reset();
    // The ClientSync owns the moved context, so its lambdas last as long as it does; start runs
    // only once the program holds the object.
    p.lanShare.clientSync = std::make_unique<lan::ClientSync>(std::move(c));
    p.lanShare.clientSync->start(server);
}

}  // namespace

void applyServerConfiguration(Program& p, const lan::SyncConfigValues& v)
{
    // controls is a local that ends with this call, so the apply must be finished with the
    // handlers by then.
    UnitsDialogHandlers controls(p);
    lan::ClientConfigTarget t{p.IniFile, p.units, p.fields.alRollInterval, p.settings.location,
                              p.settings.log, p.settings.display, p.settings.internet.ftp, controls};
    lan::applySyncConfig(v, t);
}

lan::SyncServerContext lanServerContext(Program& p)
{
    lan::SyncServerContext c{.folder = platform::programFolder(), .ini = p.IniFile, .rain = p.dayRecords.rain,
                             .ring = p.stationLink.rainRing, .HandlingIPData = p.lanShare.sync.HandlingIPData};
    // Each callback reads the program's state when the server calls it, so later changes to the
    // settings reach the server without building the context again.
    c.closing = [&p] { return p.run.ProgramClosing; };
    // The server counts as busy only while an FTP upload job is running.
    c.busy = [&p] { return p.jobRules.runs(LongJob::FtpUpload); };
    c.graphsLoaded = [&p] { return p.graphing.graph.havegrafdata; };
    c.broadcasting = [&p] { return p.settings.comms.bcastnet; };
    c.addressList = [&p] { return p.settings.comms.iplist; };
    c.graphSave = [&p] { SaveGraphData(p.graphs); };
    c.todaySave = [&p] { SaveExtremes(p.records); };
    c.log = [&p](const QString& m) { logLine(p, m); };
    c.showStatus = [&p](const QString& text) { showStatus(p, text); };
    return c;
}

void wireLan(Program& p)
{
    p.stationLink.link.LocalIP = lan::localAddress();  // the relay binds its port on the LAN address

    lan::LiveIntakeContext c{.DATAsock = p.lanShare.DATAsock, .lan = p.lanShare.sync, .link = p.stationLink.link,
                             .dworkingb = p.stationLink.link.dworkingb, .live = p.stationLink.live,
                             .progress = p.lanShare.syncProgress};
    c.closing = [&p] { return p.run.ProgramClosing; };
    // Because fromnet is read at each call, a changed Comms setting takes effect without
    // rebuilding the intake.
    c.isClient = [&p] { return p.settings.comms.fromnet; };
    c.graphsLoaded = [&p] { return p.graphing.graph.havegrafdata; };
    c.synchronise = [&p](const QString& server) { synchronise(p, server); };
    c.domaingroup = [&p] { domaingroup(p.station); };
    c.docfgroup = [&p] { docfgroup(p.station); };
    c.startTimer2 = [&p] { p.stationLink.Timer2.start(); };
    // Copies the lan::Notice into the window system's BalloonNotice field by field; closeMs
    // becomes autoCloseMs.
    c.showNotice = [&p](const lan::Notice& n) {
        BalloonNotice b;
        b.anchor = n.anchor, b.title = n.title, b.text = n.text, b.icon = n.icon, b.autoCloseMs = n.closeMs;
        p.windows().balloon(b);
    };
    c.focusMainWindow = [&p] { p.windows().focusMain(); };
    c.closeSync = [&p] {
        if (p.lanShare.syncsock.State() != platform::Winsock::sckClosed)
            p.lanShare.syncsock.Close();
    };
    // The intake is created before DataArrival is connected to it; the handler uses lanIntake
    // without checking it first.
    p.lanShare.lanIntake = std::make_unique<lan::LiveIntake>(std::move(c));
    // The byte count is ignored. With p as the context, the connection is dropped when the program
    // is destroyed.
    QObject::connect(&p.lanShare.DATAsock, &platform::Winsock::DataArrival, &p, [&p](int) {
        p.lanShare.lanIntake->DATAsock_DataArrival();
    });

    // frmSync follows its progress log at once.
    p.lanShare.syncProgress.changed = [&p] {
        WindowSystem& w = p.windows();
        // When shown is true, frmSync is shown only if it is hidden and is repainted on every
        // change; when false, it is unloaded only if loaded.
        if (p.lanShare.syncProgress.shown) {
            if (!w.isVisible(Form::frmSync))
                w.show(Form::frmSync);
            w.repaint(Form::frmSync);
        } else if (w.isLoaded(Form::frmSync)) {
            w.unload(Form::frmSync);
        }
    };
}
