#pragma once
// What the configuration load gives a station PC that sends mail: the mail
// component, a location, and the day changing over at 9.00 am.
#include "app/Program.h"
#include "platform/MailSender.h"

#include <memory>

inline void prepareMailingStationPc(Program& p)
{
    p.netServices.poSendMail = std::make_unique<platform::MailSender>();
    p.exitState.MailInitialised = true;
    p.settings.location = {QStringLiteral("51.5074"), QStringLiteral("-0.1278")};
    p.units.tmidnight = QStringLiteral("False");
    p.units.tnineam = QStringLiteral("True");
    p.settings.changeover.tmidnight = false;
    p.settings.changeover.tnineam = true;
}
