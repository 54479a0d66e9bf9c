#include "records/Sunrise.h"

#include <cmath>

namespace {

constexpr double Pi = 3.1415926535;
constexpr double TwoPi = 6.283185307;
constexpr double DaysPerYear = 365;
constexpr double SunZenith = 90.833;
constexpr double TwilightZenith = 96;
constexpr double PolarLimit = 89.8;
constexpr double DaylightShift = 60;  // minutes

double DegToRad(double d) { return d * Pi / 180; }
double RadToDeg(double r) { return r * 180 / Pi; }

double FracYear(int n) { return TwoPi / DaysPerYear * (n - 1); }
double FracYearHour(int n, double h) { return TwoPi / DaysPerYear * (n - 1 + h / 24); }

// Minutes.
double EquationOfTime(double g)
{
    return 229.18 * (0.000075 + 0.001868 * std::cos(g) - 0.032077 * std::sin(g)
                     - 0.014615 * std::cos(2 * g) - 0.040849 * std::sin(2 * g));
}

// Radians.
double SolarDeclination(double g)
{
    return 0.006918 - 0.399912 * std::cos(g) + 0.070257 * std::sin(g) - 0.006758 * std::cos(2 * g)
           + 0.000907 * std::sin(2 * g);
}

// Arc cosine through the arc tangent; an argument of magnitude 1 or more (the
// sun never crosses the zenith angle that day) gives 0.
double ArcCos(double x)
{
    if (!std::isfinite(x) || std::fabs(x) >= 1)
        return 0;
    return std::atan(-x / std::sqrt(1 - x * x)) + 2 * std::atan(1.0);
}

double HourAngle(double latitude, double declination, bool rising, bool twilight)
{
    const double zenith = twilight ? TwilightZenith : SunZenith;
    const double phi = DegToRad(latitude);
    const double x = std::cos(DegToRad(zenith)) / (std::cos(phi) * std::cos(declination))
                     - std::tan(phi) * std::tan(declination);
    const double a = ArcCos(x);
    return rising ? a : -a;
}

// Whole number nearest to v, halves to the even one.
double roundEven(double v)
{
    return std::nearbyint(v);
}

// Minutes after 00:00 UTC of sunrise (rising) or sunset: a first estimate
// gives the whole hour at which the second takes the sun's position.
double riseSetUTC(int n, double latitude, double longitude, bool rising, bool twilight)
{
    // The first estimate of the sunset takes the following day's position;
    // it only picks the hour of the second pass.
    double g = FracYear(rising ? n : n + 1);
    double e = EquationOfTime(g);
    double a = RadToDeg(HourAngle(latitude, SolarDeclination(g), rising, twilight));
    const double t = 720 + 4 * (longitude - a) - e;

    g = FracYearHour(n, roundEven(t / 60));
    e = EquationOfTime(g);
    a = RadToDeg(HourAngle(latitude, SolarDeclination(g), rising, twilight));
    return 720 + 4 * (longitude - a) - e;
}

double SolarNoonUTC(int n, double longitude)
{
    const double g = FracYearHour(n, roundEven(12 + longitude / 15));
    return 720 + 4 * longitude - EquationOfTime(g);
}

// 00:00 of the day plus the given local minutes, to the nearest second.
QDateTime atMinutes(const QDate& day, double minutes)
{
    const double seconds = roundEven(minutes * 60);
    // Far beyond any real result: inputs that make no sense give no time.
    if (!std::isfinite(seconds) || std::fabs(seconds) > 1e9)
        return {};
    return QDateTime(day, QTime(0, 0), Qt::UTC).addSecs(qint64(seconds));
}

}  // namespace

clsSunrise::clsSunrise() : DateDay(QDateTime::currentDateTime()) {}

void clsSunrise::CalculateSun()
{
    const double shift = DaySavings ? DaylightShift : 0;
    double latitude = Latitude;
    if (latitude >= -90 && latitude < -PolarLimit)
        latitude = -PolarLimit;
    else if (latitude > PolarLimit && latitude <= 90)
        latitude = PolarLimit;
    const QDate day = DateDay.date();
    const int n = day.dayOfYear();
    auto local = [&](double utcMinutes) { return atMinutes(day, utcMinutes - 60 * TimeZone + shift); };

    sunrise_ = local(riseSetUTC(n, latitude, Longitude, true, twilight));
    solarNoon_ = local(SolarNoonUTC(n, Longitude));
    sunset_ = local(riseSetUTC(n, latitude, Longitude, false, twilight));
}
