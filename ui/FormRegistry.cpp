#include "ui/FormRegistry.h"

#include "core/frmStart.h"
#include "setup/Form2.h"
#include "setup/Ostrellatlong.h"
#include "setup/frmAlarms.h"
#include "setup/frmSetupUnits.h"
#include "ui/DesktopWindows.h"
#include "ui/FrmMarquee.h"
#include "ui/OstrelAdditional.h"
#include "ui/OstrelBIG.h"
#include "ui/OstrelDisplay.h"
#include "ui/OstrelEditDSR.h"
#include "ui/OstrelSensor.h"
#include "ui/Ostrelconv.h"
#include "ui/frmAbout.h"

void registerDesktopForms()
{
    DesktopWindows::registerForm(Form::frmStart, [](Program&) { return new frmStart; });
    DesktopWindows::registerForm(Form::Form2, [](Program& p) { return new Form2(p); });
    DesktopWindows::registerForm(Form::OstrelDisplay, [](Program& p) { return new OstrelDisplay(p); });
    DesktopWindows::registerForm(Form::frmSetupUnits, [](Program& p) { return new frmSetupUnits(p); });
    DesktopWindows::registerForm(Form::frmAlarms, [](Program& p) { return new frmAlarms(p); });
    DesktopWindows::registerForm(Form::Ostrellatlong, [](Program& p) { return new Ostrellatlong(p); });
    DesktopWindows::registerForm(Form::Ostrelconv, newOstrelconv);
    DesktopWindows::registerForm(Form::OstrelAdditional, newOstrelAdditional);
    DesktopWindows::registerForm(Form::OstrelSensor, newOstrelSensor);
    DesktopWindows::registerForm(Form::frmAbout, newFrmAbout);
    DesktopWindows::registerForm(Form::OstrelEditDSR, newOstrelEditDSR);
    DesktopWindows::registerForm(Form::OstrelBIG, newOstrelBIG);
    DesktopWindows::registerForm(Form::FrmMarquee, newFrmMarquee);
}
