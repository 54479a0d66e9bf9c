#include "core/ConfigLoad.h"

#include "platform/Files.h"
#include "platform/ProgramFolder.h"

#include <utility>

bool exactTrue(const QString& v)
{
    return v == QLatin1String("True");
}

bool notFalse(const QString& v)
{
    return v != QLatin1String("False");
}

void deriveUnits(UnitState& u)
{
    if (exactTrue(u.fWindms)) u.wunit = QStringLiteral("m/S"), u.wcorr = 1;
    if (exactTrue(u.fWindkph)) u.wunit = QStringLiteral("km/h"), u.wcorr = 3.6;
    if (exactTrue(u.fWindmph)) u.wunit = QStringLiteral("MPH"), u.wcorr = 2.23693;
    if (exactTrue(u.fWindknots)) u.wunit = QStringLiteral("KT"), u.wcorr = 1.96936;
    if (exactTrue(u.fBarmb)) u.bunit = QStringLiteral("mB"), u.bcorr = 1;
    if (exactTrue(u.fBarhpa)) u.bunit = QStringLiteral("hPa"), u.bcorr = 1;
    if (exactTrue(u.fBarinhg)) u.bunit = QStringLiteral("In.Hg"), u.bcorr = 0.029528750668088;
    if (exactTrue(u.fRainmm)) u.runit = QStringLiteral("mm"), u.rcorr = 1;
    if (exactTrue(u.fRainin)) u.runit = QStringLiteral("In."), u.rcorr = 0.0393700787401575;
    if (exactTrue(u.fTempC)) u.tunit = QStringLiteral(" \u00B0C");
    if (exactTrue(u.fTempF)) u.tunit = QStringLiteral(" \u00B0F");
}

bool writeSyncCfg(const clsIniFile& ini)
{
    static const std::pair<const char*, const char*> keys[] = {
        {"fBarhpa", "False"},   {"fBarinhg", "False"}, {"fBarmb", "True"},     {"fRainin", "False"},
        {"fRainmm", "True"},    {"fTempC", "True"},    {"fTempF", "False"},    {"fWindknots", "False"},
        {"fWindkph", "True"},   {"fWindmph", "False"}, {"fWindms", "False"},   {"tmidnight", "False"},
        {"tnineam", "True"},    {"alRoll", "5"},       {"AddOneHour", "False"}, {"Latitude", "999"},
        {"Longitude", "999"},
    };
    QByteArray out;
    for (const auto& [key, dflt] : keys)
        out += ini.GetSetting(QStringLiteral("Main"), QString::fromLatin1(key), QString::fromLatin1(dflt)).toLatin1()
               + "\r\n";
    return platform::replaceFile(platform::programFile(QStringLiteral("sync.cfg")), out);
}
