#pragma once
// The station link's calls into the subsystems above it; app/ fills them.
// The dispatcher hands each decoded reading (StationDecoding::decoded) to
// these lists at fixed points of the record's decoding, so every consumer
// sees the reading exactly where it always has.
#include "station/BlockPipeline.h"

#include <QByteArray>
#include <functional>
#include <vector>

struct StationHooks {
    // A block's time group has given a valid station date, before the rest of
    // its groups: the UTC texts.
    BlockPipeline afterStationTime;
    // A separate wind record's wind has been applied, before its wind chill
    // is made: today's gust and chill (the chill the record finds is the
    // previous reading's), then the wind history.
    BlockPipeline afterWindRecord;
    // A block's last group has been applied: the per-block processing
    // (ProcessBlock), in order.
    BlockPipeline afterBlock;
    // Each record's bytes once its decoder has returned, accepted or not (the
    // LAN relay); the framing runs them, a LAN client never.
    std::vector<std::function<void(const QByteArray&)>> afterRecord;
};
