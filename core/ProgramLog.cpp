#include "core/ProgramLog.h"

#include "platform/Clock.h"
#include "platform/DateText.h"
#include "platform/Files.h"
#include "platform/ProgramFolder.h"
#include "platform/Services.h"

namespace {

// Control characters (NUL, ESC, a bare CR or LF ...) that a line took from a
// setting, a peer or a file are written as "\x1b", so a line stays one line
// and shows no terminal escapes; every other character is kept as it is.
QByteArray escapedLine(const QString& line)
{
    const QByteArray raw = line.toLatin1();
    QByteArray out;
    out.reserve(raw.size());
    for (const char c : raw) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) {
            static const char hex[] = "0123456789abcdef";
            out += "\\x";
            out += hex[u >> 4];
            out += hex[u & 0xF];
        } else {
            out += c;
        }
    }
    return out;
}

bool appendLine(const QString& line)
{
    return platform::appendToFile(platform::programFile(QStringLiteral("osrprog.log")),
                                  escapedLine(line) + "\r\n");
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
