/*
 * Implements the summary bench helpers. scanTemplate expands tags the way RecordingHost's
 * expandTemplate needs them; Day::line and almanacText build almanac files in the shape the
 * records code writes, and crlf turns texts written with "\n" into CR LF Latin-1 bytes. marchDays
 * supplies the six fixed days the reports are made from. SummaryTest::SetUp sets the display units
 * and midnight mode before each test, and setMode derives the changeover flags from a mode word.
 */
#include "records/SummaryFixture.h"

QByteArray scanTemplate(const QByteArray& templ, const summary::TagResolver& resolve)
{
    QByteArray out;
    // A "~" opens a run only when 14 bytes remain from it: in a 20-byte template a "~" at index 10
    // needs 24 bytes, so it is copied alone and the scan goes on at 11.
    for (qsizetype i = 0; i < templ.size();) {
        if (templ[i] == '~' && i + 14 <= templ.size()) {
            const QByteArray run = templ.mid(i, 14);
            // A run not ending with "~~" is copied unchanged but still skipped whole, so a "~"
            // inside it never opens a run of its own.
            out += run.endsWith("~~") ? resolve(QString::fromLatin1(run)).toLatin1() : run;
            i += 14;
        } else {
            out += templ[i++];
        }
    }
    return out;
}

QString Day::line() const
{
    // The 32 fields of the Day come first, then "0" for days since rain and the day's rain again
    // as the last rain amount, matching the header's final three columns.
    const QStringList f = {date, month, maxt, maxtt, mint, mintt, maxh, maxht, minh, minht,
                           maxdew, maxdewt, mindew, mindewt, maxin, maxint, minin, minint,
                           minwc, minwct, maxhi, maxhit, rate, ratet, maxbar, maxbart, minbar, minbart,
                           gust, gustt, gustdir, rain, QStringLiteral("0"), rain};
    return f.join(QLatin1Char(','));
}

QByteArray almanacText(const QString& modeWord, const QList<Day>& days)
{
    // The header is 8 lines, the column line being the 7th and a blank line the 8th; %1 takes the
    // changeover word, e.g. "9.00am" gives "This file used 9.00am changeover times".
    QString t = QStringLiteral(
                    "This is the Ostrel raw almanac file of daily extremes.\n"
                    "\n"
                    "This file used %1 changeover times\n"
                    "Each entry details the extreme conditions for the 24 hours ENDING at the changeover time on "
                    "the date shown for that entry.\n"
                    "\n"
                    "\n"
                    "DATE,MONTH,MAX TEMPERATURE,MAX TEMP TIME,MIN TEMPERATURE,MIN TEMP TIME,MAX HUMIDITY,MAX "
                    "HUMIDITY TIME,MIN HUMIDITY,MIN HUMIDITY TIME,MAX DEWPOINT,MAX DEWPOINT TIME,MIN DEWPOINT,MIN "
                    "DEWPOINT TIME,MAX INDOOR TEMP,MAX INDOOR TEMP TIME,MIN INDOOR TEMP,MIN INDOOR TEMP TIME,MIN "
                    "WIND CHILL, MIN WIND CHILL TIME,MAX HEAT INDEX,MAX HEAT INDEX TIME,MAX PEAK RAINFALL RATE,MAX "
                    "PEAK RAINFALL RATE TIME,MAX BAROMETER (SEA),MAX BAROMETER TIME,MIN BAROMETER (SEA),MIN "
                    "BAROMETER TIME,MAX WIND (GUST),MAX WIND GUST TIME,MAX WIND GUST DIRECTION,TOTAL RAINFALL FOR "
                    "LAST 24 HOURS,DAYS SINCE RAIN,LAST RAIN AMOUNT\n"
                    "\n")
                    .arg(modeWord);
    for (const Day& d : days)
        t += d.line() + QLatin1Char('\n');
    return crlf(t);
}

// Each brace list fills a Day's fields in declaration order, from date to rain, so the fields must
// be listed in the same order as the struct.
QList<Day> marchDays()
{
    // Ties: the highest temperature on the 2nd and 3rd, the lowest on the
    // 1st and 3rd, the lowest humidity on the 2nd and 3rd, the highest indoor
    // temperature on the 2nd and 23rd. No heat index all month.
    return {
        {"1", "March", "+12.5", "14:35", "-3.5", "06:10", "95", "05:00", "40", "15:00", "+6.2", "13:00", "-5.1", "06:00",
         "+21.4", "19:00", "+17.2", "07:00", "-8.3", "06:10", "-999", "00:00", "2.4", "03:15", "1021.3", "10:00",
         "1008.7", "23:00", "45.2", "15:20", "270", "3.2"},
        {"2", "March", "+15.1", "09:30", "+1", "23:50", "90", "04:00", "35", "14:00", "+7", "12:00", "-2", "05:00",
         "+22", "18:00", "+18", "06:00", "-4", "07:00", "-999", "00:00", "1.2", "08:00", "1025", "09:00", "1015",
         "16:00", "30", "12:00", "250", "0.5"},
        {"3", "March", "+15.1", "10:00", "-3.5", "05:00", "88", "06:00", "35", "13:00", "+5.5", "11:00", "-6", "04:00",
         "+21", "17:00", "+16.5", "05:00", "-9.5", "05:30", "-999", "00:00", "0", "00:00", "1019.5", "11:00", "1006.1",
         "02:00", "52", "10:01", "300", "0"},
        {"11", "March", "+9.8", "13:00", "+0.5", "04:00", "97", "03:00", "52", "12:00", "+4.4", "10:00", "-1.5",
         "03:00", "+20.5", "16:00", "+17", "04:00", "-3.2", "04:00", "-999", "00:00", "4.8", "21:00", "1012.8", "08:00",
         "1001.2", "20:00", "38.5", "21:00", "180", "12.7"},
        {"22", "March", "+11", "15:00", "-1", "06:30", "92", "05:30", "45", "16:00", "+5", "14:00", "-4.2", "06:30",
         "+21.8", "20:00", "+16.9", "06:30", "-6.1", "06:30", "-999", "00:00", "0.8", "22:00", "1018", "10:30", "1010",
         "01:00", "25", "09:45", "200", "1.1"},
        {"23", "March", "+13.2", "12:00", "+2", "03:00", "85", "02:00", "38", "11:00", "+6", "10:30", "-0.5", "02:30",
         "+22", "18:30", "+17.5", "03:30", "-1.8", "03:30", "-999", "00:00", "0.3", "07:00", "1016.2", "09:15",
         "1009.9", "17:00", "28.4", "13:00", "220", "0.2"},
    };
}

QByteArray crlf(const QString& text)
{
    QString t = text;
    // The input must use bare "\n"; a "\r\n" already in the text would gain a second CR.
    t.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return t.toLatin1();
}

void SummaryTest::SetUp()
{
    TestEnv::SetUp();
    // Only the unit texts are set; the conversion factors keep their defaults.
    units.tunit = QStringLiteral(" \u00B0C");
    units.wunit = QStringLiteral("km/h");
    units.bunit = QStringLiteral("hPa");
    units.runit = QStringLiteral("mm");
    // Every test starts in midnight mode unless it calls setMode again.
    setMode(QStringLiteral("Midnight"));
}

void SummaryTest::setMode(const QString& word)
{
    // "Midnight" sets tmidnight; any other word sets tnineam, and "10.00am" also sets AddOneHour.
    // So "9.00am" gives tnineam true and AddOneHour false, and an unknown word behaves as
    // "9.00am".
    changeover.tmidnight = word == QLatin1String("Midnight");
    changeover.tnineam = !changeover.tmidnight;
    changeover.AddOneHour = word == QLatin1String("10.00am");
}
