#include "lan/ClientConfig.h"

#include "core/IniFile.h"

namespace lan {
namespace {

bool isTrue(const QString& v)
{
    return v == QLatin1String("True");
}

// The main-window field of each of the first thirteen lines.
QString* flagField(UnitState& u, int line)
{
    QString* const fields[] = {&u.fBarhpa,    &u.fBarinhg, &u.fBarmb,   &u.fRainin,  &u.fRainmm,
                               &u.fTempC,     &u.fTempF,   &u.fWindknots, &u.fWindkph, &u.fWindmph,
                               &u.fWindms,    &u.tmidnight, &u.tnineam};
    return fields[line];
}

}  // namespace

void applySyncConfig(const SyncConfigValues& v, ClientConfigTarget& t)
{
    const QString Main = QStringLiteral("Main");
    for (int i = 0; i < kSyncConfigLines; ++i) {
        const QString& text = v.line[size_t(i)];
        t.ini.SaveSetting(Main, QString::fromLatin1(kSyncConfigKeys[size_t(i)].key), text);
        if (i <= 12) {
            *flagField(t.units, i) = text;
        } else if (i == LineAlRoll) {
            t.alRollInterval = v.alRoll;
            t.controls.selectRollover(v.alRoll == 5);
        } else if (i == LineAddOneHour) {
            t.controls.setOneHour(isTrue(text) && isTrue(t.units.tnineam));
        } else if (i == LineLatitude) {
            t.location.Latitude = text;
        } else {
            t.location.Longitude = text;
        }
    }

    t.log.mlogftp = t.log.mlogmail = t.log.WUactive = t.log.HWactive = t.log.LogAPRS = false;
    t.display.NoFTPop = t.display.NoMailPop = false;

    t.ini.SaveSetting(QStringLiteral("FTP"), QStringLiteral("LocalSave"), QStringLiteral("False"));
    t.ftp.LocalSave = false;

    t.controls.lockServerChoices();

    const UnitState& u = t.units;
    UnitsDialogControls& c = t.controls;
    if (isTrue(u.fBarhpa)) c.selectBar(BarUnit::hpa);
    if (isTrue(u.fBarinhg)) c.selectBar(BarUnit::inhg);
    if (isTrue(u.fBarmb)) c.selectBar(BarUnit::mb);
    if (isTrue(u.fRainin)) c.selectRain(RainUnit::in);
    if (isTrue(u.fRainmm)) c.selectRain(RainUnit::mm);
    if (isTrue(u.fTempC)) c.selectTemp(TempUnit::C);
    if (isTrue(u.fTempF)) c.selectTemp(TempUnit::F);
    if (isTrue(u.fWindknots)) c.selectWind(WindUnit::knots);
    if (isTrue(u.fWindkph)) c.selectWind(WindUnit::kph);
    if (isTrue(u.fWindmph)) c.selectWind(WindUnit::mph);
    if (isTrue(u.fWindms)) c.selectWind(WindUnit::ms);
    if (isTrue(u.tmidnight)) c.selectMidnight();
    if (isTrue(u.tnineam)) c.selectNineam();
}

}  // namespace lan
