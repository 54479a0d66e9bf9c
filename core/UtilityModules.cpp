/*
 * Thin wrappers over the platform services for sound, files, window flags and the time zone, plus
 * a file-name check and UTC formatting. The UTC routines add the zone's current bias, daylight or
 * standard, to the local wall-clock time.
 */
#include "core/UtilityModules.h"

#include "core/NumberText.h"
#include "platform/Clock.h"
#include "platform/DateText.h"
#include "platform/Files.h"
#include "platform/ProgramFolder.h"
#include "platform/Services.h"
#include "platform/Sound.h"
#include "platform/TimeZone.h"
#include "platform/WallClock.h"

#include <QWidget>

namespace ModPlaySound {

void PlaySound(const QString& path)
{
    platform::sound().play(path);
}

void StopSound()
{
    platform::sound().stop();
}

void Click()
{
    PlaySound(platform::programFile(QStringLiteral("click.WAV")));
}

}  // namespace ModPlaySound

namespace OstrelMisc {

QString GetWindowsDir()
{
    // A fixed path, whatever the desktop.
    return QStringLiteral("/usr/bin");
}

bool IsValidFileName(const QString& name)
{
    // Example: "log?.txt" and "a:b" are rejected, "day log.txt" passes, and an empty name passes.
    if (name.contains(QLatin1Char('"')))
        return false;
    static const QString bad = QStringLiteral("\\/?<>*|:");
    const QString t = name.trimmed();
    for (const QChar c : t)
        if (bad.contains(c))
            return false;
    return true;
}

}  // namespace OstrelMisc

namespace modDisableClose {

void DisableCloseButton(QWidget* window)
{
    if (!window)
        return;
    window->setWindowFlag(Qt::WindowCloseButtonHint, false);
}

}  // namespace modDisableClose

namespace OstrelmodFileAlreadyOpen {

bool IsFileAlreadyOpen(const QString& path)
{
    return platform::isFileInUse(path);
}

}  // namespace OstrelmodFileAlreadyOpen

namespace Module1 {

bool FileExists(const QString& path)
{
    return platform::fileExists(path);
}

}  // namespace Module1

namespace OstrelTimeFuncs {

bool IsDaylightSaving()
{
    return platform::timeZone().current().DaylightInForce;
}

QString GetTimeZoneHours()
{
    const auto tz = platform::timeZone().current();
    // Bias and StandardBias are minutes: 300 + 0 gives 5.0 hours, shown as "5".
    return num::display(float((tz.Bias + tz.StandardBias) / 60.0f), num::Precision::Single);
}

int CurrentUtcOffsetMinutes()
{
    const auto tz = platform::timeZone().current();
    // Example: Bias 0 with DaylightBias -60 while daylight saving is in force gives -60, so local
    // 13:00 becomes 12:00 UTC.
    return tz.Bias + (tz.DaylightInForce ? tz.DaylightBias : tz.StandardBias);
}

static QString utcText(const QDateTime& local)
{
    // Plain clock arithmetic: no zone rules may shift the result.
    const QDateTime utc = platform::wallClock(local).addSecs(qint64(CurrentUtcOffsetMinutes()) * 60);
    return platform::formatDate(utc, QStringLiteral("dd MMMM yyyy HH:mm:ss"));
}

QString GetUTCNow()
{
    return utcText(platform::clock().now());
}

QString GetUTCOfReading(const QDateTime& dtvar)
{
    // The fallback date is then shifted by today's offset, like any reading.
    const QDateTime base = dtvar.isValid() ? dtvar : QDateTime(QDate(1899, 12, 30), QTime(0, 0));
    return utcText(base);
}

}  // namespace OstrelTimeFuncs
