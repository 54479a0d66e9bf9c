#pragma once
// ostrelraw.txt: the current reading and today's extremes in station units,
// 39 fields joined by "|", one line.
#include "publish/PublishState.h"
#include "publish/TagContext.h"

#include <QByteArray>

namespace publish {

inline constexpr int kRawDataFields = 39;

// The line with its CR LF.
QByteArray rawDataLine(const TagContext& c, const PublishState& s);

}  // namespace publish
