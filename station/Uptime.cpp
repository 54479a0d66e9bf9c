#include "station/Uptime.h"

#include "platform/DateText.h"

QDateTime UptimeStart::read(const clsIniFile& ini)
{
    const QLocale locale;
    if (watch_.changed(ini.File) || !(locale == locale_)) {
        locale_ = locale;
        started_ = platform::parseGeneralDate(ini.GetSetting(QStringLiteral("Main"), QStringLiteral("UpTime"), {}));
    }
    return started_;
}
