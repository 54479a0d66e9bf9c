/*
 * Fills the desktop front end's table of window factories. Each registered form gets a lambda that
 * builds its widget from the UiContext, handing it only the part of the context that window works
 * on. DesktopWindows::ensure calls the factory when the form's window is first needed, so
 * registerDesktopForms must run before any window other than Form1 is wanted. A form left out here
 * gets no window, and hasWindow reports false for it; Form1 is absent because DesktopWindows
 * builds the main window itself.
 */
#include "ui/FormRegistry.h"

#include "ui/SplashWindow.h"
#include "netservices/InternetSetupDialog.h"
#include "publish/WebCommentEditor.h"
#include "setup/CommsFilesDialog.h"
#include "setup/LocationDialog.h"
#include "setup/AlarmsDialog.h"
#include "setup/UnitsDialog.h"
#include "ui/DesktopWindows.h"
#include "ui/UiContext.h"
#include "ui/CyclicDisplayWindow.h"
#include "ui/AdditionalDataWindow.h"
#include "ui/LargeTextWindow.h"
#include "ui/StatusMessageWindow.h"
#include "ui/DaysSinceRainEditor.h"
#include "ui/SensorErrorWindow.h"
#include "ui/UnitConverter.h"
#include "ui/AboutWindow.h"
#include "ui/FtpDebugWindow.h"
#include "ui/SyncProgressWindow.h"

void registerDesktopForms()
{
    DesktopWindows::registerForm(Form::frmStart, [](UiContext&) { return new SplashWindow; });
    DesktopWindows::registerForm(Form::Form2, [](UiContext& p) { return new Form2(p.setup); });
    DesktopWindows::registerForm(Form::OstrelDisplay, [](UiContext& p) { return new StatusMessageWindow(p.windows, p.statusWindow); });
    DesktopWindows::registerForm(Form::frmSetupUnits, [](UiContext& p) { return new frmSetupUnits(p.setup); });
    DesktopWindows::registerForm(Form::frmAlarms, [](UiContext& p) { return new frmAlarms(p.setup); });
    DesktopWindows::registerForm(Form::OstrelFTPSetup, [](UiContext& p) { return new OstrelFTPSetup(p.internet); });
    DesktopWindows::registerForm(Form::Ostrellatlong, [](UiContext& p) { return new Ostrellatlong(p.setup); });
    DesktopWindows::registerForm(Form::Ostrelconv, [](UiContext& p) { return newUnitConverter(p.unitConverter); });
    DesktopWindows::registerForm(Form::OstrelAdditional,
                                 [](UiContext& p) { return newAdditionalDataWindow(p.additionalData); });
    DesktopWindows::registerForm(Form::OstrelSensor, [](UiContext& p) { return newSensorErrorWindow(p.windows); });
    DesktopWindows::registerForm(Form::frmAbout, [](UiContext& p) { return newFrmAbout(p.aboutWindow); });
    DesktopWindows::registerForm(Form::frmFTPdebug, [](UiContext& p) { return newFrmFTPdebug(p.ftpDebugWindow); });
    DesktopWindows::registerForm(Form::OstrelEditDSR, [](UiContext& p) { return newDaysSinceRainEditor(p.dsrEditor); });
    DesktopWindows::registerForm(Form::OstrelBIG, [](UiContext& p) { return newLargeTextWindow(p.largeText); });
    DesktopWindows::registerForm(Form::FrmMarquee, [](UiContext& p) { return newCyclicDisplayWindow(p.marquee); });
    DesktopWindows::registerForm(Form::frmSync, [](UiContext& p) { return new SyncProgressWindow(p.windows, p.syncProgress); });
    // Both comment editors share one factory shape; the form is captured by value so each window
    // knows which of the two it edits, and registering the same form again replaces its factory,
    // since the table is a QHash keyed by the form.
    for (Form editor : {Form::OstrelComment, Form::OstrelComment2})
        DesktopWindows::registerForm(editor, [editor](UiContext& p) {
            return newWebCommentEditor({p.windows, p.setup.IniFile, p.setup.settings, p.setup.policy, p.setup.fields}, editor);
        });
}
