#pragma once
// The lines of the program's log file (osrprog.log), CR LF separated, in the
// computer's code page.
#include "platform/CodePage.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

inline QStringList logLinesOf(const QByteArray& log)
{
    QString text = platform::fromCodePage(log);
    if (text.endsWith(QLatin1String("\r\n")))
        text.chop(2);
    return text.isEmpty() ? QStringList() : text.split(QStringLiteral("\r\n"));
}
