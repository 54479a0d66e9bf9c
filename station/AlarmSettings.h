#pragma once
// [Alarms] of the settings file: the Alarms dialog's live thresholds (station
// units, single precision) and switches.

struct AlarmSettings {
    // Thresholds.
    float ATempHi = 37.8f, ATempLo = 1.0f;    // outdoor temperature, °C
    float AHumHi = 95.0f, AHumLo = 20.0f;     // outdoor humidity, %
    float ABarHi = 1030.0f, ABarLo = 995.0f;  // pressure, hPa
    float AWindHi = 0.0f;                     // gust, m/s
    float ARainHi = 50.0f;                    // rain rate, mm per hour
    float ARainAm = 25.0f;                    // rain since the changeover, mm
    float ADewHi = 25.0f, ADewLo = 1.0f;      // dew point, °C
    float AItempHi = 37.8f, AItempLo = 10.0f; // indoor temperature, °C

    // Switches (the dialog's check boxes).
    bool chkAOuTempHi = false, chkAOuTempLo = false;
    bool chkAOuHumHi = false, chkAOuHumLo = false;
    bool chkABarHi = false, chkABarLo = false;
    bool chkARainHi = false, chkARainAm = false;
    bool chkADewHi = false, chkADewLo = false;
    bool chkADewCur = false;  // temperature has fallen to the dew point
    bool chkAInTempHi = false, chkAInTempLo = false;
    bool chkAWindHi = false;
    bool chkASound = false;
    bool chkAlarmMail = false;
};
