#include "platform/DateText.h"

#include <QLocale>
#include <QRegularExpression>

namespace platform {
namespace {

QString shortDatePattern()
{
    QString p = QLocale().dateFormat(QLocale::ShortFormat);
    if (!p.contains(QLatin1String("yyyy")))
        p.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return p;
}

QString longTimePattern()
{
    QString p = QLocale().timeFormat(QLocale::LongFormat);
    // No time-zone name: the program's texts never carry one.
    p.remove(QRegularExpression(QStringLiteral("\\s*\\bt+\\b")));
    return p.trimmed();
}

}  // namespace

QString generalDateText(const QDateTime& dt)
{
    if (!dt.isValid())
        return {};
    const QLocale loc;
    const QString date = loc.toString(dt.date(), shortDatePattern());
    if (dt.time() == QTime(0, 0))
        return date;
    return date + QLatin1Char(' ') + loc.toString(dt.time(), longTimePattern());
}

QDateTime parseGeneralDate(const QString& text)
{
    const QLocale loc;
    const QString t = text.trimmed();
    QDateTime dt = loc.toDateTime(t, shortDatePattern() + QLatin1Char(' ') + longTimePattern());
    if (!dt.isValid()) {
        const QDate d = loc.toDate(t, shortDatePattern());
        if (d.isValid())
            dt = QDateTime(d, QTime(0, 0));
    }
    return dt;
}

QString formatDate(const QDateTime& dt, const QString& pattern)
{
    return QLocale().toString(dt, pattern);
}

QString monthName(int month)
{
    if (month < 1 || month > 12)
        return {};
    return QLocale().monthName(month, QLocale::LongFormat);
}

}  // namespace platform
