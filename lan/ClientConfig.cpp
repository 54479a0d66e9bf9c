/*
 * Applies the station PC's sync.cfg values to a LAN client. Each line is stored under its [Main]
 * key and copied into the unit, changeover, roll-over and location fields. The function then turns
 * off the local save and the upload and mail switches, locks the server's choices, and finally
 * sets the Units dialog's buttons from the new fields.
 */
#include "lan/ClientConfig.h"

#include "core/IniFile.h"

namespace lan {
namespace {

// Only the exact text "True" counts; "true" or "1" read as false.
bool isTrue(const QString& v)
{
    return v == QLatin1String("True");
}

// The unit keys of the first eleven lines (in the settings file's key order).
UnitKeys unitKeys(const SyncConfigValues& v)
{
    auto on = [&v](int line) { return isTrue(v.line[size_t(line)]); };
    return {.fBarhpa = on(0), .fBarinhg = on(1), .fBarmb = on(2), .fRainin = on(3), .fRainmm = on(4),
            .fTempC = on(5), .fTempF = on(6), .fWindknots = on(7), .fWindkph = on(8), .fWindmph = on(9),
            .fWindms = on(10)};
}

}  // namespace

void applySyncConfig(const SyncConfigValues& v, ClientConfigTarget& t)
{
    const QString Main = QStringLiteral("Main");
    const UnitKeys keys = unitKeys(v);
    // The units are taken before the loop, which only stores their lines.
    takeUnits(t.units, keys);
    for (int i = 0; i < kSyncConfigLines; ++i) {
        const QString& text = v.line[size_t(i)];
        t.ini.SaveSetting(Main, QString::fromLatin1(kSyncConfigKeys[size_t(i)].key), text);
        if (i < LineTmidnight) {
            continue;  // the units, taken above
        } else if (i == LineTmidnight) {
            t.units.tmidnight = text;
        } else if (i == LineTnineam) {
            t.units.tnineam = text;
        } else if (i == LineAlRoll) {
            t.alRollInterval = v.alRoll;
            t.controls.selectRollover(v.alRoll == 5);
        } else if (i == LineAddOneHour) {
            // One hour is set only when this line and t.units.tnineam, as it stands at this point
            // in the loop, both read "True".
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
    // The buttons come last so they follow the fields set above. When neither changeover text is
    // "True", neither changeover button is selected.
    selectUnitOptions(keys, c);
    if (isTrue(u.tmidnight)) c.selectMidnight();
    if (isTrue(u.tnineam)) c.selectNineam();
}

}  // namespace lan
