#pragma once
// The per-block processing as an ordered list of steps. The station link owns
// the list and runs it, synchronously and in order, after every block's wind
// group (ProcessBlock); app/ fills it once with the steps of every subsystem
// (clock check, day processing, periodic saves, output timers, watchdogs,
// start-up completion, ..., alarm mail), so each subsystem's step is written
// in its own folder and the order stands in one place.
#include <QString>

#include <functional>
#include <vector>

class BlockPipeline {
public:
    struct Step {
        QString name;
        std::function<void()> run;
    };

    void add(const QString& name, std::function<void()> run) { steps_.push_back({name, std::move(run)}); }
    // Runs every step in order; an exception of a step leaves the rest
    // unrun and reaches the caller's error policy.
    void run() const
    {
        for (const Step& s : steps_)
            s.run();
    }
    const std::vector<Step>& steps() const { return steps_; }

private:
    std::vector<Step> steps_;
};
