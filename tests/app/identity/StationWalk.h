#pragma once
// The console of the identity run: a seeded walk of every reading across its
// range (negatives, zero and sign changes, calm, humidity at 100 %, rain
// showers, counter resets and wrap-round), with sensor error marks for each
// sensor and the odd faulty record, sent as the console sends it: a block
// every 10 s and a wind record between two blocks.
#include "app/identity/Rng.h"
#include "tools/stationsim/Reading.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

namespace identity {

struct Record {
    QList<QByteArray> arrivals;  // what reaches the serial port, one arrival each
    QString note;                // the record as the dump lists it
};

class StationWalk {
public:
    StationWalk(quint64 seed, const QDateTime& start);

    // The console's clock now: its date and time as the console shows them
    // (no zone, no daylight saving).
    const QDateTime& time() const { return r_.clock; }
    // The readings the next record carries.
    const stationsim::Reading& reading() const { return r_; }
    // The next record, 5 s after the last one.
    Record next();
    // The console's clock moves on by ms without a record (silence).
    void pass(qint64 ms);
    // The console's clock jumps to t (set by hand, or the computer stopped);
    // the next record is a block.
    void jumpTo(const QDateTime& t);

private:
    void step();
    void walkTemperatures();
    void walkHumidity();
    void walkWind();
    void walkRain();
    void keepExtremes();
    QByteArray encode(bool block, QString& note);

    Rng rng_;
    stationsim::Reading r_;
    bool blockNext_ = true;
    // Tenths of a degree, and where each temperature is heading.
    int outTenths_ = 85, inTenths_ = 205, outTarget_ = 85;
    int gustTenths_ = 30, avgTenths_ = 20, windTarget_ = 30;
    int rainLeft_ = 0;         // records of the shower still to come
    int faultLeft_ = 0;        // records the current sensor error still lasts
    int faultSensor_ = 0;
    int records_ = 0;
};

}  // namespace identity
