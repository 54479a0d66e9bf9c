#include "core/SerialOpen.h"

#include "core/DialogWait.h"
#include "app/Program.h"
#include "app/Shutdown.h"
#include "core/UtilityModules.h"
#include "platform/MessageBoxes.h"
#include "platform/Services.h"
#include "platform/Sound.h"

#include <algorithm>

void openSerialPort(Program& p)
{
    platform::CommPort& port = *p.MSComm1;
    if (port.isOpen())
        port.close();
    const int selected = p.settings.comms.selectedPort();
    if (selected)
        p.CommPort = selected;
    port.open(p.CommPort);
    port.discard();
    port.readAll();
    port.close();
    OstrelMisc::Pause(500);
    port.open(p.CommPort);
    port.readAll();
    p.run.SerComReady = true;
    p.run.Rflagb = false;
    p.run.ccheckflagb = false;
    p.TimComFail.start();
}

QString serialPortErrorText(int number)
{
    switch (number) {
    case 8002: return QStringLiteral("COM Port Error,\r\nPlease check that the selected port exists");
    case 8005:
    case 8013: return QStringLiteral("The selected COM port is already open,\r\nPlease check your selection");
    case 8010: return QStringLiteral("The selected COM port is locked by another device,\r\nPlease check your selection");
    case 8012: return QStringLiteral("The selected COM port could not be opened,\r\nPlease check your selection");
    case 8019: return QStringLiteral("The selected COM port is busy,\r\nPlease check your selection");
    default:
        return QStringLiteral("An error (%1) has ocurred with the selected COM port,\r\nPlease check your selection")
            .arg(number);
    }
}

bool handleSerialPortError(Program& p, const platform::CommError& e)
{
    platform::sound().beep();
    static const int retryCancel[] = {8002, 8005, 8010, 8012, 8013, 8019};
    const bool listed = std::find(std::begin(retryCancel), std::end(retryCancel), e.number) != std::end(retryCancel);
    if (listed) {
        const auto answer = platform::boxes().show(serialPortErrorText(e.number), platform::MsgButtons::RetryCancel,
                                                   platform::MsgIcon::None,
                                                   QStringLiteral("Click Retry, or Cancel to Quit."));
        if (answer != platform::MsgResult::Retry) {
            mnuExit1_Click(p);
            return false;
        }
    } else {
        platform::boxes().show(serialPortErrorText(e.number), platform::MsgButtons::OK,
                               platform::MsgIcon::Exclamation, QStringLiteral("Ostrel"));
    }
    waitUntilHidden(p, Form::Form2);
    p.windows().setMainEnabled(true);
    p.windows().focusMain();
    return true;
}
