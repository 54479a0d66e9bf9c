/*
 * Small helpers for writing [FTP]: the flag and copy-list texts, a key writer that keeps each
 * value on one line, and the three server keys in a fixed order.
 */
#include "netservices/FtpSection.h"

namespace netservices {

QString flagText(bool on)
{
    return on ? QStringLiteral("True") : QStringLiteral("False");
}

QString storedCopyList(const QString& box)
{
    return box.size() < 5 ? QStringLiteral("null") : box;
}

void putFtp(const clsIniFile& ini, const QString& key, const QString& value)
{
    QString v = value;
    // The pair is replaced first so that a CR LF becomes one blank rather than two.
    v.replace(QLatin1String("\r\n"), QLatin1String(" "));
    v.replace(QLatin1Char('\r'), QLatin1Char(' '));
    v.replace(QLatin1Char('\n'), QLatin1Char(' '));
    ini.SaveSetting(kFtpSection, key, v);
}

void putServerKeys(const clsIniFile& ini, const InternetSettings& s)
{
    putFtp(ini, QStringLiteral("WUhost"), s.weathernet.WUhost.trimmed());
    putFtp(ini, QStringLiteral("HWhost"), s.weathernet.HWhost.trimmed());
    putFtp(ini, QStringLiteral("NetCheckHost"), s.dialup.NetCheckHost.trimmed());
}

}  // namespace netservices
