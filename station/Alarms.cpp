/*
 * Raises weather alarms. RaiseAlarm restores the window, optionally plays the sound, adds the
 * reason text once per key, marks the display box or boxes and starts the alarm timer. Readings
 * are compared with thresholds in single precision. RaiseRangeAlarms checks one quantity's enabled
 * high and low thresholds, and both may fire.
 */
#include "station/Alarms.h"

#include "station/StationDecoding.h"
#include "station/StationDisplaySink.h"
#include "core/UtilityModules.h"
#include "platform/ProgramFolder.h"

void RaiseAlarm(StationDecoding& p, StationDisplaySink& show, const QString& key, const QString& firstText, AlarmMark& box,
                AlarmMark mark, AlarmMark* secondBox)
{
    show.windows.restoreFromTray();
    show.display.Hide = false;  // the menu tick only; the settings file keeps its value
    if (p.alarms.chkASound)
        ModPlaySound::PlaySound(platform::programFile(QStringLiteral("Ostrel.WAV")));
    p.alarm.AlarmCondition = true;
    QString& reason = p.alarm.AlarmReason;
    // The key is added only once. For example, if the reason already contains "Temperature is
    // above", nothing is added; an empty reason takes firstText; anything else gets " and " plus
    // the text.
    if (!reason.contains(key, Qt::CaseSensitive)) {
        if (reason.isEmpty())
            reason = firstText;
        else
            reason += QStringLiteral(" and ") + firstText;
    }
    box = mark;
    if (secondBox)
        *secondBox = mark;
    show.TimAlarm.start();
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

// For example, "Temperature" gives the key "Temperature is above" and the text "the Temperature is
// above the alarm threshold". The key is contained in its text, so RaiseAlarm's check finds it.
RangeAlarmTexts::RangeAlarmTexts(const QString& quantity)
    : aboveKey(quantity + QStringLiteral(" is above")),
      aboveText(QStringLiteral("the ") + aboveKey + QStringLiteral(" the alarm threshold")),
      belowKey(quantity + QStringLiteral(" is below")),
      belowText(QStringLiteral("the ") + belowKey + QStringLiteral(" the alarm threshold"))
{
}

void RaiseRangeAlarms(StationDecoding& p, StationDisplaySink& show, const RangeAlarmTexts& quantity, double reading, bool highOn, float high,
                      bool lowOn, float low, AlarmMark& box)
{
    // The high and low checks share one box, so when both fire the low alarm marks it last.
    if (highOn && aboveThreshold(reading, high))
        RaiseAlarm(p, show, quantity.aboveKey, quantity.aboveText, box);
    if (lowOn && belowThreshold(reading, low))
        RaiseAlarm(p, show, quantity.belowKey, quantity.belowText, box);
}
