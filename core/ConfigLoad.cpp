#include "core/ConfigLoad.h"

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
