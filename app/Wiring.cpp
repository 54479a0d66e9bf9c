#include "app/Wiring.h"

#include "app/Program.h"
#include "graphs/Graphs.h"
#include "records/DayRecords.h"
#include "station/LinkWatchdog.h"
#include "ui/StatusWindow.h"
#include "setup/AlarmDisplay.h"
#include "station/SerialEvent.h"
#include "ui/CyclicLine.h"

void connectHandlers(Program& p)
{
    QObject::connect(&p.TimLog, &platform::Timer::tick, &p, [&p] { TimLog_Timer(p); });
    QObject::connect(&p.GrFailTimer, &platform::Timer::tick, &p, [&p] { GrFailTimer_Timer(p); });
    QObject::connect(&p.TimComFail, &platform::Timer::tick, &p, [&p] { TimComFail_Timer(p); });
    QObject::connect(&p.TimDisplay, &platform::Timer::tick, &p, [&p] { TimDisplay_Timer(p); });
    QObject::connect(&p.TimAlarm, &platform::Timer::tick, &p, [&p] { TimAlarm_Timer(p); });
    QObject::connect(p.MSComm1.get(), &platform::CommPort::OnComm, &p, [&p] { MSComm1_OnComm(p); });
    QObject::connect(&p.Timer2, &platform::Timer::tick, &p, [&p] { Timer2_Timer(p); });
    p.BIGTimer1.setInterval(5000);
    QObject::connect(&p.BIGTimer1, &platform::Timer::tick, &p, [&p] { OstrelBIG_Timer1_Timer(p); });
}
