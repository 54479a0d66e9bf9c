#include "core/ErrorPolicy.h"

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
        // The program is ending from here on; the Exit sequence follows the
        // box's OK.
        host_.fatalReported();
        platform::boxes().tell(fatalText(number, description), platform::MsgIcon::None, QStringLiteral("Ostrel"),
                               host_.ExitCommand);
        throw RoutineAborted{};
    }
    // The step is retried at once, without a wait: a wait that served events
    // would run other handlers inside this one's failing step, and one that
    // did not would freeze the program. The flag stays set until the routine
    // completes, so a second error before then is the fatal one.
    host_.firstErrorMet();
}
