// The unit keys of the settings file through the configuration load and back
// through the writer: every set of keys of each group a hand-edited file may
// hold, the units and rules the program takes from it, the Units dialog's
// options and the keys written back.
#include "support/ProgramFixture.h"

#include "app/ConfigLoad.h"
#include "app/Program.h"
#include "core/ConfigWriter.h"

#include <QStringList>

namespace {

const char* const UnitKeyNames[] = {"fWindms", "fWindkph", "fWindmph", "fWindknots", "fBarmb", "fBarhpa",
                                    "fBarinhg", "fRainmm",  "fRainin",  "fTempC",     "fTempF"};

class UnitKeysLoad : public ProgramTest {
protected:
    // Loads a file with the named keys "True" and the other unit keys "False".
    void loadWithKeysOn(const QStringList& on)
    {
        QByteArray main = "[Main]\nHasRun=True\n";
        for (const char* key : UnitKeyNames)
            main += QByteArray(key) + (on.contains(QLatin1String(key)) ? "=True\n" : "=False\n");
        writeIni(main);
        load();
    }
    // The unit keys stored "True", after the writer.
    QStringList keysOnAfterWrite()
    {
        WrtCfg(p->IniFile, p->settings, p->policy(), p->fields);
        QStringList on;
        for (const char* key : UnitKeyNames) {
            const QString v = ini(QStringLiteral("Main"), QLatin1String(key));
            EXPECT_TRUE(v == QLatin1String("True") || v == QLatin1String("False")) << key;
            if (v == QLatin1String("True"))
                on << QLatin1String(key);
        }
        return on;
    }
};

struct Row {
    const char* on;       // the keys stored "True"
    WindUnit wind;        // the units the program shows
    PressureUnit pressure;
    RainUnit rain;
    TempUnit temp;
    const char* texts;    // wunit|bunit|runit|tunit ("" where no key of the group is on)
    bool fahrenheit, fahrenheitAlone, mmKeyOn;
    const char* written;  // the keys the writer stores "True" (the dialog's options)
};

using W = WindUnit;
using P = PressureUnit;
using R = RainUnit;
using T = TempUnit;

// One group varied at a time, the others one key each.
const Row Rows[] = {
    // Each group with one key on: written back as read.
    {"fWindkph fBarhpa fRainmm fTempC", W::kph, P::hpa, R::mm, T::C, "km/h|hPa|mm| °C", false, false, true,
     "fWindkph fBarhpa fRainmm fTempC"},
    {"fWindms fBarmb fRainin fTempF", W::ms, P::mb, R::in, T::F, "m/S|mB|In.| °F", true, true, false,
     "fWindms fBarmb fRainin fTempF"},
    {"fWindmph fBarinhg fRainmm fTempC", W::mph, P::inhg, R::mm, T::C, "MPH|In.Hg|mm| °C", false, false, true,
     "fWindmph fBarinhg fRainmm fTempC"},
    {"fWindknots fBarhpa fRainmm fTempC", W::knots, P::hpa, R::mm, T::C, "KT|hPa|mm| °C", false, false, true,
     "fWindknots fBarhpa fRainmm fTempC"},
    // Wind: the texts take the last key of m/s, km/h, MPH, knots; the
    // dialog selects knots, km/h, MPH, m/s and keeps the last; with none it
    // keeps km/h, its first option.
    {"fBarhpa fRainmm fTempC", W::None, P::hpa, R::mm, T::C, "|hPa|mm| °C", false, false, true,
     "fWindkph fBarhpa fRainmm fTempC"},
    {"fWindms fWindknots fBarhpa fRainmm fTempC", W::knots, P::hpa, R::mm, T::C, "KT|hPa|mm| °C", false, false,
     true, "fWindms fBarhpa fRainmm fTempC"},
    {"fWindkph fWindmph fBarhpa fRainmm fTempC", W::mph, P::hpa, R::mm, T::C, "MPH|hPa|mm| °C", false, false,
     true, "fWindmph fBarhpa fRainmm fTempC"},
    {"fWindms fWindkph fWindmph fWindknots fBarhpa fRainmm fTempC", W::knots, P::hpa, R::mm, T::C,
     "KT|hPa|mm| °C", false, false, true, "fWindms fBarhpa fRainmm fTempC"},
    // Pressure: texts mB, hPa, In.Hg; dialog hPa, In.Hg, mB.
    {"fWindkph fRainmm fTempC", W::kph, P::None, R::mm, T::C, "km/h||mm| °C", false, false, true,
     "fWindkph fBarhpa fRainmm fTempC"},
    {"fWindkph fBarmb fBarhpa fRainmm fTempC", W::kph, P::hpa, R::mm, T::C, "km/h|hPa|mm| °C", false, false, true,
     "fWindkph fBarmb fRainmm fTempC"},
    {"fWindkph fBarhpa fBarinhg fRainmm fTempC", W::kph, P::inhg, R::mm, T::C, "km/h|In.Hg|mm| °C", false, false,
     true, "fWindkph fBarinhg fRainmm fTempC"},
    {"fWindkph fBarmb fBarinhg fRainmm fTempC", W::kph, P::inhg, R::mm, T::C, "km/h|In.Hg|mm| °C", false, false,
     true, "fWindkph fBarmb fRainmm fTempC"},
    // Rain: texts mm, In.; dialog In., mm. The page's rain since midnight
    // shows millimetres while the mm key is on.
    {"fWindkph fBarhpa fTempC", W::kph, P::hpa, R::None, T::C, "km/h|hPa|| °C", false, false, false,
     "fWindkph fBarhpa fRainmm fTempC"},
    {"fWindkph fBarhpa fRainmm fRainin fTempC", W::kph, P::hpa, R::in, T::C, "km/h|hPa|In.| °C", false, false,
     true, "fWindkph fBarhpa fRainmm fTempC"},
    // Temperature: texts and dialog °C, °F. The almanac writes °C unless
    // the °F key is on alone.
    {"fWindkph fBarhpa fRainmm", W::kph, P::hpa, R::mm, T::None, "km/h|hPa|mm|", false, false, true,
     "fWindkph fBarhpa fRainmm fTempC"},
    {"fWindkph fBarhpa fRainmm fTempC fTempF", W::kph, P::hpa, R::mm, T::F, "km/h|hPa|mm| °F", true, false, true,
     "fWindkph fBarhpa fRainmm fTempF"},
};

TEST_F(UnitKeysLoad, EachSetOfKeysGivesItsUnitsRulesAndWrittenKeys)
{
    for (const Row& r : Rows) {
        SCOPED_TRACE(r.on);
        p = std::make_unique<Program>(nullptr, std::make_unique<FakeCommPort>());
        p->IniFile.File = file("Ostrel.ini");
        loadWithKeysOn(QString::fromLatin1(r.on).split(QLatin1Char(' ')));
        const UnitState& u = p->units;
        EXPECT_EQ(u.wind, r.wind);
        EXPECT_EQ(u.pressure, r.pressure);
        EXPECT_EQ(u.rain, r.rain);
        EXPECT_EQ(u.temp, r.temp);
        EXPECT_EQ(QStringList({u.wunit, u.bunit, u.runit, u.tunit}).join(QLatin1Char('|')), QString::fromUtf8(r.texts));
        EXPECT_EQ(u.fahrenheit(), r.fahrenheit);
        EXPECT_EQ(u.fahrenheitAlone(), r.fahrenheitAlone);
        EXPECT_EQ(u.mmKeyOn(), r.mmKeyOn);
        EXPECT_EQ(keysOnAfterWrite(), QString::fromLatin1(r.written).split(QLatin1Char(' ')));
    }
}

}  // namespace
