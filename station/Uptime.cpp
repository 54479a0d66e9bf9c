/*
 * Parses the stored start again only when the settings file changed or the default locale differs.
 */
#include "station/Uptime.h"

#include "platform/DateText.h"

QDateTime Uptime::start(const clsIniFile& ini)
{
    const QLocale locale;
    if (watch_.changed(ini.File) || locale != locale_) {
        locale_ = locale;
        start_ = platform::parseGeneralDate(ini.GetSetting(QStringLiteral("Main"), QStringLiteral("UpTime"), {}));
    }
    return start_;
}
