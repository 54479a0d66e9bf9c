#include "ui/FormRegistry.h"

#include "ui/frmStart.h"
#include "netservices/OstrelFTPSetup.h"
#include "publish/OstrelComment.h"
#include "setup/Form2.h"
#include "setup/Ostrellatlong.h"
#include "setup/frmAlarms.h"
#include "setup/frmSetupUnits.h"
#include "ui/DesktopWindows.h"
#include "ui/UiContext.h"
#include "ui/FrmMarquee.h"
#include "ui/OstrelAdditional.h"
#include "ui/OstrelBIG.h"
#include "ui/OstrelDisplay.h"
#include "ui/OstrelEditDSR.h"
#include "ui/OstrelSensor.h"
#include "ui/Ostrelconv.h"
#include "ui/frmAbout.h"
#include "ui/frmFTPdebug.h"
#include "ui/frmSync.h"

void registerDesktopForms()
{
    DesktopWindows::registerForm(Form::frmStart, [](UiContext&) { return new frmStart; });
    DesktopWindows::registerForm(Form::Form2, [](UiContext& p) { return new Form2(p.setup); });
    DesktopWindows::registerForm(Form::OstrelDisplay, [](UiContext& p) { return new OstrelDisplay(p); });
    DesktopWindows::registerForm(Form::frmSetupUnits, [](UiContext& p) { return new frmSetupUnits(p.setup); });
    DesktopWindows::registerForm(Form::frmAlarms, [](UiContext& p) { return new frmAlarms(p.setup); });
    DesktopWindows::registerForm(Form::OstrelFTPSetup, [](UiContext& p) { return new OstrelFTPSetup(p.internet); });
    DesktopWindows::registerForm(Form::Ostrellatlong, [](UiContext& p) { return new Ostrellatlong(p.setup); });
    DesktopWindows::registerForm(Form::Ostrelconv, newOstrelconv);
    DesktopWindows::registerForm(Form::OstrelAdditional, newOstrelAdditional);
    DesktopWindows::registerForm(Form::OstrelSensor, newOstrelSensor);
    DesktopWindows::registerForm(Form::frmAbout, newFrmAbout);
    DesktopWindows::registerForm(Form::frmFTPdebug, newFrmFTPdebug);
    DesktopWindows::registerForm(Form::OstrelEditDSR, newOstrelEditDSR);
    DesktopWindows::registerForm(Form::OstrelBIG, newOstrelBIG);
    DesktopWindows::registerForm(Form::FrmMarquee, newFrmMarquee);
    DesktopWindows::registerForm(Form::frmSync, [](UiContext& p) { return new frmSync(p); });
    for (Form editor : {Form::OstrelComment, Form::OstrelComment2})
        DesktopWindows::registerForm(editor, [editor](UiContext& p) {
            return newOstrelComment({p.windows, p.IniFile, p.settings, p.run, p.fields}, editor);
        });
}
