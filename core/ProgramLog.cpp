#include "core/ProgramLog.h"

#include "platform/Clock.h"
#include "platform/DateText.h"
#include "platform/Files.h"
#include "platform/ProgramFolder.h"
#include "platform/Services.h"

namespace {

bool appendLine(const QString& line)
{
    return platform::appendToFile(platform::programFile(QStringLiteral("osrprog.log")),
                                  line.toLatin1() + "\r\n");
}

QString computerStamp()
{
    return platform::generalDateText(platform::clock().now()) + QStringLiteral(" (Computer time)");
}

}  // namespace

QString programLogStamp(const QDateTime& dtvar)
{
    if (dtvar.isValid())
        return platform::generalDateText(dtvar);
    return computerStamp();
}

bool appendProgramLog(const QDateTime& dtvar, const QString& message)
{
    return appendLine(programLogStamp(dtvar) + message);
}

bool appendProgramLogLine(const QString& line)
{
    return appendLine(line);
}

bool appendProgramLogComputerTime(const QString& message)
{
    return appendLine(computerStamp() + message);
}

bool logBadSetting(const QDateTime& dtvar, const QString& key, const QString& value, const QString& used)
{
    return appendProgramLog(dtvar, QStringLiteral(" Setting %1=\"%2\" in Ostrel.ini is not valid, %3 used")
                                       .arg(key, value, used));
}
