#pragma once
// Turns a reading into the bytes the console sends. Pure functions: the same
// reading always gives the same bytes, every checksum right.
#include "tools/stationsim/Frame.h"
#include "tools/stationsim/Reading.h"

#include <QByteArray>

namespace stationsim {

// One group with its id and checksum.
QByteArray makeGroup(Group g, const Reading& r);
// The 141-byte block: the five groups back to back.
QByteArray makeBlock(const Reading& r);
// The 27-byte wind record sent between blocks (the block's wind group alone).
QByteArray makeWindRecord(const Reading& r);

}  // namespace stationsim
