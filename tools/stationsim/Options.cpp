/*
 * Declares the simulator's command-line options and turns a parsed command line into SimOptions:
 * line and timing settings, the starting reading and the fault plan. readOptions first rejects the
 * two exclusive option pairs and reads the line numbers. It then passes the same parser to
 * readReading and readFaults. Each step stops at its first bad option and returns false, putting a
 * message in error when error is not null. Everything is built in a local copy, so on failure the
 * caller's SimOptions is left as it was.
 */
#include "tools/stationsim/Options.h"

#include <cmath>
#include <type_traits>

namespace stationsim {
namespace {

QString sensorList() { return sensorNames().join(", "); }

// Reads a number option; absent leaves the value alone.
template <typename T>
bool number(const QCommandLineParser& p, const QString& name, double lo, double hi, T& out,
            QString* error)
{
    // An absent option returns true before value() is read, so a default registered in addOptions
    // never reaches the field; the field keeps its initial value.
    if (!p.isSet(name))
        return true;
    bool ok = false;
    const double v = p.value(name).toDouble(&ok);
    // Rejects text that is not a number, values outside lo..hi, and fractions when T is an integer
    // type. For example, --count 2.5 fails, while --temp 12.34 is accepted into a double.
    if (!ok || v < lo || v > hi || (std::is_integral_v<T> && v != std::floor(v))) {
        if (error)
            *error = QString("--%1: expected a number from %2 to %3, got \"%4\"")
                         .arg(name).arg(lo).arg(hi).arg(p.value(name));
        return false;
    }
    // For integer targets v was checked to be whole, so this cast drops no fraction.
    out = T(v);
    return true;
}

bool seconds(const QCommandLineParser& p, const QString& name, qint64& ms, QString* error)
{
    double s = 0;
    // Fractions of a second are allowed, up to 1e7 s. For example, 1.5 becomes 1500 ms.
    if (!number(p, name, 0, 1e7, s, error))
        return false;
    // s is still 0 when the option is absent; without this check an absent option would overwrite
    // ms with 0.
    if (p.isSet(name))
        ms = qint64(std::llround(s * 1000));
    return true;
}

bool readReading(const QCommandLineParser& p, const QDateTime& now, Reading& r, QString* error)
{
    QDateTime clock = now;
    if (p.isSet("start")) {
        clock = QDateTime::fromString(p.value("start"), "yyyy-MM-dd HH:mm:ss");
        if (!clock.isValid()) {
            if (error)
                *error = "--start: expected \"YYYY-MM-DD HH:MM:SS\", got \"" + p.value("start") + "\"";
            return false;
        }
    }
    // Drops the milliseconds, so the console clock starts on a whole second even when it is taken
    // from now.
    clock.setTime(QTime(clock.time().hour(), clock.time().minute(), clock.time().second()));
    // The whole reading comes from readingAt(clock); the options below only override single
    // fields.
    r = readingAt(clock);
    // -1 means --wind was not given, so the wind speeds from readingAt stay. 0 is a valid speed
    // and sets both the average and the gust to 0.
    double wind = -1;
    if (!number(p, "temp", -79.9, 79.9, r.outTemp, error)
        || !number(p, "humidity", 0, 100, r.outHumidity, error)
        || !number(p, "pressure", 0, 9999, r.pressure, error)
        || !number(p, "rain-total", 0, 9999, r.rainTotal, error)
        || !number(p, "rain-rate", 0, 999, r.rainRate, error)
        || !number(p, "direction", 0, 359, r.avgDir, error)
        || !number(p, "wind", 0, 70, wind, error))
        return false;
    // Rounds to tenths, the resolution the encoder sends, so the extremes and the wind chill use
    // the same value. For example, 12.34 becomes 12.3.
    r.outTemp = std::round(r.outTemp * 10) / 10;
    if (wind >= 0) {
        r.avgWind = std::round(wind * 10) / 10;
        // The gust is 1.3 times the average, rounded to tenths. For example, wind 3.1 gives 3.1 ×
        // 13 = 40.3, rounded to 40, so the gust is 4.0 m/s.
        r.gust = std::round(wind * 13) / 10;
    }
    r.gustDir = r.avgDir;
    r.lowBattery = p.isSet("low-battery");
    // The stored extremes and the console's chill follow the chosen values.
    r.outTempMax = r.outTempMin = {r.outTemp, clock};
    r.outHumMax = r.outHumMin = {double(r.outHumidity), clock};
    r.gustMax = {r.gust, clock};
    r.gustMaxDir = r.gustDir;
    // Computed last, from the final temperature and average wind.
    r.windChill = consoleWindChill(r.outTemp, r.avgWind);
    return true;
}

bool readFaults(const QCommandLineParser& p, FaultPlan& f, QString* error)
{
    // Rates start at 1. Without the option, a rate keeps its FaultPlan default. checksumGroup then
    // stays -1, which spreads the spoilt checksum over the groups in turn.
    if (!number(p, "fault-checksum-every", 1, 1e9, f.badChecksum.every, error)
        || !number(p, "fault-checksum-group", 0, 4, f.checksumGroup, error)
        || !number(p, "fault-truncate-every", 1, 1e9, f.truncate.every, error)
        || !number(p, "fault-garbage-every", 1, 1e9, f.garbage.every, error)
        || !number(p, "fault-sensor-every", 1, 1e9, f.sensorRate.every, error)
        || !number(p, "fault-invalid-date-every", 1, 1e9, f.badDateRate.every, error)
        || !seconds(p, "silence-after-s", f.silenceAfterMs, error)
        || !seconds(p, "silence-for-s", f.silenceForMs, error))
        return false;
    f.silenceRepeats = p.isSet("silence-repeat");

    // Each repeat of --fault-sensor and each comma-separated part adds one sensor. Empty parts
    // such as in "rain,,wind" are skipped, and a sensor named twice is added twice.
    for (const QString& name : p.values("fault-sensor")) {
        for (const QString& part : name.split(',', Qt::SkipEmptyParts)) {
            const auto s = sensorFromName(part);
            if (!s) {
                if (error)
                    *error = "--fault-sensor: unknown sensor \"" + part + "\" (one of " + sensorList() + ")";
                return false;
            }
            f.sensors << *s;
        }
    }
    // The kind has a registered default of "day0", so it is always checked, even when no date
    // fault is asked for.
    const auto d = badDateFromName(p.value("fault-invalid-date-kind"));
    if (!d) {
        if (error)
            *error = "--fault-invalid-date-kind: expected one of " + badDateNames().join(", ");
        return false;
    }
    // Giving --fault-invalid-date-kind alone also turns the date fault on.
    if (p.isSet("fault-invalid-date") || p.isSet("fault-invalid-date-kind"))
        f.badDate = d;

    const QString on = p.value("fault-on");
    if (on != "blocks" && on != "wind" && on != "both") {
        if (error)
            *error = "--fault-on: expected blocks, wind or both";
        return false;
    }
    // "wind" hits only wind records, "blocks" only blocks, and "both" sets both flags.
    f.onBlocks = on != "wind";
    f.onWindRecords = on != "blocks";

    // With once set, Rate::hits is true only for record number every, the first record the rate
    // reaches.
    if (p.isSet("fault-once")) {
        for (Rate* r : {&f.badChecksum, &f.truncate, &f.garbage, &f.sensorRate, &f.badDateRate})
            r->once = true;
    }
    return true;
}

}  // namespace

void addOptions(QCommandLineParser& p)
{
    // Options given four entries carry a default that value() returns when the option is absent.
    // number() still reads only options actually given.
    p.setApplicationDescription(
        "Plays a WM-918 weather-station console on a pseudo-terminal (or a named device): "
        "a 141-byte block every 10 s and a 27-byte wind record every 5 s.");
    p.addHelpOption();
    p.addOptions({
        {"link", "Make a symbolic link to the pseudo-terminal at <path>.", "path"},
        {"device", "Write to this existing device instead of a new pseudo-terminal.", "path"},
        {"start", "Console clock start, \"YYYY-MM-DD HH:MM:SS\" (default: now).", "time"},
        {"block-ms", "Milliseconds between blocks (default 10000).", "ms", "10000"},
        {"wind-ms", "Milliseconds between wind records (default 5000).", "ms", "5000"},
        {"count", "Stop after <n> blocks.", "n"},
        {"clock-rate", "Run the console clock <n> times as fast as real time (default 1); with "
                       "--block-ms 1000 and 10 a block still comes every 10 s of console time.", "n", "1"},
        {"walk", "Let the readings wander slowly (a seeded random walk)."},
        {"fixed", "Keep the readings fixed (the default)."},
        {"seed", "Seed of the random walk (default 1).", "n", "1"},
        {"temp", "Outdoor temperature in °C (default 12).", "C"},
        {"humidity", "Outdoor humidity in % (default 60).", "percent"},
        {"pressure", "Sea-level pressure in hPa (default 1013).", "hPa"},
        {"rain-total", "The console's rain counter in mm (default 0).", "mm"},
        {"rain-rate", "Rain rate in mm per hour (default 0).", "mm"},
        {"wind", "Average wind speed in m/s; gusts are 1.3 times it (default 3.1).", "m/s"},
        {"direction", "Wind direction in degrees (default 260).", "degrees"},
        {"low-battery", "Set the console's low-battery flag."},
        {"fault-checksum-every", "Spoil one group's checksum in every <n>-th record.", "n"},
        {"fault-checksum-group", "The group whose checksum is spoilt, 0-4 (default: in turn).", "index"},
        {"fault-truncate-every", "Cut every <n>-th record short (blocks to 100, wind records to 20 bytes).", "n"},
        {"fault-garbage-every", "Send 16 noise bytes before every <n>-th record.", "n"},
        {"fault-sensor", "Mark a sensor error: " + sensorList() + " (repeat or separate with commas).", "kind"},
        {"fault-sensor-every", "Mark the sensor error in every <n>-th record (default 1).", "n"},
        {"fault-invalid-date", "Send an impossible date (day 0 unless --fault-invalid-date-kind says otherwise)."},
        {"fault-invalid-date-kind", "The impossible date: day0, month0 or month13 (default day0).", "kind", "day0"},
        {"fault-invalid-date-every", "Send the impossible date in every <n>-th block (default 1).", "n"},
        {"fault-on", "Records the faults count and hit: blocks, wind or both (default blocks).", "kinds", "blocks"},
        {"fault-once", "Apply each fault only once, to the first record its rate hits."},
        {"silence-after-s", "Stop sending after <s> seconds ...", "s"},
        {"silence-for-s", "... for <s> seconds.", "s"},
        {"silence-repeat", "Repeat the silence: send for silence-after-s, stop for silence-for-s, and so on."},
    });
}

bool readOptions(const QCommandLineParser& p, const QDateTime& now, SimOptions& out, QString* error)
{
    SimOptions o;
    if (p.isSet("walk") && p.isSet("fixed")) {
        if (error)
            *error = "--walk and --fixed exclude each other";
        return false;
    }
    if (p.isSet("link") && p.isSet("device")) {
        if (error)
            *error = "--link and --device exclude each other";
        return false;
    }
    // Only --walk chooses the random walk; --fixed or neither option gives fixed readings.
    o.motion = p.isSet("walk") ? Motion::Walk : Motion::Fixed;
    o.line.linkPath = p.value("link");
    o.line.devicePath = p.value("device");
    // The seed may be any 32-bit unsigned value, the clock rate 1 to 3600, and the count at least
    // 1.
    if (!number(p, "seed", 0, 4294967295.0, o.seed, error)
        || !number(p, "block-ms", 0, 1e9, o.line.blockMs, error)
        || !number(p, "wind-ms", 0, 1e9, o.line.windMs, error)
        || !number(p, "count", 1, 1e9, o.line.maxBlocks, error)
        || !number(p, "clock-rate", 1, 3600, o.line.clockRate, error)
        || !readReading(p, now, o.start, error) || !readFaults(p, o.faults, error))
        return false;
    // Reached only after every option has been read successfully.
    out = o;
    return true;
}

}  // namespace stationsim
