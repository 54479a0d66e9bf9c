#pragma once
// What the console sends next: the scenario's reading framed as a block or a
// wind record, with the planned faults applied. No I/O; each returned byte
// array is meant to go out in one write.
#include "tools/stationsim/Faults.h"
#include "tools/stationsim/Scenario.h"

#include <QByteArray>
#include <QList>
#include <random>

namespace stationsim {

class Transmitter {
public:
    explicit Transmitter(Scenario scenario, FaultPlan plan = {});

    // Lets console time pass (the scenario's clock and the silence fault).
    void advance(qint64 ms) { scenario_.advance(ms); }

    // The writes for the next block or wind record: the record, preceded by
    // noise when that fault hits; empty while the console is silent (a
    // silent period sends nothing and counts no record).
    QList<QByteArray> nextBlock();
    QList<QByteArray> nextWindRecord();

    int blocks() const { return blocks_; }
    int windRecords() const { return windRecords_; }
    bool silent() const { return plan_.silentAt(scenario_.elapsedMs()); }

    Scenario& scenario() { return scenario_; }
    const FaultPlan& plan() const { return plan_; }

private:
    QList<QByteArray> finish(QByteArray record, int n, bool isBlock);
    QByteArray garbage();

    Scenario scenario_;
    FaultPlan plan_;
    std::mt19937 noise_{20240u};
    int blocks_ = 0;
    int windRecords_ = 0;
};

}  // namespace stationsim
