#pragma once
// An ordered list of named steps that a decoded reading is handed to. The
// dispatcher runs each list, synchronously and in order, at its point of a
// record's decoding (StationHooks); app/ fills the lists once with the steps
// of every subsystem, so each subsystem's step is written in its own folder
// and the order stands in one place.
#include "station/StationReading.h"

#include <QString>

#include <functional>
#include <utility>
#include <vector>

class BlockPipeline {
public:
    using Run = std::function<void(const StationReading&)>;
    struct Step {
        QString name;
        Run run;
    };

    void add(const QString& name, Run run) { steps_.push_back({name, std::move(run)}); }
    // A step that works on its subsystem's own state and reads nothing of the
    // reading it is handed.
    void add(const QString& name, std::function<void()> run)
    {
        add(name, Run([f = std::move(run)](const StationReading&) { f(); }));
    }
    // Runs every step in order with the reading; an exception of a step
    // leaves the rest unrun and reaches the caller's error policy.
    void run(const StationReading& reading) const
    {
        for (const Step& s : steps_)
            s.run(reading);
    }
    const std::vector<Step>& steps() const { return steps_; }

private:
    std::vector<Step> steps_;
};
