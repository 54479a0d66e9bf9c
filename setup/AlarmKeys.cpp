/*
 * Holds the [Alarms] key tables and turns a threshold into a scroll position. Each table is a
 * function-local static, built on the first call and returned by reference. The load, the dialog
 * and Done all use it, so the order and the ranges in the tables bind all three.
 */
#include "setup/AlarmKeys.h"

#include "core/NumberText.h"

#include <cmath>

const std::array<AlarmThresholdKey, 13>& alarmThresholdKeys()
{
    // Each row holds key, field, scroll bar, tenths, top, bottom and default, with the range in
    // scroll positions. ATempHi is in tenths, so it spans -40.0 to 59.0, and its default 37.8 is
    // position 378. ARainAm uses bar 13 but is read ninth, so table order is not bar order.
    static const std::array<AlarmThresholdKey, 13> keys{{
        {"ATempHi", &AlarmSettings::ATempHi, 1, true, 590, -400, 37.8},
        {"ATempLo", &AlarmSettings::ATempLo, 2, true, 590, -390, 1},
        {"AHumHi", &AlarmSettings::AHumHi, 3, false, 96, 10, 95},
        {"AHumLo", &AlarmSettings::AHumLo, 4, false, 96, 11, 20},
        {"ABarHi", &AlarmSettings::ABarHi, 5, false, 1049, 795, 1030},
        {"ABarLo", &AlarmSettings::ABarLo, 6, false, 1049, 796, 995},
        {"AWindHi", &AlarmSettings::AWindHi, 7, true, 550, 0, 0},
        {"ARainHi", &AlarmSettings::ARainHi, 8, false, 998, 0, 50},
        {"ARainAm", &AlarmSettings::ARainAm, 13, false, 998, 0, 25},
        {"ADewHi", &AlarmSettings::ADewHi, 9, true, 550, -110, 25},
        {"ADewLo", &AlarmSettings::ADewLo, 10, true, 560, -100, 1},
        {"AItempHi", &AlarmSettings::AItempHi, 11, true, 500, 1, 37.8},
        {"AItempLo", &AlarmSettings::AItempLo, 12, true, 500, 10, 10},
    }};
    return keys;
}

const std::array<AlarmSwitchKey, 16>& alarmSwitchKeys()
{
    // For fADewCu and fAMail the written name differs from the read name only in case. fADewCu
    // drives chkADewCur.
    static const std::array<AlarmSwitchKey, 16> keys{{
        {"fAOuTempHi", "fAOuTempHi", &AlarmSettings::chkAOuTempHi},
        {"fAOuTempLo", "fAOuTempLo", &AlarmSettings::chkAOuTempLo},
        {"fAOuHumHi", "fAOuHumHi", &AlarmSettings::chkAOuHumHi},
        {"fAOuHumLo", "fAOuHumLo", &AlarmSettings::chkAOuHumLo},
        {"fABarHi", "fABarHi", &AlarmSettings::chkABarHi},
        {"fABarLo", "fABarLo", &AlarmSettings::chkABarLo},
        {"fARainHi", "fARainHi", &AlarmSettings::chkARainHi},
        {"fARainAm", "fARainAm", &AlarmSettings::chkARainAm},
        {"fADewHi", "fADewHi", &AlarmSettings::chkADewHi},
        {"fADewLo", "fADewLo", &AlarmSettings::chkADewLo},
        {"fADewCu", "faDewCu", &AlarmSettings::chkADewCur},
        {"fAInTempHi", "fAInTempHi", &AlarmSettings::chkAInTempHi},
        {"fAInTempLo", "fAInTempLo", &AlarmSettings::chkAInTempLo},
        {"fAWindHi", "fAWindHi", &AlarmSettings::chkAWindHi},
        {"fASound", "fASound", &AlarmSettings::chkASound},
        {"fAMail", "faMail", &AlarmSettings::chkAlarmMail},
    }};
    return keys;
}

int alarmScrollPosition(const AlarmThresholdKey& k, double value)
{
    // The decimal value of the single-precision threshold, so 37.85 is 378.5
    // tenths and goes to 378.
    const double decimal = num::text(value, num::Precision::Single).toDouble();
    // Humidity thresholds are whole units: 95 stays position 95. A temperature of 1 gives 10.
    const double pos = num::roundHalfEven(k.tenths ? decimal * 10 : decimal);
    // bottom - 1 lies one below the bar's lowest position, so a range check against bottom rejects
    // the value.
    if (!std::isfinite(pos) || pos > 1e6 || pos < -1e6)
        return k.bottom - 1;  // outside every range
    return int(pos);
}
