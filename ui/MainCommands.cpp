#include "ui/MainCommands.h"

#include "core/DialogWait.h"
#include "ui/UiContext.h"
#include "core/UtilityModules.h"
#include "platform/Clock.h"
#include "platform/EventPump.h"
#include "platform/Launcher.h"
#include "platform/MessageBoxes.h"
#include "platform/Services.h"
#include "platform/ShippedData.h"
#include "ui/TrayAndFocus.h"
#include "ui/DesktopWindows.h"
#include "ui/MainWindow.h"
#include "ui/LogViewers.h"
#include "ui/Switches.h"

#include <QCoreApplication>
#include <cstring>

namespace {

DialogHost dialogHost(UiContext& p)
{
    return {p.windows, p.uloadftpbusy, p.TimComFail};
}

void showDialog(UiContext& p, Form dialog, bool pauseWatchdog)
{
    DialogHost h = dialogHost(p);
    ShowDialogAndWait(h, dialog, pauseWatchdog);
}

void mnuExit1_Click(UiContext& p)
{
    p.calls.mnuExit1_Click();
}

// Settings dialogs, shown as if modal. The watchdog rests while the dialogs
// that can change the link or the uploads are open; after the Comms/Files and
// Units dialogs the whole configuration is applied again (and the serial port
// reopened), whether or not anything changed.
void SetupComms_Click(UiContext& p)
{
    showDialog(p, Form::Form2, true);
    p.calls.initprog();
}

void SetupUnits_Click(UiContext& p)
{
    showDialog(p, Form::frmSetupUnits, true);
    p.calls.initprog();
}

void mnuAlarms_Click(UiContext& p) { showDialog(p, Form::frmAlarms, true); }
void mnuInternet_Click(UiContext& p) { showDialog(p, Form::OstrelFTPSetup, true); }
void mnuLatLong_Click(UiContext& p) { showDialog(p, Form::Ostrellatlong, false); }
void mnuEditComment_Click(UiContext& p) { showDialog(p, Form::OstrelComment, false); }
void mnuEditComment2_Click(UiContext& p) { showDialog(p, Form::OstrelComment2, false); }
void mnuEditDSR_Click(UiContext& p) { showDialog(p, Form::OstrelEditDSR, false); }

void mnuFTPdebug_Click(UiContext& p)
{
    resetFtpTrace(p.ftpDebug);
    showDialog(p, Form::frmFTPdebug, false);
}

// The Additional button and menu: refreshes the month's figures, then shows
// the additional-data window until the user closes it.
void mnuAdditional_Click(UiContext& p)
{
    p.windows.setMainEnabled(false);
    ModPlaySound::Click();
    while (p.publishing.WritingLocally)
        dialogWaitPass(p.uloadftpbusy, false);
    if (p.records.hooks.AutoGenreport)
        p.records.hooks.AutoGenreport();
    DialogHost h = dialogHost(p);
    waitUntilHidden(h, Form::OstrelAdditional, true);
    p.windows.setMainEnabled(true);
    p.windows.focusMain();
}

void mnuAlMonth_Click(UiContext& p)
{
    if (p.calls.mnuAlMonth_Click)
        p.calls.mnuAlMonth_Click();
}

void mnuAutoReport_Click(UiContext& p)
{
    if (p.calls.mnuAutoReport_Click)
        p.calls.mnuAutoReport_Click();
}

void mnuAbout_Click(UiContext& p)
{
    ModPlaySound::Click();
    p.windows.show(Form::frmAbout);
}

void mnuBIG_Click(UiContext& p)
{
    ModPlaySound::Click();
    p.windows.setMainState(WindowState::Minimized);
    p.windows.show(Form::OstrelBIG);
}

// Opens the help document that comes with the program with the desktop's
// handler for web pages.
void openHelpFile(UiContext&)
{
    const QString document = platform::helpDocument();
    if (document.isEmpty()) {
        platform::boxes().show(QStringLiteral("The help document %1 was not installed with Ostrel")
                                   .arg(platform::helpDocumentName()),
                               platform::MsgButtons::OK, platform::MsgIcon::Exclamation, QStringLiteral("Ostrel"));
        return;
    }
    if (!platform::launcher().openDocument(document))
        platform::boxes().show(QStringLiteral("Ostrel can't find a program to show its help document") + QStringLiteral("\r\n")
                                   + document,
                               platform::MsgButtons::OK, platform::MsgIcon::Exclamation, QStringLiteral("Ostrel"));
}

void mnuFHelp_Click(UiContext& p)
{
    ModPlaySound::Click();
    openHelpFile(p);
}

constexpr Form NoWindow = Form::Count;

struct Command {
    const char* name;
    void (*run)(UiContext&);  // nullptr: not built yet (the item stays disabled)
    Form window;            // the window the command shows, NoWindow when none
};

const Command kCommands[] = {
    {"mnuExit1", mnuExit1_Click, NoWindow},
    {"SetupComms", SetupComms_Click, Form::Form2},
    {"SetupUnits", SetupUnits_Click, Form::frmSetupUnits},
    {"mnuAlarms", mnuAlarms_Click, Form::frmAlarms},
    {"mnuInternet", mnuInternet_Click, Form::OstrelFTPSetup},
    {"mnuLatLong", mnuLatLong_Click, Form::Ostrellatlong},
    {"mnuEditComment", mnuEditComment_Click, Form::OstrelComment},
    {"mnuEditComment2", mnuEditComment2_Click, Form::OstrelComment2},
    {"mnuEditDSR", mnuEditDSR_Click, Form::OstrelEditDSR},
    {"mnuDisplayLog", [](UiContext& p) { mnuDisplayLog_Click(p.logViewers); }, NoWindow},
    {"mnuDisplayAlmanac", [](UiContext& p) { mnuDisplayAlmanac_Click(p.logViewers); }, NoWindow},
    {"mnuProgLog", [](UiContext& p) { mnuProgLog_Click(p.logViewers); }, NoWindow},
    {"mnuClearProgLog", [](UiContext& p) { mnuClearProgLog_Click(p.logViewers); }, NoWindow},
    {"mnulogFTP", [](UiContext& p) { mnulogFTP_Click(p.switches); }, NoWindow},
    {"mnulogMail", [](UiContext& p) { mnulogMail_Click(p.switches); }, NoWindow},
    {"mnuLogWU", [](UiContext& p) { mnuLogWU_Click(p.switches); }, NoWindow},
    {"mnuLogHW", [](UiContext& p) { mnuLogHW_Click(p.switches); }, NoWindow},
    {"mnuLogAPRS", [](UiContext& p) { mnuLogAPRS_Click(p.switches); }, NoWindow},
    {"mnuHide", [](UiContext& p) { mnuHide_Click(p.switches); }, NoWindow},
    {"mnusystray", [](UiContext& p) { mnusystray_Click(p.switches); }, NoWindow},
    {"mnuCpop", [](UiContext& p) { mnuCpop_Click(p.switches); }, NoWindow},
    {"mnuDisableGraphs", [](UiContext& p) { mnuDisableGraphs_Click(p.switches); }, NoWindow},
    {"mnuInGraphs", [](UiContext& p) { mnuInGraphs_Click(p.switches); }, NoWindow},
    {"mnuNoErrorPop", [](UiContext& p) { mnuNoErrorPop_Click(p.switches); }, NoWindow},
    {"mnuNoCCPop", [](UiContext& p) { mnuNoCCPop_Click(p.switches); }, NoWindow},
    {"mnuNoFTPPop", [](UiContext& p) { mnuNoFTPPop_Click(p.switches); }, NoWindow},
    {"mnuNoMailPop", [](UiContext& p) { mnuNoMailPop_Click(p.switches); }, NoWindow},
    {"mnuResetGraphs", [](UiContext& p) { mnuResetGraphs_Click(p.switches); }, NoWindow},
    {"mnuBIG", mnuBIG_Click, Form::OstrelBIG},
    {"mnuFTPdebug", mnuFTPdebug_Click, Form::frmFTPdebug},
    {"mnuAdditional", mnuAdditional_Click, Form::OstrelAdditional},
    {"mnuAlMonth", mnuAlMonth_Click, NoWindow},
    {"mnuAutoReport", mnuAutoReport_Click, NoWindow},
    {"mnuRestore", [](UiContext& p) { mnuRestore_Click(p.tray); }, NoWindow},
    {"mnuFHelp", mnuFHelp_Click, NoWindow},
    {"mnuAbout", mnuAbout_Click, Form::frmAbout},
    // F1 on a menu item with a help context: the help file, without a click.
    {"HelpContext", openHelpFile, NoWindow},
    {"Form_MouseMove", Form_MouseMove, NoWindow},
};

const Command* findCommand(const char* name)
{
    for (const Command& c : kCommands)
        if (std::strcmp(c.name, name) == 0)
            return &c;
    return nullptr;
}

bool runTableCommand(UiContext& p, const char* name)
{
    const Command* c = findCommand(name);
    if (!c || !c->run)
        return false;
    c->run(p);
    return true;
}

}  // namespace

bool mainCommandAvailable(UiContext& p, const QString& name)
{
    const QByteArray n = name.toLatin1();
    const Command* c = findCommand(n.constData());
    if (!c)
        return true;
    if (!c->run)
        return false;
    if (c->window == NoWindow)
        return true;
    auto* desktop = dynamic_cast<DesktopWindows*>(&p.windows);
    return !desktop || DesktopWindows::hasWindow(c->window);
}

bool Label2_Click(UiContext& p)
{
    return p.windows.mainState() == WindowState::Normal && p.graph.activity.GraphsDisplayed;
}

void Form_MouseMove(UiContext& p)
{
    if (p.windows.isVisible(Form::Ostrelconv))
        p.windows.hide(Form::Ostrelconv);
}

bool runMainCommand(UiContext& p, const char* name)
{
    if (!mainCommandAvailable(p, QString::fromLatin1(name)))
        return false;
    return runTableCommand(p, name);
}

void connectMainCommands(UiContext& p, Form1& window)
{
    window.setCommandAvailability([&p](const QString& name) { return mainCommandAvailable(p, name); });
    QObject::connect(&window, &Form1::commandTriggered, &window, [&p](const QString& name) {
        runMainCommand(p, name.toLatin1().constData());
        platform::afterEvent();
    });
    QObject::connect(&window, &Form1::labelClicked, &window, [&p, &window](const QString&) {
        if (Label2_Click(p))
            window.focusPicture1();
    });
    window.refresh();
}
