/*
 * Keeps the rain-since-midnight reference file and works out the rain counted since it.
 * updateRainSinceMidnight reads the file, checks its first line's date against the reading's date,
 * then subtracts the stored counter from the current one. Each path that cannot use the stored
 * reference rewrites the file from this reading through writeRainReference and gives 0.
 * rainReferenceBytes builds the two lines that the file holds.
 */
#include "graphs/RainSinceMidnight.h"

#include "core/NumberText.h"
#include "platform/CodePage.h"
#include "platform/DateText.h"
#include "platform/Files.h"
#include "formatting/ReadingFormat.h"

#include <QList>

namespace graphs {

QByteArray rainReferenceBytes(const QDateTime& dtvar, ConsoleDigits counter)
{
    // The counter is stored as the station's own digits, trimmed, not as the mm value, so the file
    // keeps the form the station sent.
    const QString text = platform::generalDateText(dtvar) + QStringLiteral("\r\n") + fmt::digits(counter).trimmed();
    return platform::toCodePage(text) + "\r\n";
}

bool writeRainReference(const QString& path, const QDateTime& dtvar, ConsoleDigits counter)
{
    return platform::replaceFile(path, rainReferenceBytes(dtvar, counter));
}

double updateRainSinceMidnight(const QString& path, const QDateTime& dtvar, ConsoleDigits counter, double counterMM,
                               bool* writeFailed, QString* unreadable)
{
    if (writeFailed)
        *writeFailed = false;
    if (unreadable)
        unreadable->clear();
    // The paths that cannot use the stored reference make this reading the new one, so the next
    // reading counts from here. A failed write shows only through *writeFailed; the result is 0
    // either way.
    auto restart = [&] {
        const bool ok = writeRainReference(path, dtvar, counter);
        if (writeFailed)
            *writeFailed = !ok;
        return 0.0;
    };
    bool ok = false;
    const QByteArray bytes = platform::readFile(path, &ok);
    if (!ok)
        return restart();
    const QList<QByteArray> lines = bytes.split('\n');
    const QString first = platform::fromCodePage(lines.value(0)).trimmed();
    const QDateTime ref = platform::parseGeneralDate(first);
    if (!ref.isValid() && unreadable)
        *unreadable = first.isEmpty() ? QStringLiteral("it holds no date")
                                      : QStringLiteral("its first line is not a date: \"") + first.left(60) + QLatin1Char('"');
    // The reference written at midnight (00:00:00 on) is the whole day's.
    if (!ref.isValid() || !dtvar.isValid() || ref.date() != dtvar.date())
        return restart();
    const double reference = num::val(platform::fromCodePage(lines.value(1)));
    const double current = counterMM;
    // Equal values give 0; for example, a reference of 12.4 and a current value of 15.0 give 2.6.
    // A current value below the reference, as after a counter reset, restarts from this reading.
    if (reference <= current)
        return current - reference;
    return restart();
}

}  // namespace graphs
