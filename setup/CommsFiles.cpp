#include "setup/CommsFiles.h"

#include "core/ConfigWriter.h"
#include "core/Program.h"
#include "core/UtilityModules.h"

void Form2_Command1_Click(Program& p)
{
    ModPlaySound::Click();
    WrtCfg(p);
    p.windows().hide(Form::Form2);
}
