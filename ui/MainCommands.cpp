/*
 * Dispatches the main window's named commands through the kCommands table, where each name is tied
 * to a handler and to the window that handler shows. connectMainCommands wires Form1's
 * availability query to mainCommandAvailable and its triggered signal to runMainCommand, which
 * checks availability again before running and then calls platform::afterEvent. Settings dialogs
 * open through openModalDialog; the comms and units dialogs call initprog when they close. Log and
 * switch commands are forwarded to their own contexts.
 */
#include "ui/MainCommands.h"

#include "core/DialogWait.h"
#include "core/TextViewer.h"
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

// pauseWatchdog and the optional then are passed unchanged to openModalDialog; then runs once the
// dialog has closed.
void showDialog(MainCommandsContext& p, Form dialog, bool pauseWatchdog, std::function<void()> then = {})
{
    openModalDialog(p.dialogs, dialog, pauseWatchdog, std::move(then));
}

void mnuExit1_Click(MainCommandsContext& p)
{
    p.calls.mnuExit1_Click();
}

// Settings dialogs, shown as if modal. The watchdog rests while the dialogs
// that can change the link or the uploads are open; after the Comms/Files and
// Units dialogs the whole configuration is applied again (and the serial port
// reopened), whether or not anything changed.
void SetupComms_Click(MainCommandsContext& p)
{
    // p is captured by reference, so the context must live until the dialog closes.
    showDialog(p, Form::Form2, true, [&p] { p.calls.initprog(); });
}

void SetupUnits_Click(MainCommandsContext& p)
{
    showDialog(p, Form::frmSetupUnits, true, [&p] { p.calls.initprog(); });
}

void mnuAlarms_Click(MainCommandsContext& p) { showDialog(p, Form::frmAlarms, true); }
void mnuInternet_Click(MainCommandsContext& p) { showDialog(p, Form::OstrelFTPSetup, true); }
void mnuLatLong_Click(MainCommandsContext& p) { showDialog(p, Form::Ostrellatlong, false); }
void mnuEditComment_Click(MainCommandsContext& p) { showDialog(p, Form::OstrelComment, false); }
void mnuEditComment2_Click(MainCommandsContext& p) { showDialog(p, Form::OstrelComment2, false); }
void mnuEditDSR_Click(MainCommandsContext& p) { showDialog(p, Form::OstrelEditDSR, false); }

void mnuFTPdebug_Click(MainCommandsContext& p)
{
    // The trace is reset before the dialog opens, not after.
    resetFtpTrace(p.ftpDebug);
    showDialog(p, Form::frmFTPdebug, false);
}

// The Additional button and menu: the month's figures refreshed, then the
// additional-data window shown until the user closes it.
void mnuAdditional_Click(MainCommandsContext& p)
{
    // The main window stays disabled until OstrelAdditional closes; the close callback enables it
    // and gives it the focus again. AutoGenreport runs only when it is set.
    p.windows.setMainEnabled(false);
    ModPlaySound::Click();
    if (p.recordHooks.AutoGenreport)
        p.recordHooks.AutoGenreport();
    openDialog(p.dialogs, Form::OstrelAdditional, [&p] {
        p.windows.setMainEnabled(true);
        p.windows.focusMain();
    });
}

void mnuAlMonth_Click(MainCommandsContext& p)
{
    // The callback is optional; when it is empty, the command does nothing.
    if (p.calls.mnuAlMonth_Click)
        p.calls.mnuAlMonth_Click();
}

void mnuAutoReport_Click(MainCommandsContext& p)
{
    if (p.calls.mnuAutoReport_Click)
        p.calls.mnuAutoReport_Click();
}

void mnuAbout_Click(MainCommandsContext& p)
{
    ModPlaySound::Click();
    p.windows.show(Form::frmAbout);
}

void mnuBIG_Click(MainCommandsContext& p)
{
    ModPlaySound::Click();
    // The main window is minimised before the large-text window is shown.
    p.windows.setMainState(WindowState::Minimized);
    p.windows.show(Form::OstrelBIG);
}

// Opens the help document that comes with the program with the desktop's
// handler for web pages.
void openHelpFile(MainCommandsContext&)
{
    const QString document = platform::helpDocument();
    // An empty path means the document was not installed; the box names it with helpDocumentName.
    if (document.isEmpty()) {
        platform::boxes().show(QStringLiteral("The help document %1 was not installed with Ostrel")
                                   .arg(platform::helpDocumentName()),
                               platform::MsgButtons::OK, platform::MsgIcon::Exclamation, QStringLiteral("Ostrel"));
        return;
    }
    // The opener missing is named with its package, the document by its path;
    // an opener that ran and did not open it means no web browser did.
    platform::Launcher& launcher = platform::launcher();
    const QString title = QStringLiteral("Ostrel");
    // openDocument returns whether it could ask an opener; the callback handles an opener that ran
    // but did not open the document.
    const bool asked = launcher.openDocument(document, [document, title](const QString& why) {
        tellDocumentNotShown(QStringLiteral("No web browser opened Ostrel's help document (%1)").arg(why), document, title);
    });
    if (!asked)
        tellDocumentNotShown(QStringLiteral("Ostrel can't find a program to show its help document (%1, from the "
                                            "package %2)")
                                 .arg(launcher.documentOpener(), launcher.documentOpenerPackage()),
                             document, title);
}

void mnuFHelp_Click(MainCommandsContext& p)
{
    ModPlaySound::Click();
    openHelpFile(p);
}

// Form::Count is used only as a marker and is never shown as a form.
constexpr Form NoWindow = Form::Count;

struct Command {
    const char* name;
    void (*run)(MainCommandsContext&);  // nullptr: not built yet (the item stays disabled)
    Form window;            // the window the command shows, NoWindow when none
};

// Names are compared exactly and case-sensitively; if a name were listed twice, findCommand would
// return the first entry.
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
    {"mnuDisplayLog", [](MainCommandsContext& p) { mnuDisplayLog_Click(p.logViewers); }, NoWindow},
    {"mnuDisplayAlmanac", [](MainCommandsContext& p) { mnuDisplayAlmanac_Click(p.logViewers); }, NoWindow},
    {"mnuProgLog", [](MainCommandsContext& p) { mnuProgLog_Click(p.logViewers); }, NoWindow},
    {"mnuClearProgLog", [](MainCommandsContext& p) { mnuClearProgLog_Click(p.logViewers); }, NoWindow},
    {"mnulogFTP", [](MainCommandsContext& p) { mnulogFTP_Click(p.switches); }, NoWindow},
    {"mnulogMail", [](MainCommandsContext& p) { mnulogMail_Click(p.switches); }, NoWindow},
    {"mnuLogWU", [](MainCommandsContext& p) { mnuLogWU_Click(p.switches); }, NoWindow},
    {"mnuLogHW", [](MainCommandsContext& p) { mnuLogHW_Click(p.switches); }, NoWindow},
    {"mnuLogAPRS", [](MainCommandsContext& p) { mnuLogAPRS_Click(p.switches); }, NoWindow},
    {"mnuHide", [](MainCommandsContext& p) { mnuHide_Click(p.switches); }, NoWindow},
    {"mnusystray", [](MainCommandsContext& p) { mnusystray_Click(p.switches); }, NoWindow},
    {"mnuCpop", [](MainCommandsContext& p) { mnuCpop_Click(p.switches); }, NoWindow},
    {"mnuDisableGraphs", [](MainCommandsContext& p) { mnuDisableGraphs_Click(p.switches); }, NoWindow},
    {"mnuInGraphs", [](MainCommandsContext& p) { mnuInGraphs_Click(p.switches); }, NoWindow},
    {"mnuNoErrorPop", [](MainCommandsContext& p) { mnuNoErrorPop_Click(p.switches); }, NoWindow},
    {"mnuNoCCPop", [](MainCommandsContext& p) { mnuNoCCPop_Click(p.switches); }, NoWindow},
    {"mnuNoFTPPop", [](MainCommandsContext& p) { mnuNoFTPPop_Click(p.switches); }, NoWindow},
    {"mnuNoMailPop", [](MainCommandsContext& p) { mnuNoMailPop_Click(p.switches); }, NoWindow},
    {"mnuResetGraphs", [](MainCommandsContext& p) { mnuResetGraphs_Click(p.switches); }, NoWindow},
    {"mnuBIG", mnuBIG_Click, Form::OstrelBIG},
    {"mnuFTPdebug", mnuFTPdebug_Click, Form::frmFTPdebug},
    {"mnuAdditional", mnuAdditional_Click, Form::OstrelAdditional},
    {"mnuAlMonth", mnuAlMonth_Click, NoWindow},
    {"mnuAutoReport", mnuAutoReport_Click, NoWindow},
    {"mnuRestore", [](MainCommandsContext& p) { mnuRestore_Click(p.tray); }, NoWindow},
    {"mnuFHelp", mnuFHelp_Click, NoWindow},
    {"mnuAbout", mnuAbout_Click, Form::frmAbout},
    // F1 on a menu item with a help context: the help file, without a click.
    {"HelpContext", openHelpFile, NoWindow},
    {"Form_MouseMove", Form_MouseMove, NoWindow},
};

// A linear strcmp search; returns nullptr for an unknown name.
const Command* findCommand(const char* name)
{
    for (const Command& c : kCommands)
        if (std::strcmp(c.name, name) == 0)
            return &c;
    return nullptr;
}

// Returns false for an unknown name or an entry without a handler, and true once the handler has
// run.
bool runTableCommand(MainCommandsContext& p, const char* name)
{
    const Command* c = findCommand(name);
    if (!c || !c->run)
        return false;
    c->run(p);
    return true;
}

}  // namespace

// An unknown name counts as available and an entry without a handler does not. A command that
// shows a window is available only when the desktop has that form, or when p.windows is not a
// DesktopWindows at all.
bool mainCommandAvailable(MainCommandsContext& p, const QString& name)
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

bool Label2_Click(MainCommandsContext& p)
{
    // True only when the main window is in its normal state and the graphs are displayed.
    return p.windows.mainState() == WindowState::Normal && p.graphsDisplayed;
}

void Form_MouseMove(MainCommandsContext& p)
{
    // Ostrelconv is hidden only if it is visible.
    if (p.windows.isVisible(Form::Ostrelconv))
        p.windows.hide(Form::Ostrelconv);
}

bool runMainCommand(MainCommandsContext& p, const char* name)
{
    // An unknown name passes this check, but runTableCommand then returns false.
    if (!mainCommandAvailable(p, QString::fromLatin1(name)))
        return false;
    return runTableCommand(p, name);
}

void connectMainCommands(MainCommandsContext& p, Form1& window)
{
    // Both lambdas capture p by reference, so the context must outlive the window.
    window.setCommandAvailability([&p](const QString& name) { return mainCommandAvailable(p, name); });
    QObject::connect(&window, &Form1::commandTriggered, &window, [&p](const QString& name) {
        runMainCommand(p, name.toLatin1().constData());
        platform::afterEvent();
    });
    QObject::connect(&window, &Form1::labelClicked, &window, [&p, &window](const QString&) {
        if (Label2_Click(p))
            window.focusPicture1();
    });
    // The final refresh applies the availability query just installed.
    window.refresh();
}
