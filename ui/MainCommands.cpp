#include "ui/MainCommands.h"

#include "core/ConfigLoad.h"
#include "core/DialogWait.h"
#include "core/Program.h"
#include "core/Shutdown.h"
#include "platform/EventPump.h"
#include "ui/Form1.h"

#include <cstring>

bool runMainCommand(Program& p, const char* name)
{
    if (std::strcmp(name, "mnuExit1") == 0) {
        mnuExit1_Click(p);
    } else if (std::strcmp(name, "SetupComms") == 0) {
        ShowDialogAndWait(p, Form::Form2, true);
        initprog(p);
    } else if (std::strcmp(name, "mnuRestore") == 0) {
        mnuRestore_Click(p);
    } else {
        return false;
    }
    return true;
}

void connectMainCommands(Program& p, Form1& window)
{
    QObject::connect(&window, &Form1::commandTriggered, &window, [&p](const QString& name) {
        runMainCommand(p, name.toLatin1().constData());
        platform::afterEvent();
    });
}
