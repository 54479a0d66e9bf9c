#include "station/SensorChecks.h"

#include "station/StationDecoding.h"
#include "station/StationDisplaySink.h"
#include "core/ProgramLog.h"
#include "core/RoutineError.h"
#include "station/StationText.h"
#include "station/WireFormat.h"

namespace {

const QString& errorText()
{
    static const QString e = QStringLiteral("Error");
    return e;
}

void setError(TextBox& box)
{
    box.Text = errorText();
}

// A value box shows "Error", and so no number.
void setError(CurrentConditions& c, ValueBox::Index i)
{
    setError(c.Text2[i]);
    c.Text2Number[i] = {};
}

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
// notices are suppressed, then the sensor's own writes.
template <class Writes>
void reportError(StationDecoding& p, StationDisplaySink& show, bool& logged, const char* message, Writes writes)
{
    appendLogOnce(p, logged, message);
    if (!p.settings.display.ErrorPop)
        show.windows.show(Form::OstrelSensor);
    writes();
}

void windErrors(StationDecoding& p)
{
    CurrentConditions& c = p.cc;
    c.Text2[ValueBox::Gust].ForeColor = colors::Red;
    setError(c, ValueBox::Gust);
    c.WebWindG = c.logwindgs = errorText();
    setError(c, ValueBox::AverageWind);
    c.WebWindAv = c.logwindas = errorText();
    setError(c, ValueBox::WindDirection);
    c.WebWindAvD = c.logwindad = c.logwindgdr = c.WindHiDir = errorText();
    setError(c.TxtWindChill);
    c.WebWindChill = c.logchill = errorText();
    c.numWebWindG.clear();
    c.numWebWindAv.clear();
    c.numWebWindAvD.clear();
    c.numWebWindChill.clear();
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
    setError(c.TxtWindChill);
    c.WebWindChill = c.logchill = errorText();
    setError(c, ValueBox::DewPoint);
    c.WebDewPoint = c.logdew = errorText();
    c.numWebWindChill.clear();
}

}  // namespace

void CheckWindSensor(StationDecoding& p, StationDisplaySink& show)
{
    p.sensors.sensorsok = true;
    if (!p.run.fullystarted || !p.digits.windRecordFilled)
        return;
    runCheck(p, windFault(p, p.digits.gWR), p.sensors.pewgerr, [&] {
        reportError(p, show, p.sensors.werrorlog, " A wind sensor error occurred", [&] { windErrors(p); });
    });
}

void CheckWindSensor2(StationDecoding& p, StationDisplaySink& show)
{
    p.sensors.sensorsok = true;
    if (!p.run.fullystarted || !p.digits.blockFilled)
        return;
    runCheck(p, windFault(p, p.digits.gCF), p.sensors.pecfgerr, [&] {
        reportError(p, show, p.sensors.werrorlog, " A wind sensor error occurred", [&] { windErrors(p); });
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
            c.Text2[ValueBox::OutdoorTemp].ForeColor = colors::Red;
            setError(c, ValueBox::OutdoorTemp);
            c.WebOSTemp = c.logostemp = errorText();
            setError(c.TxtHeatInd);
            c.WebHeatInd = c.loghind = errorText();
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
        const bool coldClimate = p.cc.rawNumber.ostemp.value_or(0) < -9 && p.settings.display.CCPop;
        if (!coldClimate) {
            appendLogOnce(p, p.sensors.oherrorlog, " An outside humidity sensor error occurred");
            if (!p.settings.display.ErrorPop && !show.windows.isVisible(Form::OstrelSensor))
                show.windows.show(Form::OstrelSensor);
        }
        CurrentConditions& c = p.cc;
        c.Text2[ValueBox::OutdoorHum].ForeColor = colors::Red;
        setError(c, ValueBox::OutdoorHum);
        c.WebOSHumid = c.logoshum = errorText();
        chillAndDewErrors(c);
    });
}

void CheckInHumSensor(StationDecoding& p, StationDisplaySink& show)
{
    p.sensors.sensorsok = true;
    if (!p.run.fullystarted)
        return;
    runCheck(p, p.digits.g8F[17] == 'E', p.sensors.peiherr, [&] {
        reportError(p, show, p.sensors.iherrorlog, " An inside humidity sensor error occurred", [&] {
            CurrentConditions& c = p.cc;
            c.Text2[ValueBox::IndoorHum].ForeColor = colors::Red;
            setError(c, ValueBox::IndoorHum);
            c.WebInHumid = c.loginhum = errorText();
        });
    });
}

void CheckInTempSensor(StationDecoding& p, StationDisplaySink& show)
{
    p.sensors.sensorsok = true;
    if (!p.run.fullystarted)
        return;
    runCheck(p, p.digits.g9F[3] == 'E', p.sensors.peiterr, [&] {
        reportError(p, show, p.sensors.iterrorlog, " An inside temperature sensor error occurred", [&] {
            CurrentConditions& c = p.cc;
            c.Text2[ValueBox::IndoorTemp].ForeColor = colors::Red;
            setError(c, ValueBox::IndoorTemp);
            c.WebInTemp = c.logintemp = errorText();
        });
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
        c.Text2[ValueBox::Barometer].ForeColor = colors::Red;
        reportError(p, show, p.sensors.berrorlog, " A barometer sensor error occurred", [&] {
            setError(c, ValueBox::Barometer);
            c.WebBaro = c.logbaro = errorText();
            setError(c.TxtBarTrend);
            c.WebBarTrend = c.logbtrend = errorText();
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
            c.TxtPeakRain.ForeColor = colors::Red;
            setError(c.TxtPeakRain);
            c.WebRainRate = c.lograinr = errorText();
        });
    });
}
