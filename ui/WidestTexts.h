#pragma once
// The widest texts the value boxes of the main window and the additional
// data window show, in any of the units and states (the widest digits): each
// box is as wide as the widest text of its list needs in the style and font
// it is shown in.
#include <QStringList>

extern const QStringList TemperatureTexts;
extern const QStringList HumidityTexts;
extern const QStringList PressureTexts;
extern const QStringList TrendTexts;
extern const QStringList SpeedTexts;
extern const QStringList AverageDirectionTexts;
extern const QStringList GustDirectionTexts;
extern const QStringList RainRateTexts;
extern const QStringList RainTexts;
extern const QStringList TimeTexts;
// An extreme with its time, or what stands for one.
extern const QStringList ExtremeTexts;

// The additional data window's boxes.
// The cloud base, in metres and feet.
extern const QStringList CloudBaseTexts;
// How long the program has run.
extern const QStringList UptimeTexts;
// A length of day or of visible light.
extern const QStringList DayLengthTexts;
// A number of days (since rain, of rain this month).
extern const QStringList DayCountTexts;
// A rain amount (the last rain, the month's total).
extern const QStringList RainAmountTexts;
// When the program started: the date with the month's short name (each
// month of the computer's language) and the time.
QStringList startTexts();
