#pragma once
// The station link's calls into the subsystems above it; app/ fills them.
// The dispatcher hands each consumer what it works on at its fixed point of
// a record's decoding, so every consumer sees the reading exactly where it
// always has. An unset hook is skipped.
#include "station/StationReading.h"

#include <QByteArray>
#include <functional>
#include <vector>

struct StationClock;

struct StationHooks {
    // A block's time group has given a valid station date, before the rest of
    // its groups: the station's clock (the UTC texts).
    std::function<void(const StationClock&)> afterStationTime;
    // A separate wind record's wind has been applied, before its wind chill
    // is made: the record's reading (today's gust and chill; the chill the
    // record finds is the previous reading's), then the wind history.
    std::function<void(const StationReading&)> afterWindRecord;
    // A block's last group has been applied: the per-block processing with
    // the block's reading (app/BlockSteps: every subsystem's work, in order).
    std::function<void(const StationReading&)> afterBlock;
    // Each record's bytes once its decoder has returned, accepted or not (the
    // LAN relay); the framing runs them, a LAN client never.
    std::vector<std::function<void(const QByteArray&)>> afterRecord;
};
