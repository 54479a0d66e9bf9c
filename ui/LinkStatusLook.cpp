/*
 * Maps each link status to the main window's status-line text and colour, and a lamp's state to
 * its colour.
 */
#include "ui/LinkStatusLook.h"

QString statusText(LinkStatus s)
{
    switch (s) {
    case LinkStatus::Readings: return QStringLiteral("Current Conditions");
    case LinkStatus::Starting: return QStringLiteral("Program Starting");
    case LinkStatus::FramingFault: return QStringLiteral("Framing Error");
    case LinkStatus::OverrunFault: return QStringLiteral("Overrun Error");
    case LinkStatus::ReceiveOverflow: return QStringLiteral("RxOver Error");
    case LinkStatus::DcbFault: return QStringLiteral("DCB Error");
    // PortFault falls through to "Comms Error", as does any value the switch does not name.
    case LinkStatus::PortFault: break;
    }
    return QStringLiteral("Comms Error");
}

Rgb statusColour(LinkStatus s)
{
    switch (s) {
    case LinkStatus::Readings: return colors::Green;
    case LinkStatus::Starting: return colors::LightRed;
    // Every status other than Readings and Starting is blue.
    default: return colors::Blue;
    }
}

Rgb lampColour(bool lit)
{
    return lit ? colors::Red : colors::DarkGrey;
}
