#include "core/ErrorPolicy.h"

#include "platform/Clock.h"
#include "platform/EventPump.h"
#include "platform/MessageBoxes.h"
#include "platform/Services.h"
#include "platform/Sound.h"

Routine::Routine(ErrorPolicyHost& host, QString ending, AfterWait after, bool withDescription)
    : host_(host), ending_(std::move(ending)), after_(after), withDescription_(withDescription)
{
}

void Routine::complete()
{
    host_.routineDone();
}

QString Routine::fatalText(int number, const QString& description) const
{
    QString text = QStringLiteral("Unrecoverable error ") + QString::number(number);
    if (withDescription_)
        text += QLatin1Char(' ') + description;
    return text + ending_ + QStringLiteral("\r\nOstrel will now exit.");
}

void Routine::handle(int number, const QString& description)
{
    if (host_.HaveError())
        throw RoutineAborted{};  // the program is already ending
    platform::sound().beep();
    if (host_.DuplicateError()) {
        if (host_.RestoreFromTray)
            host_.RestoreFromTray();
        platform::boxes().show(fatalText(number, description), platform::MsgButtons::OK,
                               platform::MsgIcon::None, QStringLiteral("Ostrel"));
        host_.fatalReported();
        if (host_.ExitCommand)
            host_.ExitCommand();
        throw RoutineAborted{};
    }
    // The flag is set before the wait, so an error that another routine meets
    // during the wait is the second one.
    host_.firstErrorMet();
    // More than two seconds, measured on the tick count (midnight does not matter).
    const quint32 start = platform::clock().tickCount();
    for (quint32 waited = 0; waited <= 2000u; waited = platform::clock().tickCount() - start) {
        platform::waitForEvents(int(2001u - waited));
        if (host_.HaveError())
            throw RoutineAborted{};
    }
}
