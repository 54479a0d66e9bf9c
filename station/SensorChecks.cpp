#include "station/SensorChecks.h"

#include "core/ProgramLog.h"
#include "core/RoutineError.h"
#include "station/ReadingNumbers.h"
#include "station/StationDecoding.h"
#include "station/StationDisplaySink.h"
#include "station/WireFormat.h"

namespace {

void appendLogOnce(StationDecoding& p, bool& logged, const char* message)
{
    if (logged)
        return;
    if (!appendProgramLog(p.clock.dtvar, QString::fromLatin1(message)))
        throw RoutineError(errnum::PathFileAccess, QStringLiteral("Path/File access error"));
    logged = true;
}

// The steps every check shares. fault: whether any error condition of the
// sensor holds now; several at once are one sensor error.
template <class Report>
void runCheck(StationDecoding& p, bool fault, bool& pending, Report report)
{
    SensorStatus& s = p.sensors;
    s.sensorsok = true;
    if (fault) {
        if (!pending) {
            pending = true;  // held back once
            return;
        }
        s.sensorsok = false;
    }
    if (!s.sensorsok)
        report();
    pending = false;
}

// The usual report: one log line, the sensor-error window unless such
// notices are suppressed, then the sensor's own marks; the windows are told.
template <class Marks>
void reportError(StationDecoding& p, StationDisplaySink& show, bool& logged, const char* message, Marks marks)
{
    appendLogOnce(p, logged, message);
    if (!p.settings.display.ErrorPop)
        show.windows.show(Form::OstrelSensor);
    marks();
    show.events.tell();
}

// A sensor error of a value box: its reading shows "Error", its box red.
void failed(CurrentConditions& c, qty::Quantity& q, ValueBox::Index box)
{
    q.error = true;
    c.marks[box].sensorError = true;
}

void windErrors(CurrentConditions& c)
{
    failed(c, c.gust, ValueBox::Gust);
    c.averageWind.error = c.averageDirection.error = c.gustDirection.error = c.chill.error = true;
}

// The flags of the record checked; the direction of the latest wind values
// decoded (a block's check after a wind record judges that record's).
bool windFault(const StationDecoding& p, const char* d)
{
    const int flags = wire::hexValue(d[51]);
    const double dir = p.decoded.gustDegRead;
    return (flags & 8) || (flags & 4) || dir > 359 || dir < 0;
}

void chillAndDewErrors(CurrentConditions& c)
{
    c.chill.error = c.dewPoint.error = true;
}

}  // namespace

void CheckWindSensor(StationDecoding& p, StationDisplaySink& show)
{
    p.sensors.sensorsok = true;
    if (!p.run.fullystarted || !p.digits.windRecordFilled)
        return;
    runCheck(p, windFault(p, p.digits.gWR), p.sensors.pewgerr, [&] {
        reportError(p, show, p.sensors.werrorlog, " A wind sensor error occurred", [&] { windErrors(p.cc); });
    });
}

void CheckWindSensor2(StationDecoding& p, StationDisplaySink& show)
{
    p.sensors.sensorsok = true;
    if (!p.run.fullystarted || !p.digits.blockFilled)
        return;
    runCheck(p, windFault(p, p.digits.gCF), p.sensors.pecfgerr, [&] {
        reportError(p, show, p.sensors.werrorlog, " A wind sensor error occurred", [&] { windErrors(p.cc); });
    });
}

void CheckOutTempSensor(StationDecoding& p, StationDisplaySink& show)
{
    p.sensors.sensorsok = true;
    if (!p.run.fullystarted)
        return;
    runCheck(p, p.digits.g9F[33] == 'E', p.sensors.peoterr, [&] {
        reportError(p, show, p.sensors.oterrorlog, " An outside temperature sensor error occurred", [&] {
            CurrentConditions& c = p.cc;
            failed(c, c.outdoorTemp, ValueBox::OutdoorTemp);
            c.heatIndex.error = true;
            chillAndDewErrors(c);
        });
    });
}

void CheckOutHumSensor(StationDecoding& p, StationDisplaySink& show)
{
    p.sensors.sensorsok = true;
    if (!p.run.fullystarted)
        return;
    runCheck(p, p.digits.g8F[41] == 'E', p.sensors.peoherr, [&] {
        // In a cold climate the humidity sensor often fails; the user may
        // keep such faults out of the log and the notices.
        CurrentConditions& c = p.cc;
        const bool coldClimate = qty::stationNumber(c.outdoorTemp).value_or(0) < -9 && p.settings.display.CCPop;
        if (!coldClimate) {
            appendLogOnce(p, p.sensors.oherrorlog, " An outside humidity sensor error occurred");
            if (!p.settings.display.ErrorPop && !show.windows.isVisible(Form::OstrelSensor))
                show.windows.show(Form::OstrelSensor);
        }
        failed(c, c.outdoorHum, ValueBox::OutdoorHum);
        chillAndDewErrors(c);
        show.events.tell();
    });
}

void CheckInHumSensor(StationDecoding& p, StationDisplaySink& show)
{
    p.sensors.sensorsok = true;
    if (!p.run.fullystarted)
        return;
    runCheck(p, p.digits.g8F[17] == 'E', p.sensors.peiherr, [&] {
        reportError(p, show, p.sensors.iherrorlog, " An inside humidity sensor error occurred",
                    [&] { failed(p.cc, p.cc.indoorHum, ValueBox::IndoorHum); });
    });
}

void CheckInTempSensor(StationDecoding& p, StationDisplaySink& show)
{
    p.sensors.sensorsok = true;
    if (!p.run.fullystarted)
        return;
    runCheck(p, p.digits.g9F[3] == 'E', p.sensors.peiterr, [&] {
        reportError(p, show, p.sensors.iterrorlog, " An inside temperature sensor error occurred",
                    [&] { failed(p.cc, p.cc.indoorTemp, ValueBox::IndoorTemp); });
    });
}

void CheckBaroSensor(StationDecoding& p, StationDisplaySink& show)
{
    p.sensors.sensorsok = true;
    if (!p.run.fullystarted)
        return;
    const double pressure = p.decoded.pressureHPa;
    runCheck(p, pressure > 1049 || pressure < 796, p.sensors.pebarerr, [&] {
        CurrentConditions& c = p.cc;
        // Marked red before its report: even a failing log leaves the mark.
        c.marks[ValueBox::Barometer].sensorError = true;
        reportError(p, show, p.sensors.berrorlog, " A barometer sensor error occurred", [&] {
            failed(c, c.pressure, ValueBox::Barometer);
            c.pressureTrend.error = true;
        });
    });
}

void CheckRainSensor(StationDecoding& p, StationDisplaySink& show)
{
    p.sensors.sensorsok = true;
    if (!p.run.fullystarted || !p.digits.blockFilled)
        return;
    runCheck(p, (wire::hexValue(p.digits.gBF[25]) & 8) != 0, p.sensors.pernerr, [&] {
        reportError(p, show, p.sensors.rerrorlog, " A rainfall sensor error occurred", [&] {
            CurrentConditions& c = p.cc;
            c.rainRate.error = true;
            c.peakRainMarks.sensorError = true;
        });
    });
}
