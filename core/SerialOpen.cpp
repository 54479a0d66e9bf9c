/*
 * Opens the station's serial port in two steps and turns port failures into a message box.
 * openSerialPort picks the port, opens and drains it, then closes it. After the rest, the caller
 * runs reopenSerialPort, which opens it again, sets the link's fresh-port marks and arms the
 * TimComFail watchdog. Errors arrive as platform::CommError: serialPortErrorText and
 * permissionHint build the box's text, and handleSerialPortError shows it and sends the answer to
 * retry or to the Exit command.
 */
#include "core/SerialOpen.h"

#include "platform/MessageBoxes.h"
#include "platform/Services.h"
#include "platform/Sound.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

void openSerialPort(SerialPortOpen& s, const CommsSettings& comms)
{
    platform::CommPort& port = s.MSComm1;
    // A port left open from an earlier load is closed first, so the open below does not run on a
    // port that is already open.
    if (port.isOpen())
        port.close();
    const int selected = comms.selectedPort();
    // When no option is selected, selectedPort gives 0 and the previous CommPort stays, so the
    // last port number used is opened again.
    if (selected)
        s.CommPort = selected;
    port.open(s.CommPort);
    port.discard();
    port.readAll();
    port.close();
}

void reopenSerialPort(SerialPortOpen& s)
{
    platform::CommPort& port = s.MSComm1;
    port.open(s.CommPort);
    port.readAll();
    s.opened();
    s.TimComFail.start();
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

// There are three outcomes. A usable group other than root gets join instructions with its name.
// An unknown group gets the plain ask-the-administrator line. Root, or a group that gives its
// members no access, gets the administrator line with its name and a udev hint.
QString permissionHint(const QString& group, bool groupMayUse)
{
    // A serial device's group (dialout on Debian) lets its members use it,
    // unless it is root's or gives its members no access.
    if (groupMayUse && !group.isEmpty() && group != QLatin1String("root"))
        return QStringLiteral("To use it, join the group %1 (sudo adduser $USER %1),\r\n"
                              "then log out and in again.")
            .arg(group);
    if (group.isEmpty())
        return QStringLiteral("Ask the administrator of this computer for access to it.");
    return QStringLiteral("Its group %1 gives no way in: ask the administrator of this\r\n"
                          "computer for access to it (a udev rule can give it a group).")
        .arg(group);
}

QString serialPortErrorText(const platform::CommError& e)
{
    QString text = serialPortErrorText(e.number);
    if (e.device.isEmpty())
        return text;
    // A system errno is preferred over the library's description; with neither, only the device
    // line is added.
    const QString reason = e.systemError ? QString::fromLocal8Bit(std::strerror(e.systemError)) : e.description;
    text += QStringLiteral("\r\n\r\nCOM %1 is %2").arg(e.port).arg(e.device);
    if (!reason.isEmpty())
        text += QStringLiteral(": ") + reason;
    if (e.systemError == EACCES || e.systemError == EPERM)
        text += QStringLiteral("\r\n") + permissionHint(e.deviceGroup, e.groupMayUse);
    return text;
}

void handleSerialPortError(const std::function<void(int status)>& exitCommand, const platform::CommError& e,
                           std::function<void()> retry)
{
    platform::sound().beep();
    const auto exit = [exitCommand](int status) {
        if (exitCommand)
            exitCommand(status);
    };
    // Headless, the box only tells and then exits with PortFailedStatus, since a retry would
    // reopen the same port with nobody to change it.
    if (!platform::boxes().personAnswers()) {
        const QString ends = QStringLiteral("Ostrel ends: it runs headless, and no one can choose another port.");
        platform::boxes().tell(serialPortErrorText(e) + QStringLiteral("\r\n\r\n") + ends,
                               platform::MsgIcon::Exclamation, QStringLiteral("Ostrel"),
                               [exit] { exit(PortFailedStatus); });
        return;
    }
    static const int retryCancel[] = {8002, 8005, 8010, 8012, 8013, 8019};
    const bool listed = std::find(std::begin(retryCancel), std::end(retryCancel), e.number) != std::end(retryCancel);
    // Error numbers outside the retry list get a plain box, and closing it runs retry.
    if (!listed) {
        platform::boxes().tell(serialPortErrorText(e), platform::MsgIcon::Exclamation, QStringLiteral("Ostrel"),
                               std::move(retry));
        return;
    }
    platform::boxes().ask(serialPortErrorText(e), platform::MsgButtons::RetryCancel, platform::MsgIcon::None,
                          QStringLiteral("Click Retry, or Cancel to Quit."),
                          [exit, retry = std::move(retry)](platform::MsgResult answer) {
                              if (answer == platform::MsgResult::Retry) {
                                  if (retry)
                                      retry();
                              } else {
                                  // Any answer other than Retry exits with status 0.
                                  exit(0);
                              }
                          });
}
