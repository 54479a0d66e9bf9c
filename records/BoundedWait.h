#pragma once
// Waits of the day records that yield to other events but never for ever:
// past the limit the wait gives up and the caller skips its step.
#include <QString>
#include <functional>

namespace boundedwait {

// Serves events while flag is set, at most limitMs on the
// tick count. False when the flag was still set at the limit; then one line
// " <what>: still busy after N s, skipped" goes to log.
bool whileSet(const bool& flag, int limitMs, const QString& what, const std::function<void(const QString&)>& log);

// The same while another program holds the file open (looked at every
// millisecond: its release comes with no event).
bool whileFileInUse(const QString& path, int limitMs, const std::function<void(const QString&)>& log);

}  // namespace boundedwait
