/*
 * Writes lines to osrprog.log in the program folder. Each public call builds a stamped or whole
 * line and hands it to appendLine, which converts it to the computer's code page, adds CR LF and
 * appends it. logText escapes outside text before it goes into a line, and logBadSetting uses it
 * for both the value read and the value used.
 */
#include "core/ProgramLog.h"

#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/DateText.h"
#include "platform/Files.h"
#include "platform/ProgramFolder.h"
#include "platform/Services.h"

namespace {

bool appendLine(const QString& line, QString* error = nullptr)
{
    const QString path = platform::programFile(QStringLiteral("osrprog.log"));
    // Only appendProgramLogComputerTime passes error, so the other calls report a failure by their
    // result alone.
    const platform::AppendResult r = platform::appendLines(path, platform::toCodePage(line) + "\r\n");
    if (!r.ok && error)
        *error = path + QStringLiteral(": ") + r.error;
    return r.ok;
}

QString computerStamp()
{
    return platform::generalDateText(platform::clock().now()) + QStringLiteral(" (Computer time)");
}

}  // namespace

QString logText(const QString& outside)
{
    QString out;
    out.reserve(outside.size());
    for (const QChar c : outside) {
        const char16_t u = c.unicode();
        // For example, ESC (0x1B) has u >> 4 = 1 and u & 0xF = 11, which pick '1' and 'b' and give
        // "\x1b"; DEL is escaped the same way.
        if (u < 0x20 || u == 0x7F) {
            static const char hex[] = "0123456789abcdef";
            out += QLatin1String("\\x");
            out += QLatin1Char(hex[u >> 4]);
            out += QLatin1Char(hex[u & 0xF]);
        } else {
            out += c;
        }
    }
    return out;
}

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

bool appendProgramLogComputerTime(const QString& message, QString* error)
{
    return appendLine(computerStamp() + message, error);
}

bool logBadSetting(const QDateTime& dtvar, const QString& key, const QString& value, const QString& used)
{
    return appendProgramLog(dtvar, QStringLiteral(" Setting %1=\"%2\" in Ostrel.ini is not valid, %3 used")
                                       .arg(key, logText(value), logText(used)));
}
