/*
 * Turns stored [Main] text into unit state: two readings of flag text, the unit each group's keys
 * choose, the option buttons selected key by key, and the display text and factor of each unit.
 * takeUnits fixes the units and deriveUnits then fills texts and factors from them, so deriveUnits
 * must run after takeUnits.
 */
#include "core/ConfigLoad.h"

// Case matters: "true" or an empty value counts as off.
bool exactTrue(const QString& v)
{
    return v == QLatin1String("True");
}

// Empty, "false" or any other text counts as on.
bool notFalse(const QString& v)
{
    return v != QLatin1String("False");
}

// The first key in each chain wins: with fWindkph and fWindknots both on, wind becomes knots.
void takeUnits(UnitState& u, const UnitKeys& k)
{
    // The last key on of each group, in the order deriveUnits takes them.
    u.wind = k.fWindknots ? WindUnit::knots
             : k.fWindmph ? WindUnit::mph
             : k.fWindkph ? WindUnit::kph
             : k.fWindms  ? WindUnit::ms
                          : WindUnit::None;
    u.pressure = k.fBarinhg ? PressureUnit::inhg
                 : k.fBarhpa ? PressureUnit::hpa
                 : k.fBarmb  ? PressureUnit::mb
                             : PressureUnit::None;
    u.rain = k.fRainin ? RainUnit::in : k.fRainmm ? RainUnit::mm : RainUnit::None;
    u.temp = k.fTempF ? TempUnit::F : k.fTempC ? TempUnit::C : TempUnit::None;
    // The two notes record that C or mm was also on beside F or inches, which the chains above do
    // not keep.
    u.celsiusKeyToo = k.fTempC && k.fTempF;
    u.mmKeyToo = k.fRainmm && k.fRainin;
}

void selectUnitOptions(const UnitKeys& k, UnitOptionButtons& b)
{
    if (k.fBarhpa) b.selectBar(PressureUnit::hpa);
    if (k.fBarinhg) b.selectBar(PressureUnit::inhg);
    if (k.fBarmb) b.selectBar(PressureUnit::mb);
    if (k.fRainin) b.selectRain(RainUnit::in);
    if (k.fRainmm) b.selectRain(RainUnit::mm);
    if (k.fTempC) b.selectTemp(TempUnit::C);
    if (k.fTempF) b.selectTemp(TempUnit::F);
    if (k.fWindknots) b.selectWind(WindUnit::knots);
    if (k.fWindkph) b.selectWind(WindUnit::kph);
    if (k.fWindmph) b.selectWind(WindUnit::mph);
    if (k.fWindms) b.selectWind(WindUnit::ms);
}

// Factors are relative to m/s, mB or hPa and mm, the units with factor 1; temperature gets a text
// only.
void deriveUnits(UnitState& u)
{
    switch (u.wind) {
    case WindUnit::ms: u.wunit = QStringLiteral("m/S"), u.wcorr = 1; break;
    case WindUnit::kph: u.wunit = QStringLiteral("km/h"), u.wcorr = 3.6; break;
    case WindUnit::mph: u.wunit = QStringLiteral("MPH"), u.wcorr = 2.23693; break;
    case WindUnit::knots: u.wunit = QStringLiteral("KT"), u.wcorr = 1.96936; break;
    case WindUnit::None: break;
    }
    switch (u.pressure) {
    case PressureUnit::mb: u.bunit = QStringLiteral("mB"), u.bcorr = 1; break;
    case PressureUnit::hpa: u.bunit = QStringLiteral("hPa"), u.bcorr = 1; break;
    case PressureUnit::inhg: u.bunit = QStringLiteral("In.Hg"), u.bcorr = 0.029528750668088; break;
    case PressureUnit::None: break;
    }
    switch (u.rain) {
    case RainUnit::mm: u.runit = QStringLiteral("mm"), u.rcorr = 1; break;
    case RainUnit::in: u.runit = QStringLiteral("In."), u.rcorr = 0.0393700787401575; break;
    case RainUnit::None: break;
    }
    switch (u.temp) {
    case TempUnit::C: u.tunit = QStringLiteral(" \u00B0C"); break;
    case TempUnit::F: u.tunit = QStringLiteral(" \u00B0F"); break;
    case TempUnit::None: break;
    }
}
