#include "station/Alarms.h"

#include "station/StationContext.h"
#include "core/UtilityModules.h"
#include "platform/ProgramFolder.h"
#include "station/KeptTexts.h"

void RaiseAlarm(StationContext& p, const QString& key, const QString& firstText, TextBox& box, Rgb colour,
                TextBox* secondBox)
{
    p.windows.restoreFromTray();
    p.display.Hide = false;  // the menu tick only; the settings file keeps its value
    if (p.settings.alarms.chkASound)
        ModPlaySound::PlaySound(platform::programFile(QStringLiteral("Ostrel.WAV")));
    p.alarm.AlarmCondition = true;
    QString& reason = p.alarm.AlarmReason;
    if (!reason.contains(key, Qt::CaseSensitive)) {
        if (reason.isEmpty())
            reason = firstText;
        else
            reason += QStringLiteral(" and ") + firstText;
    }
    box.BackColor = colour;
    if (secondBox)
        secondBox->BackColor = colour;
    p.TimAlarm.start();
}

// Readings carry at most a few significant digits, so in single precision
// they keep their decimal value exactly as a threshold typed the same way.
bool aboveThreshold(double reading, float threshold)
{
    return float(reading) > threshold;
}

bool belowThreshold(double reading, float threshold)
{
    return float(reading) < threshold;
}

namespace {

// The keys and texts of a quantity's two alarms, made once per quantity.
struct RangeTexts {
    QString aboveKey, aboveText, belowKey, belowText;
};

const RangeTexts& rangeTexts(const QString& quantity)
{
    thread_local KeptTexts<QString, RangeTexts, 8> kept;
    return kept.get(quantity, [&] {
        const QString above = quantity + QStringLiteral(" is above"), below = quantity + QStringLiteral(" is below");
        return RangeTexts{above, QStringLiteral("the ") + above + QStringLiteral(" the alarm threshold"), below,
                          QStringLiteral("the ") + below + QStringLiteral(" the alarm threshold")};
    });
}

}  // namespace

void RaiseRangeAlarms(StationContext& p, const QString& quantity, double reading, bool highOn, float high,
                      bool lowOn, float low, TextBox& box)
{
    if (highOn && aboveThreshold(reading, high)) {
        const RangeTexts& t = rangeTexts(quantity);
        RaiseAlarm(p, t.aboveKey, t.aboveText, box);
    }
    if (lowOn && belowThreshold(reading, low)) {
        const RangeTexts& t = rangeTexts(quantity);
        RaiseAlarm(p, t.belowKey, t.belowText, box);
    }
}
