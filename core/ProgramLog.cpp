#include "core/ProgramLog.h"

#include "app/Program.h"
#include "platform/Clock.h"
#include "platform/DateText.h"
#include "platform/Files.h"
#include "platform/Services.h"

namespace {

bool appendLine(const QString& line)
{
    return platform::appendToFile(Program::file(QStringLiteral("osrprog.log")),
                                  line.toLatin1() + "\r\n");
}

QString computerStamp()
{
    return platform::generalDateText(platform::clock().now()) + QStringLiteral(" (Computer time)");
}

}  // namespace

QString programLogStamp(const Program& p)
{
    if (p.clock.dtvar.isValid())
        return platform::generalDateText(p.clock.dtvar);
    return computerStamp();
}

bool appendProgramLog(const Program& p, const QString& message)
{
    return appendLine(programLogStamp(p) + message);
}

bool appendProgramLogComputerTime(const QString& message)
{
    return appendLine(computerStamp() + message);
}
