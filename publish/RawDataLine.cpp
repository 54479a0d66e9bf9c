/*
 * Builds the single line of ostrelraw.txt from the tag context and the publishing state. The line
 * holds the reading's date and time, the changeover word, the upload interval, each current
 * reading in its raw station form, today's rain, the station's own extremes, and the UTC time and
 * date. The fields are joined with "|", converted to the computer's code page and ended with CR
 * LF.
 */
#include "publish/RawDataLine.h"

#include "core/NumberText.h"
#include "platform/CodePage.h"
#include "formatting/ReadingFormat.h"

#include <QStringList>

namespace publish {

// The outdoor humidity extremes come from the numbers kept in s.dump. Every other extreme is taken
// from ext.taken in the station's form.
QByteArray rawDataLine(const TagContext& c, const PublishState& s)
{
    const CurrentConditions& cc = c.cc;
    const DayExtremes& ext = c.ext;
    const records::TakenExtremes& t = ext.taken;
    constexpr fmt::Purpose raw = fmt::Purpose::Raw;
    constexpr fmt::StationForm Signed = fmt::StationForm::Signed, Plain = fmt::StationForm::Plain;
    // The order is the line's layout: adding or moving a field shifts every field after it and
    // changes the count checked below.
    const QStringList fields = {
        fmt::clockMonth(c.clock, c.months),
        fmt::logDay(c.clock),
        fmt::clockTime(c.clock),
        s.cotime,
        QString::number(c.upload.FTPMinutes),
        fmt::outdoorTemperature(cc.outdoorTemp, raw),
        fmt::outdoorHumidity(cc.outdoorHum, raw),
        fmt::indoorTemperature(cc.indoorTemp, raw),
        fmt::indoorHumidity(cc.indoorHum, raw),
        fmt::pressure(cc.pressure, raw),
        fmt::trend(cc.pressureTrend, raw),
        fmt::dewPoint(cc.dewPoint, raw),
        fmt::heatIndex(cc.heatIndex, raw),
        fmt::chill(cc.chill, raw),
        num::dot(cc.rawpeakgust),
        fmt::gustDirection(cc.gustDirection, raw),
        fmt::average(cc.averageWind, raw),
        fmt::averageDirection(cc.averageDirection, raw),
        fmt::rainRate(cc.rainRate, raw),
        fmt::rainToday(ext.rainTodayTaken, raw),
        fmt::rainTotal(cc.rainCounter, raw),
        fmt::forecastCode(cc.forecast),
        fmt::wetBulb(cc.wetBulb, fmt::WetBulbPart::WetBulb, raw),
        fmt::stationExtreme(t.tempMax, Signed),
        fmt::stationExtreme(t.tempMin, Signed),
        fmt::stationExtreme(t.inMax, Signed),
        fmt::stationExtreme(t.inMin, Signed),
        num::dot(s.dump.dumpdouthihum),
        num::dot(s.dump.dumpdoutlohum),
        fmt::stationExtreme(t.windMax, fmt::StationForm::Gust),
        fmt::stationExtreme(t.barMax, Plain),
        fmt::stationExtreme(t.barMin, Plain),
        fmt::stationExtreme(t.rainRateMax, Plain),
        fmt::stationExtreme(t.dewMax, Signed),
        fmt::stationExtreme(t.dewMin, Signed),
        fmt::stationExtreme(t.chillMin, Signed),
        fmt::stationExtreme(t.hiMax, Signed),
        c.utc.rawUTCTime,
        c.utc.rawUTCDate,
    };
    // Q_ASSERT checks only in debug builds; a release build writes however many fields the list
    // holds.
    Q_ASSERT(fields.size() == kRawDataFields);
    // CR LF is appended as bytes after the code-page conversion.
    return platform::toCodePage(fields.join(QLatin1Char('|'))) + "\r\n";
}

}  // namespace publish
