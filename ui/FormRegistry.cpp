#include "ui/FormRegistry.h"

#include "core/frmStart.h"
#include "setup/Form2.h"
#include "ui/DesktopWindows.h"
#include "ui/OstrelDisplay.h"

void registerDesktopForms()
{
    DesktopWindows::registerForm(Form::frmStart, [](Program&) { return new frmStart; });
    DesktopWindows::registerForm(Form::Form2, [](Program& p) { return new Form2(p); });
    DesktopWindows::registerForm(Form::OstrelDisplay, [](Program& p) { return new OstrelDisplay(p); });
}
