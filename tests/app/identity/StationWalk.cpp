/*
 * Simulates the weather console for the identity run. Each reading wanders by small seeded steps
 * toward targets that are re-picked now and then, with rare jumps to the ends of its range, and is
 * encoded into record bytes with occasional injected faults. The constructor walks the reading
 * once, so reading() shows what the next record carries. next() alternates block and wind records,
 * encodes the current reading, may add noise or cut the record short, then moves the clock 5 s and
 * calls step(). step() runs the walks in a fixed order, and every random draw comes from the one
 * seeded Rng.
 */
#include "app/identity/StationWalk.h"

#include "tools/stationsim/Encoder.h"
#include "tools/stationsim/Faults.h"
#include "tools/stationsim/Frame.h"

#include <algorithm>

namespace identity {
namespace {

// Moves from toward to by at most step without overshooting: toward(10, 20, 3) is 13, toward(10,
// 12, 5) is 12 and toward(20, 10, 3) is 17; when from equals to it returns to.
int toward(int from, int to, int step)
{
    return from < to ? std::min(from + step, to) : std::max(from - step, to);
}

}  // namespace

StationWalk::StationWalk(quint64 seed, const QDateTime& start) : rng_(seed)
{
    // The console's clock knows no zone and no daylight saving.
    r_ = stationsim::readingAt(QDateTime(start.date(), start.time(), Qt::UTC));
    // From 9950 the modulo in walkRain wraps the total past 9999, for example 9999 + 2 gives 10001
    // % 10000 = 1.
    r_.rainTotal = 9950;  // the counter wraps round within the first showers
    // The rain counter's start is set three days before the run's first record.
    r_.rainSince = start.addDays(-3);
    // One walk before the first record, so the first record already carries walked values and not
    // only those readingAt gave.
    step();
}

void StationWalk::walkTemperatures()
{
    // Targets are in tenths of a degree, several of them at or near zero, so the walk crosses zero
    // and can rest on it.
    static const int targets[] = {-398, -150, -25, -3, 0, 0, 2, 25, 120, 250, 385, 560};
    if (rng_.oneIn(120))
        outTarget_ = rng_.pick(targets);
    // Drifts toward the target by a drawn step, then jitters: from 85 toward 120 with step 3 and
    // jitter -1 it gives 87.
    outTenths_ = toward(outTenths_, outTarget_, rng_.range(0, 3)) + rng_.range(-1, 1);
    if (rng_.oneIn(400))
        outTenths_ += rng_.range(-80, 80);
    if (rng_.oneIn(3000))
        outTenths_ = rng_.oneIn(2) ? 799 : -799;  // the ends of the console's range
    // The clamp after the rare jumps keeps the value within -799..799, that is -79.9 to 79.9 once
    // divided by ten.
    outTenths_ = std::clamp(outTenths_, -799, 799);
    // Indoor temperature stays within -99..450 tenths (-9.9 to 45.0), with an occasional larger
    // jump.
    inTenths_ = std::clamp(inTenths_ + rng_.range(-2, 2) + (rng_.oneIn(500) ? rng_.range(-60, 60) : 0), -99, 450);
    r_.outTemp = outTenths_ / 10.0;
    r_.inTemp = inTenths_ / 10.0;
}

void StationWalk::walkHumidity()
{
    int& out = r_.outHumidity;
    // Outdoor humidity is clamped to 1..100, so the walk never reaches 0; the mist case below sets
    // it to 97..100 directly.
    out = std::clamp(out + rng_.range(-2, 2) + (rng_.oneIn(150) ? rng_.range(-30, 40) : 0), 1, 100);
    if (rng_.oneIn(250))
        out = rng_.range(97, 100);  // mist: the console at its full scale
    r_.inHumidity = std::clamp(r_.inHumidity + rng_.range(-1, 1), 10, 99);
    if (rng_.oneIn(4))
        r_.pressure = std::clamp(r_.pressure + rng_.range(-1, 1), 940, 1060);
    if (rng_.oneIn(800))
        r_.pressure = rng_.range(940, 1060);
    static const int trends[] = {1, 2, 4};
    static const int forecasts[] = {1, 2, 4, 8};
    // Trend and forecast are never walked, only picked from the fixed sets above.
    if (rng_.oneIn(200))
        r_.trend = rng_.pick(trends);
    if (rng_.oneIn(300))
        r_.forecast = rng_.pick(forecasts);
}

void StationWalk::walkWind()
{
    static const int targets[] = {0, 0, 3, 20, 60, 150, 320};
    if (rng_.oneIn(100))
        windTarget_ = rng_.pick(targets);
    // Average wind approaches its target the same way temperature does, clamped to 0..600 tenths;
    // a zero target can also force calm outright.
    avgTenths_ = std::clamp(toward(avgTenths_, windTarget_, rng_.range(0, 6)) + rng_.range(-2, 2), 0, 600);
    if (windTarget_ == 0 && rng_.oneIn(2))
        avgTenths_ = 0;  // calm
    // With a zero average the gust may stay 0; otherwise the extra is drawn up to avg/2 + 12, so
    // an average of 40 gives a gust between 40 and 72.
    gustTenths_ = avgTenths_ == 0 && rng_.oneIn(2) ? 0 : avgTenths_ + rng_.range(0, avgTenths_ / 2 + 12);
    if (rng_.oneIn(2500))
        gustTenths_ = rng_.range(900, 999);
    // The cap keeps the gust at 999 tenths (99.9) at most, even after the rare high draw.
    gustTenths_ = std::min(gustTenths_, 999);
    r_.gust = gustTenths_ / 10.0;
    r_.avgWind = avgTenths_ / 10.0;
    // Adding 360 before the modulo keeps directions non-negative: 10 - 25 + 360 gives 345. The
    // average direction is drawn around the new gust direction, not its own last value.
    r_.gustDir = (r_.gustDir + rng_.range(-25, 25) + 360) % 360;
    r_.avgDir = (r_.gustDir + rng_.range(-15, 15) + 360) % 360;
    // Chill uses the temperature and average wind set in this step, which needs walkTemperatures
    // to run before walkWind.
    r_.windChill = stationsim::consoleWindChill(r_.outTemp, r_.avgWind);
}

void StationWalk::walkRain()
{
    // A new shower starts only when none is running; rainLeft_ then counts down one per record.
    if (rainLeft_ == 0 && rng_.oneIn(250))
        rainLeft_ = rng_.range(10, 300);
    if (rainLeft_ > 0) {
        --rainLeft_;
        r_.rainRate = rng_.oneIn(40) ? rng_.range(100, 999) : rng_.range(1, 60);
        // The total rises on only some shower records.
        if (rng_.oneIn(4))
            r_.rainTotal = (r_.rainTotal + rng_.range(1, 2)) % 10000;
    } else {
        r_.rainRate = 0;
    }
    // records_ counts every step, including the constructor's, so the counter clears on the
    // 1000th, 2500th and 4000th step, then every 1500 steps.
    if (++records_ % 1500 == 1000) {  // the console's counter cleared
        r_.rainTotal = 0;
        r_.rainSince = r_.clock;
    }
}

void StationWalk::keepExtremes()
{
    if (rng_.oneIn(2000)) {  // the console's memory cleared
        // A cleared memory restarts each extreme at the current value and time.
        r_.outTempMax = r_.outTempMin = {r_.outTemp, r_.clock};
        r_.outHumMax = r_.outHumMin = {double(r_.outHumidity), r_.clock};
        r_.gustMax = {r_.gust, r_.clock};
        r_.gustMaxDir = r_.gustDir;
    }
    // Because the test is >= (and <= for minima), an equal reading moves the extreme's time to
    // now.
    if (r_.outTemp >= r_.outTempMax.value)
        r_.outTempMax = {r_.outTemp, r_.clock};
    if (r_.outTemp <= r_.outTempMin.value)
        r_.outTempMin = {r_.outTemp, r_.clock};
    if (r_.outHumidity >= r_.outHumMax.value)
        r_.outHumMax = {double(r_.outHumidity), r_.clock};
    if (r_.outHumidity <= r_.outHumMin.value)
        r_.outHumMin = {double(r_.outHumidity), r_.clock};
    if (r_.gust >= r_.gustMax.value) {
        r_.gustMax = {r_.gust, r_.clock};
        r_.gustMaxDir = r_.gustDir;
    }
    // These flags flip rather than being set, so each keeps its state until the next rare flip.
    if (rng_.oneIn(1500))
        r_.lowBattery = !r_.lowBattery;
    if (rng_.oneIn(2500))
        r_.gustMaxOverRange = !r_.gustMaxOverRange;
}

void StationWalk::step()
{
    // The order matters: walkWind reads the outdoor temperature just set, and keepExtremes
    // compares the values every walk has produced.
    walkTemperatures();
    walkHumidity();
    walkWind();
    walkRain();
    keepExtremes();
}

QByteArray StationWalk::encode(bool block, QString& note)
{
    // The record is built from the reading first, so faults change only the bytes, never the
    // reading.
    QByteArray bytes = block ? stationsim::makeBlock(r_) : stationsim::makeWindRecord(r_);
    // Every draw is made whatever the record, so the walk after a fault is
    // the same walk.
    if (faultLeft_ == 0 && rng_.oneIn(90)) {
        // A fault marks one sensor for faultLeft_ records and names it in the note on each of
        // them.
        faultSensor_ = rng_.range(0, 6);
        faultLeft_ = rng_.range(1, 15);
    }
    if (faultLeft_ > 0) {
        --faultLeft_;
        const auto sensor = stationsim::Sensor(faultSensor_);
        stationsim::markSensor(bytes, sensor);
        note += QLatin1Char(' ') + stationsim::sensorNames().value(faultSensor_);
    }
    // The value, position and date-kind draws are made before any test, so whether a glitch
    // happens does not shift the draws after it.
    const bool digitGlitch = rng_.oneIn(400);
    const int group = block ? rng_.range(0, 4) : 4;
    const int value = rng_.range(0, 15);
    const int digitDraw = rng_.range(0, 1000);
    if (digitGlitch) {
        const stationsim::Group g = stationsim::Group(group);
        QByteArray part = block ? stationsim::groupOf(bytes, g) : bytes;
        // For a part of 10 bytes the modulus is 2*10 - 4 = 16, so digitDraw 1000 gives n = 3 +
        // 1000 % 16 = 11.
        const int n = 3 + digitDraw % (2 * int(part.size()) - 4);  // not the id, not the checksum
        stationsim::setDigit(part, n, value);
        // The checksum is recomputed after the digit change, so the record keeps a valid checksum
        // and only its value is wrong.
        stationsim::setChecksum(part);
        // A block gets the changed group written back; for a wind record the part is the whole
        // record.
        if (block)
            stationsim::putGroup(bytes, g, part);
        else
            bytes = part;
        note += QStringLiteral(" digit %1:%2=%3").arg(group).arg(n).arg(value);
    }
    const bool badDate = rng_.oneIn(900);
    const int dateKind = rng_.range(0, 2);
    // Only blocks get a broken date, but dateKind is drawn either way.
    if (badDate && block) {
        stationsim::breakDate(bytes, stationsim::BadDate(dateKind));
        note += QLatin1Char(' ') + stationsim::badDateNames().value(dateKind);
    }
    if (rng_.oneIn(500)) {
        stationsim::spoilChecksum(bytes, -1);
        note += QStringLiteral(" bad-checksum");
    }
    return bytes;
}

Record StationWalk::next()
{
    Record out;
    const bool block = blockNext_;
    blockNext_ = !blockNext_;
    out.note = (block ? QStringLiteral("block ") : QStringLiteral("wind "))
               + r_.clock.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // encode draws from rng_ and appends fault names to the note before noise and cut are decided.
    QByteArray bytes = encode(block, out.note);
    const bool noise = rng_.oneIn(700);
    const int noiseLength = rng_.range(1, 40);
    const bool cut = rng_.oneIn(700);
    // Noise and cut are drawn on every record before either is applied; cutTo is drawn from 1 to
    // size - 1.
    const int cutTo = rng_.range(1, int(bytes.size()) - 1);
    if (noise) {
        QByteArray n;
        for (int i = 0; i < noiseLength; ++i)
            n += char(rng_.range(0, 255));
        // Noise reaches the port as its own arrival, ahead of the record.
        out.arrivals << n;
        out.note += QStringLiteral(" after-noise");
    }
    if (cut) {
        bytes.truncate(cutTo);
        out.note += QStringLiteral(" cut-short");
    }
    out.arrivals << bytes;
    // After encoding, the clock moves 5 s and the reading is walked, so time() and reading() then
    // describe the following record.
    r_.clock = r_.clock.addSecs(5);
    step();
    return out;
}

void StationWalk::pass(qint64 ms)
{
    // Only the clock moves here: there is no walk and no block/wind toggle, so the next record
    // carries the same reading.
    r_.clock = r_.clock.addMSecs(ms);
}

void StationWalk::jumpTo(const QDateTime& t)
{
    r_.clock = QDateTime(t.date(), t.time(), Qt::UTC);
    // The next record is a block whatever the alternation was.
    blockNext_ = true;
}

}  // namespace identity
