/*
 * Loads the [Alarms] settings in separate steps run by a Routine under the error policy. All texts
 * are read first, then turned into thresholds, then the dialog is loaded if needed. After that the
 * fields, the scroll positions and the switches are set, in that order. If RoutineAborted is
 * thrown, the remaining steps are skipped and getalarms returns without passing it on.
 */
#include "setup/AlarmLoad.h"

#include "core/ErrorPolicy.h"
#include "core/NumberText.h"
#include "core/ProgramLog.h"
#include "setup/AlarmKeys.h"
#include "setup/AlarmsDialogRules.h"
#include "setup/SetupContext.h"

#include <cmath>

namespace {

const QString Alarms = QStringLiteral("Alarms");

// The log line carries the reading's date and time, the key, the rejected text and the value used
// in its place.
void logBadValue(SetupContext& p, const char* key, const QString& value, const QString& used)
{
    logBadSetting(p.clock.dtvar, QString::fromLatin1(key), value, used);
}

// The threshold a stored text gives, or the key's default when the dialog
// cannot hold it.
float thresholdValue(SetupContext& p, const AlarmThresholdKey& k, const QString& text)
{
    const auto v = num::parse(text);
    // The value must be a finite number and must stay finite as a float, so 1e300 is rejected. Its
    // scroll position must also lie within the bar. Example: ATempHi "60" gives position 600,
    // which is above 590, so 37.8 is used and one line is logged.
    if (v && std::isfinite(*v)) {
        const float f = float(*v);
        const int pos = alarmScrollPosition(k, f);
        if (std::isfinite(f) && pos <= k.top && pos >= k.bottom)
            return f;
    }
    logBadValue(p, k.key, text, num::display(k.dflt));
    return float(k.dflt);
}

}  // namespace

void getalarms(SetupContext& p)
{
    const auto& thresholds = alarmThresholdKeys();
    const auto& switches = alarmSwitchKeys();
    Routine r(p.policy, QStringLiteral(" encountered in getalarms."));
    try {
        QString texts[13];
        QString flags[16];
        r.step([&] {
            for (size_t i = 0; i < thresholds.size(); ++i)
                texts[i] = p.IniFile.GetSetting(Alarms, QString::fromLatin1(thresholds[i].key),
                                                num::display(thresholds[i].dflt));
        });
        r.step([&] {
            for (size_t i = 0; i < switches.size(); ++i)
                flags[i] = p.IniFile.GetSetting(Alarms, QString::fromLatin1(switches[i].key),
                                                QStringLiteral("False"));
        });
        float values[13];
        r.step([&] {
            for (size_t i = 0; i < thresholds.size(); ++i)
                values[i] = thresholdValue(p, thresholds[i], texts[i]);
        });
        r.step([&] {
            // Form_Load runs only when this load creates the dialog, and it runs before the
            // thresholds are stored.
            if (!p.windows.isLoaded(Form::frmAlarms)) {
                p.windows.load(Form::frmAlarms);
                frmAlarms_Form_Load(p);
            }
            for (size_t i = 0; i < thresholds.size(); ++i)
                p.alarms.*thresholds[i].field = values[i];
        });
        r.step([&] {
            // The fields now hold only values that passed thresholdValue, so every position set
            // here lies within its bar.
            for (const AlarmThresholdKey& k : thresholds)
                frmAlarms_setScroll(p, k.scroll, alarmScrollPosition(k, p.alarms.*k.field));
        });
        r.step([&] {
            for (size_t i = 0; i < switches.size(); ++i) {
                const QString& v = flags[i];
                // The comparison is case-sensitive: "true" or "1" is logged and taken as False.
                if (v != QLatin1String("True") && v != QLatin1String("False"))
                    logBadValue(p, switches[i].key, v, QStringLiteral("False"));
                p.alarms.*switches[i].box = v == QLatin1String("True");
            }
        });
        r.complete();
    } catch (const RoutineAborted&) {
    }
}
