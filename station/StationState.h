#pragma once
// What the station link knows of the latest reading.
#include "core/Controls.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

// The latest reading as parsed from the groups: texts in station units.
struct StationReading {
    QString rdattime, rdatday, rdatmonth;
    QString rdathumidity, rdatinhumidity;
    QString rdatotempsign, rdatotemp, rdatitempsign, rdatitemp;
    QString rdatbarometer, rdatoutlook, rdatbarotrend;
    QString rdattotrain, rdatpeakrain;
    QString rdatwindgd, rdatwindad, rdatwindas, rdatwindgs;
};

// The station's clock: dtvar is the program's "now" for the day logic, log
// stamps and uploads; it is invalid (empty) until the first reading.
struct StationClock {
    QDateTime dtvar;
    bool HaveValidDate = false;
    QString logtime;   // "HH:MM:SS"
    QString logdate, logmonth;
    QString WebTime, WebDate, WebMonth;
    QDateTime TChange;  // today's changeover instant
};

// The serial read in progress.
struct StationLinkState {
    QByteArray RawBlock;
    QString startchars;
    int buffcounti = 0;
    QString LocalIP;
};

// The current readings in the forms their readers use, and the main window's
// value boxes.
struct CurrentConditions {
    // Form1.Text2: 0 outdoor temperature, 1 outdoor humidity, 2 average wind,
    // 3 barometer, 4 rain last hour, 5 dew point, 6 gust, 7 wind direction,
    // 8 indoor temperature, 9 indoor humidity.
    TextBox Text2[10];
    TextBox TxtTime, TxtDate, TxtBarTrend, TxtPeakRain, TxtRainTot, TxtWindChill, TxtHeatInd;
    TextBox TxtRainLH, TxtWindHiG, TxtWinDir;
    TextBox TxtOsHumHi, TxtOsHumLo, TxtOShi, TxtOSLo;  // the station's own extremes

    double peakgust = 0, webpeakgust = 0, wupeakgust = 0, rawpeakgust = 0;
    double hinative = 0, dewnative = 0, chillnative = 0;
};

struct SensorStatus {
    bool sensorsok = true;
    // A first faulty reading is held back once.
    bool pewgerr = false, pecfgerr = false, peoterr = false, peoherr = false, peiherr = false,
         peiterr = false, pebarerr = false, pernerr = false;
    // Each sensor's error is logged once.
    bool werrorlog = false, oterrorlog = false, oherrorlog = false, iherrorlog = false,
         iterrorlog = false, berrorlog = false, rerrorlog = false;
};

struct AlarmState {
    bool AlarmCondition = false;
    QString AlarmReason;
    bool AlarmMailSent = false;
    bool IsAlarmMail = false;
    bool alrmmail = false;
    bool windalarm = false;
    QString alrmwind, nalrmwind, wtnalrmwind;
};
