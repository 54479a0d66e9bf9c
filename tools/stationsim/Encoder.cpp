#include "tools/stationsim/Encoder.h"

#include <algorithm>
#include <cmath>

namespace stationsim {
namespace {

// Writes numbers into the digits of one group (digit numbering of Frame.h).
class Digits {
public:
    explicit Digits(QByteArray& g) : g_(g) {}

    void set(int n, int v) { setDigit(g_, n, v); }

    // A whole number of up to four decimal digits, most significant first;
    // a digit number of 0 skips that place.
    void decimal(int value, std::initializer_list<int> places)
    {
        int div = 1;
        for (size_t i = 1; i < places.size(); ++i)
            div *= 10;
        value = std::clamp(value, 0, div * 10 - 1);
        for (int n : places) {
            if (n > 0)
                set(n, (value / div) % 10);
            div /= 10;
        }
    }

    // A temperature in tenths of °C: the sign (bit 3) shares a digit with the
    // tens (bits 0-2), then units and tenths.
    void temperature(double c, int signTens, int units, int tenths)
    {
        const int t = std::min(int(std::lround(std::fabs(c) * 10)), 799);
        set(signTens, (t > 0 && c < 0 ? 8 : 0) | (t / 100));
        set(units, (t / 10) % 10);
        set(tenths, t % 10);
    }

    // A speed in tenths of m/s: tens, units, tenths.
    void speed(double ms, int tens, int units, int tenths)
    {
        decimal(int(std::lround(std::max(ms, 0.0) * 10)), {tens, units, tenths});
    }

    void direction(int degrees, int hundreds, int tens, int units)
    {
        decimal(((degrees % 360) + 360) % 360, {hundreds, tens, units});
    }

    // When a stored value was reached. Each place is {tens, units}; the month
    // is one hex digit (1 to 12). An invalid time is sent as zeros.
    struct Places {
        int minTens, minUnits, hourTens, hourUnits, dayTens, dayUnits, month;
    };
    void stamp(const QDateTime& at, const Places& p)
    {
        const bool ok = at.isValid();
        decimal(ok ? at.time().minute() : 0, {p.minTens, p.minUnits});
        decimal(ok ? at.time().hour() : 0, {p.hourTens, p.hourUnits});
        decimal(ok ? at.date().day() : 0, {p.dayTens, p.dayUnits});
        set(p.month, ok ? at.date().month() : 0);
    }

private:
    QByteArray& g_;
};

// The console reports at most 97 %; higher readings are 97 with a flag.
int humidityDigits(double h) { return std::clamp(int(std::lround(h)), 0, 97); }
bool fullScale(double h) { return std::lround(h) > 97; }

void fillTime(Digits& d, const Reading& r)
{
    const QTime t = r.clock.time();
    const QDate day = r.clock.date();
    d.decimal(t.second(), {3, 4});
    d.decimal(t.minute(), {5, 6});
    d.decimal(t.hour(), {7, 8});
    d.decimal(day.day(), {9, 10});
    d.set(12, day.month());
    d.decimal(r.inHumidity, {17, 18});
    d.decimal(humidityDigits(r.outHumidity), {41, 42});

    d.decimal(humidityDigits(r.outHumMax.value), {43, 44});
    d.stamp(r.outHumMax.at, {45, 46, 47, 48, 49, 50, 52});
    d.decimal(humidityDigits(r.outHumMin.value), {54, 51});
    d.stamp(r.outHumMin.at, {56, 53, 58, 55, 60, 57, 59});

    d.set(65, fullScale(r.outHumidity) ? 1 : 0);
    d.set(66, fullScale(r.outHumMax.value) ? 8 : 0);
}

void fillTemperature(Digits& d, const Reading& r)
{
    d.temperature(r.inTemp, 6, 3, 4);
    d.temperature(r.outTemp, 36, 33, 34);
    d.temperature(r.outTempMax.value, 37, 38, 35);
    d.stamp(r.outTempMax.at, {39, 40, 41, 42, 43, 44, 46});
    d.temperature(r.outTempMin.value, 47, 48, 45);
    d.stamp(r.outTempMin.at, {49, 50, 51, 52, 53, 54, 56});
}

void fillBarometer(Digits& d, const Reading& r)
{
    // Thousands, hundreds, tens, units; digit 8 holds tenths, always 0 here.
    d.decimal(r.pressure, {12, 9, 10, 7});
    d.set(13, r.trend);
    d.set(14, r.forecast);
}

void fillRain(Digits& d, const Reading& r)
{
    d.decimal(r.rainRate, {6, 3, 4});
    d.decimal(((r.rainTotal % 10000) + 10000) % 10000, {13, 14, 11, 12});
    d.stamp(r.rainSince, {15, 16, 17, 18, 19, 20, 22});
}

void fillWind(Digits& d, const Reading& r)
{
    d.speed(r.gust, 6, 3, 4);
    d.direction(r.gustDir, 7, 8, 5);
    d.speed(r.avgWind, 12, 9, 10);
    d.direction(r.avgDir, 13, 14, 11);

    d.speed(r.gustMax.value, 18, 15, 16);
    d.direction(r.gustMaxDir, 19, 20, 17);
    d.stamp(r.gustMax.at, {21, 22, 23, 24, 25, 26, 28});

    d.decimal(std::abs(r.windChill), {33, 34});
    d.set(43, r.windChill < 0 ? 2 : 0);
    d.set(47, r.lowBattery ? 8 : 0);
    d.set(51, r.gustMaxOverRange ? 2 : 0);
}

}  // namespace

QByteArray makeGroup(Group g, const Reading& r)
{
    QByteArray bytes(layout(g).length, '\0');
    bytes[0] = char(layout(g).id);
    Digits d(bytes);
    switch (g) {
    case Group::Time: fillTime(d, r); break;
    case Group::Temperature: fillTemperature(d, r); break;
    case Group::Barometer: fillBarometer(d, r); break;
    case Group::Rain: fillRain(d, r); break;
    case Group::Wind: fillWind(d, r); break;
    }
    setChecksum(bytes);
    return bytes;
}

QByteArray makeBlock(const Reading& r)
{
    QByteArray block;
    block.reserve(kBlockSize);
    for (Group g : {Group::Time, Group::Temperature, Group::Barometer, Group::Rain, Group::Wind})
        block += makeGroup(g, r);
    return block;
}

QByteArray makeWindRecord(const Reading& r)
{
    return makeGroup(Group::Wind, r);
}

}  // namespace stationsim
