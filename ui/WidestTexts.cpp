/*
 * Holds sample texts for each kind of value box. Each list covers the unit forms and the state
 * words a box of that kind can show, such as Error, Calm and n.a. The lists are plain constants;
 * startTexts adds one date-time text per month.
 */
#include "ui/WidestTexts.h"

#include "platform/DateText.h"

#include <QDateTime>

// Both Fahrenheit forms with their signs and the Celsius form are listed, with the two state
// words.
const QStringList TemperatureTexts = {QStringLiteral("+188.8 \u00B0F"), QStringLiteral("-88.8 \u00B0F"),
                                      QStringLiteral("+88.8 \u00B0C"), QStringLiteral("Error"), QStringLiteral("n.a.")};
const QStringList HumidityTexts = {QStringLiteral(" 100 %"), QStringLiteral("Error")};
const QStringList PressureTexts = {QStringLiteral("1088.8 mB"), QStringLiteral("1088.8 hPa"),
                                   QStringLiteral("38.88 In.Hg"), QStringLiteral("Error")};
const QStringList TrendTexts = {QStringLiteral("Falling"), QStringLiteral("Rising"), QStringLiteral("Steady")};
const QStringList SpeedTexts = {QStringLiteral("208.8 km/h"), QStringLiteral("188.8 MPH"), QStringLiteral("188.8 KT"),
                                QStringLiteral("88.8 m/S"), QStringLiteral("Calm"), QStringLiteral("Error")};
const QStringList AverageDirectionTexts = {QStringLiteral("Avg. 360\u00B0")};
const QStringList GustDirectionTexts = {QStringLiteral("Gust 360\u00B0")};
const QStringList RainRateTexts = {QStringLiteral("888.88 mm/hour"), QStringLiteral("38.88 In./hour"),
                                   QStringLiteral("Error")};
const QStringList RainTexts = {QStringLiteral("8888.8 mm"), QStringLiteral("388.88 In.")};
const QStringList TimeTexts = {QStringLiteral("00:00:00")};
// Extreme boxes show either a value with its time or one of the no-data messages, so both kinds
// are listed together.
const QStringList ExtremeTexts = {
    QStringLiteral("+188.8 \u00B0F at 23:59"),       QStringLiteral("1088.8 hPa at 23:59"),
    QStringLiteral("38.88 In.Hg at 23:59"),           QStringLiteral("208.8 km/h, 360\u00B0 at 23:59"),
    QStringLiteral("188.8 MPH, 360\u00B0 at 23:59"),  QStringLiteral("888.88 mm/hour at 23:59"),
    QStringLiteral("38.88 In./hour at 23:59"),        QStringLiteral("< 100 % at 23:59"),
    QStringLiteral("8888.88 mm"),                     QStringLiteral("- No data available yet -"),
    QStringLiteral("- No Data Available -"),          QStringLiteral("- No Valid Data -")};

// The cloud base text carries both metres and feet in one line.
const QStringList CloudBaseTexts = {QStringLiteral("10000 meters. (32800 feet)")};
const QStringList UptimeTexts = {QStringLiteral("999 Days 23 Hours 59 Minutes")};
const QStringList DayLengthTexts = {QStringLiteral("24 h 00 m")};
const QStringList DayCountTexts = {QStringLiteral("9999")};
const QStringList RainAmountTexts = {QStringLiteral("9999.99 mm"), QStringLiteral("399.99 In.")};

// One text per month, formatted by the platform with the month's abbreviation. Day 28 exists in
// every month, so each QDate is valid, and the time gives each of its fields two digits.
QStringList startTexts()
{
    QStringList texts;
    for (int m = 1; m <= 12; ++m)
        texts << platform::formatDate(QDateTime(QDate(2000, m, 28), QTime(23, 59, 59)),
                                      QStringLiteral("dd MMM yyyy HH:mm:ss"));
    return texts;
}
