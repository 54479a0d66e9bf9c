/*
 * Builds the weather line for ostrelUI.txt and for the APRS packet. genuiview checks each sensor,
 * fills the ui strings and writes the UI file, with a header and a data line. Only after that
 * write succeeds does it call policy.routineDone. It then writes APRS.txt, or empties that file
 * when no position can be made. position() and aprsTimeStamp() give the packet's location and time
 * fields.
 */
#include "publish/UiWeather.h"

#include "core/NumberText.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "publish/GeneratedFiles.h"
#include "formatting/ReadingFormat.h"


#include <cmath>

namespace publish {
namespace {

QString padded(long long v, int width)
{
    return QStringLiteral("%1").arg(v, width, 10, QLatin1Char('0'));
}

// The packet's minutes with two decimals: 59.995 or more carries into the degrees.
QString position(double value, int degreeWidth, char positive, char negative)
{
    const double a = std::fabs(value);
    long long degrees = (long long)std::trunc(a);
    // Example: 52.999999 gives 52 degrees and 59.99994 minutes, which round to 60.00. That carries
    // into the degrees and gives "5300.00N". For 4.5 with width 2, the result is "0430.00N".
    double minutes = num::roundHalfEven((a - double(degrees)) * 60, 2);
    if (minutes >= 60) {
        minutes = 0;
        ++degrees;
    }
    return padded(degrees, degreeWidth) + QString::asprintf("%05.2f", minutes)
           + QLatin1Char(value >= 0 ? positive : negative);
}

double settingValue(const QString& text)
{
    return num::parse(text).value_or(num::val(text));
}

const char* const kMonthAbbr[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

}  // namespace

bool MakeAPRSPosition(const LocationSettings& location, QString& latitude, QString& longitude)
{
    const double lat = settingValue(location.Latitude);
    const double lon = settingValue(location.Longitude);
    // The value 999 counts as no location. A NaN also fails here, because every comparison with
    // NaN is false, so !(fabs <= 90) is true.
    if (lat == 999 || lon == 999 || !(std::fabs(lat) <= 90) || !(std::fabs(lon) <= 180))
        return false;
    latitude = position(lat, 2, 'N', 'S');
    longitude = position(lon, 3, 'E', 'W');
    return true;
}

QString aprsTimeStamp(const QDateTime& when)
{
    const QDateTime utc = when.toUTC();
    // The time is converted to UTC, then day, hour and minute are each padded to two digits and
    // followed by "z". For example, the 5th at 09:07 UTC gives "050907z".
    return padded(utc.date().day(), 2) + padded(utc.time().hour(), 2) + padded(utc.time().minute(), 2)
           + QLatin1Char('z');
}

UiWeatherResult genuiview(const UiWeatherRun& run)
{
    if (!run.fullystarted)
        return UiWeatherResult::NotStarted;
    const SensorStatus& s = run.sensors;
    UiWeatherState& ui = run.ui;
    // Runs a check callback only when one is set, so a run without checks just reads the current
    // flags.
    auto check = [](const std::function<void()>& f) {
        if (f)
            f();
    };

    // Wind: each test only when the ones before it passed.
    bool windOk = !s.pewgerr;
    // The flags are read again after each check, so a check that changes them decides whether the
    // wind is shown.
    if (windOk) {
        check(run.checks.CheckWindSensor);
        windOk = !s.pewgerr && s.sensorsok && !s.pecfgerr;
    }
    if (windOk) {
        check(run.checks.CheckWindSensor2);
        windOk = !s.pecfgerr && s.sensorsok;
    }
    if (windOk) {
        ui.uiwinddir = fmt::aprsWindDirection(run.decoded.avgDegDigits);
        ui.uiwindspeed = fmt::aprsWind(run.decoded.avgMS.value_or(0));
        ui.uigwindspeed = fmt::aprsWind(run.decoded.gustMS.value_or(0));
    } else {
        // When the wind is not usable, direction, speed and gust each show "..." in the data line.
        ui.uiwinddir = ui.uiwindspeed = ui.uigwindspeed = QStringLiteral("...");
    }

    // Fields are cleared first, so a sensor in error drops its field from uiwxdata instead of
    // repeating an old value.
    ui.uiOSTemp.clear();
    if (!s.peoterr) {
        check(run.checks.CheckOutTempSensor);
        if (!s.peoterr && s.sensorsok)
            ui.uiOSTemp = fmt::aprsTemperature(run.decoded.outdoorC.value_or(0));
    }

    ui.uirainstr = fmt::aprsRainSinceMidnight(run.rainslm);

    ui.uibaro.clear();
    if (!s.pebarerr) {
        check(run.checks.CheckBaroSensor);
        if (!s.pebarerr && s.sensorsok)
            ui.uibaro = fmt::aprsPressure(run.decoded.pressureHPa);
    }

    ui.uiOSHumid.clear();
    if (!s.peoherr) {
        check(run.checks.CheckOutHumSensor);
        if (!s.peoherr && s.sensorsok)
            ui.uiOSHumid = fmt::aprsHumidity(run.decoded.outdoorRH.value_or(0));
    }

    // The month comes from the station clock when it is valid, and from the computer otherwise. A
    // month outside 1 to 12 falls back to January, so the array index stays in range. The year
    // always comes from the computer.
    const int month = run.clock.dtvar.isValid() ? run.clock.dtvar.date().month() : run.computerNow.date().month();
    ui.uiwxhdr = QLatin1String(kMonthAbbr[(month >= 1 && month <= 12 ? month : 1) - 1]) + QLatin1Char(' ')
                 + fmt::logDay(run.clock) + QLatin1Char(' ') + QString::number(run.computerNow.date().year())
                 + QLatin1Char(' ') + fmt::clockMinute(run.clock);
    // The order is: direction/speed, "g" gust, temperature, last-hour rain, rain since midnight,
    // pressure, humidity, then "OTL".
    ui.uiwxdata = ui.uiwinddir + QLatin1Char('/') + ui.uiwindspeed + QLatin1Char('g') + ui.uigwindspeed + ui.uiOSTemp
                  + fmt::aprsRainLastHour(run.rainLastHour) + ui.uirainstr + ui.uibaro + ui.uiOSHumid + QStringLiteral("OTL");

    const QString uiFile = folderFile(run.folder, QStringLiteral("ostrelUI.txt"));
    // A UI file in use stops the run before anything is written, so neither routineDone nor the
    // APRS file is reached.
    if (platform::isFileInUse(uiFile))
        return UiWeatherResult::InUse;
    if (!platform::replaceOutputFile(uiFile,
                                     platform::toCodePage(ui.uiwxhdr + QStringLiteral("\r\n") + ui.uiwxdata + QStringLiteral("\r\n"))))
        return UiWeatherResult::WriteFailed;
    run.policy.routineDone();

    const QString aprsFile = folderFile(run.folder, QStringLiteral("APRS.txt"));
    if (!MakeAPRSPosition(run.location, ui.uiLatitude, ui.uiLongitude)) {
        // No position, no packet: an old one must not go out with today's weather.
        ui.APRSbcn.clear();
        // Told once, and only to a station that sends APRS packets.
        if (run.aprsOn && !ui.noLocationLogged) {
            if (run.log)
                run.log(QStringLiteral(" APRS packet not written: no station location is set"));
            ui.noLocationLogged = true;
        }
        // The APRS file is replaced with an empty one. The result is NoLocation when that write
        // succeeds and WriteFailed otherwise.
        return platform::replaceOutputFile(aprsFile, QByteArray()) ? UiWeatherResult::NoLocation
                                                             : UiWeatherResult::WriteFailed;
    }
    // Cleared on success, so a location that goes missing later is logged again.
    ui.noLocationLogged = false;
    ui.APRSident = run.callSign.trimmed();
    // The packet is the trimmed call sign, the fixed path, ":@", the UTC time stamp, latitude "/"
    // longitude, "_" and the data line.
    ui.APRSbcn = ui.APRSident + QStringLiteral(">APRS,TCPXX*,qAX,") + ui.APRSident + QStringLiteral(":@")
                 + aprsTimeStamp(run.computerNow) + ui.uiLatitude + QLatin1Char('/') + ui.uiLongitude
                 + QLatin1Char('_') + ui.uiwxdata;
    if (!platform::replaceOutputFile(aprsFile, platform::toCodePage(ui.APRSbcn + QStringLiteral("\r\n"))))
        return UiWeatherResult::WriteFailed;
    return UiWeatherResult::Written;
}

}  // namespace publish
