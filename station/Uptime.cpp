#include "station/Uptime.h"

#include "platform/DateText.h"
#include "station/ProcessBlock.h"

QDateTime Uptime::start(const clsIniFile& ini)
{
    const QLocale locale;
    if (watch_.changed(ini.File) || locale != locale_) {
        locale_ = locale;
        start_ = platform::parseGeneralDate(ini.GetSetting(QStringLiteral("Main"), QStringLiteral("UpTime"), {}));
    }
    return start_;
}

QString Uptime::text(qint64 minutes)
{
    if (minutes != minutes_ || text_.isEmpty()) {
        text_ = uptimeText(minutes);
        minutes_ = minutes;
    }
    return text_;
}
