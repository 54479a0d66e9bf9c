#include "ui/MainCommands.h"

#include "core/ConfigLoad.h"
#include "core/DialogWait.h"
#include "app/Program.h"
#include "app/Shutdown.h"
#include "core/UtilityModules.h"
#include "platform/Clock.h"
#include "platform/EventPump.h"
#include "platform/Launcher.h"
#include "platform/MessageBoxes.h"
#include "platform/ProgramFolder.h"
#include "platform/Services.h"
#include "records/DayRecords.h"
#include "ui/DesktopWindows.h"
#include "ui/Form1.h"
#include "ui/LogViewers.h"
#include "ui/Switches.h"

#include <QCoreApplication>
#include <cstring>

namespace {

// Settings dialogs, shown as if modal. The watchdog rests while the dialogs
// that can change the link or the uploads are open; after the Comms/Files and
// Units dialogs the whole configuration is applied again (and the serial port
// reopened), whether or not anything changed.
void SetupComms_Click(Program& p)
{
    ShowDialogAndWait(p, Form::Form2, true);
    initprog(p);
}

void SetupUnits_Click(Program& p)
{
    ShowDialogAndWait(p, Form::frmSetupUnits, true);
    initprog(p);
}

void mnuAlarms_Click(Program& p) { ShowDialogAndWait(p, Form::frmAlarms, true); }
void mnuInternet_Click(Program& p) { ShowDialogAndWait(p, Form::OstrelFTPSetup, true); }
void mnuLatLong_Click(Program& p) { ShowDialogAndWait(p, Form::Ostrellatlong, false); }
void mnuEditComment_Click(Program& p) { ShowDialogAndWait(p, Form::OstrelComment, false); }
void mnuEditComment2_Click(Program& p) { ShowDialogAndWait(p, Form::OstrelComment2, false); }
void mnuEditDSR_Click(Program& p) { ShowDialogAndWait(p, Form::OstrelEditDSR, false); }

void mnuFTPdebug_Click(Program& p)
{
    p.ftpDebug.Text1.Text = QStringLiteral("Waiting for next FTP upload ....\r\n");
    p.ftpDebug.Text1SelStart = int(p.ftpDebug.Text1.Text.size());
    ShowDialogAndWait(p, Form::frmFTPdebug, false);
}

// The Additional button and menu: refreshes the month's figures, then shows
// the additional-data window until the user closes it.
void mnuAdditional_Click(Program& p)
{
    p.windows().setMainEnabled(false);
    ModPlaySound::Click();
    while (p.busy.WritingLocally) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (!p.busy.uloadftpbusy)
            platform::clock().sleep(1);
    }
    AutoGenreport(p);
    waitUntilHidden(p, Form::OstrelAdditional, true);
    p.windows().setMainEnabled(true);
    p.windows().focusMain();
}

void mnuAbout_Click(Program& p)
{
    ModPlaySound::Click();
    p.windows().show(Form::frmAbout);
}

void mnuBIG_Click(Program& p)
{
    ModPlaySound::Click();
    p.windows().setMainState(WindowState::Minimized);
    p.windows().show(Form::OstrelBIG);
}

// Opens the help file of the program folder with the desktop's handler for it.
void openHelpFile(Program& p)
{
    QStringList candidates;
    if (!p.helpFile.isEmpty())
        candidates << p.helpFile;
    candidates << Program::file(QStringLiteral("OSTREL.HLP")) << Program::file(QStringLiteral("ostrel.hlp"));
    for (const QString& path : candidates) {
        if (!Module1::FileExists(path))
            continue;
        if (!platform::launcher().openDocument(path))
            platform::boxes().show(QStringLiteral("Ostrel can't find a program to show its help file") + QStringLiteral("\r\n") + path,
                                   platform::MsgButtons::OK, platform::MsgIcon::Exclamation, QStringLiteral("Ostrel"));
        return;
    }
    platform::boxes().show(QStringLiteral("The help file OSTREL.HLP is not in the program folder") + QStringLiteral("\r\n")
                               + platform::programFolder(),
                           platform::MsgButtons::OK, platform::MsgIcon::Exclamation, QStringLiteral("Ostrel"));
}

void mnuFHelp_Click(Program& p)
{
    ModPlaySound::Click();
    openHelpFile(p);
}

constexpr Form NoWindow = Form::Count;

struct Command {
    const char* name;
    void (*run)(Program&);  // nullptr: not built yet (the item stays disabled)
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
    {"mnuDisplayLog", mnuDisplayLog_Click, NoWindow},
    {"mnuDisplayAlmanac", mnuDisplayAlmanac_Click, NoWindow},
    {"mnuProgLog", mnuProgLog_Click, NoWindow},
    {"mnuClearProgLog", mnuClearProgLog_Click, NoWindow},
    {"mnulogFTP", mnulogFTP_Click, NoWindow},
    {"mnulogMail", mnulogMail_Click, NoWindow},
    {"mnuLogWU", mnuLogWU_Click, NoWindow},
    {"mnuLogHW", mnuLogHW_Click, NoWindow},
    {"mnuLogAPRS", mnuLogAPRS_Click, NoWindow},
    {"mnuHide", mnuHide_Click, NoWindow},
    {"mnusystray", mnusystray_Click, NoWindow},
    {"mnuCpop", mnuCpop_Click, NoWindow},
    {"mnuDisableGraphs", mnuDisableGraphs_Click, NoWindow},
    {"mnuInGraphs", mnuInGraphs_Click, NoWindow},
    {"mnuNoErrorPop", mnuNoErrorPop_Click, NoWindow},
    {"mnuNoCCPop", mnuNoCCPop_Click, NoWindow},
    {"mnuNoFTPPop", mnuNoFTPPop_Click, NoWindow},
    {"mnuNoMailPop", mnuNoMailPop_Click, NoWindow},
    {"mnuResetGraphs", nullptr, NoWindow},  // the graph reset of the graphs
    {"mnuBIG", mnuBIG_Click, Form::OstrelBIG},
    {"mnuFTPdebug", mnuFTPdebug_Click, Form::frmFTPdebug},
    {"mnuAdditional", mnuAdditional_Click, Form::OstrelAdditional},
    {"mnuAlMonth", nullptr, NoWindow},     // the monthly summaries of the daily records
    {"mnuAutoReport", nullptr, NoWindow},
    {"mnuRestore", mnuRestore_Click, NoWindow},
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

bool runTableCommand(Program& p, const char* name)
{
    const Command* c = findCommand(name);
    if (!c || !c->run)
        return false;
    c->run(p);
    return true;
}

}  // namespace

bool mainCommandAvailable(Program& p, const QString& name)
{
    const QByteArray n = name.toLatin1();
    const Command* c = findCommand(n.constData());
    if (!c)
        return true;
    if (!c->run)
        return false;
    if (c->window == NoWindow)
        return true;
    auto* desktop = dynamic_cast<DesktopWindows*>(&p.windows());
    return !desktop || DesktopWindows::hasWindow(c->window);
}

bool Label2_Click(Program& p)
{
    return p.windows().mainState() == WindowState::Normal && p.run.GraphsDisplayed;
}

void Form_MouseMove(Program& p)
{
    if (p.windows().isVisible(Form::Ostrelconv))
        p.windows().hide(Form::Ostrelconv);
}

bool runMainCommand(Program& p, const char* name)
{
    if (!mainCommandAvailable(p, QString::fromLatin1(name)))
        return false;
    if (std::strcmp(name, "mnuExit1") == 0) {
        mnuExit1_Click(p);
    } else if (std::strcmp(name, "SetupComms") == 0) {
        ShowDialogAndWait(p, Form::Form2, true);
        initprog(p);
    } else if (std::strcmp(name, "mnuRestore") == 0) {
        mnuRestore_Click(p);
    } else {
        return runTableCommand(p, name);
    }
    return true;
}

void connectMainCommands(Program& p, Form1& window)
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
