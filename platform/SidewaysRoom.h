#pragma once
// Where a scroll area's contents would scroll sideways, their sentence boxes
// (fitted AtLeast to their longest usual sentence) give up width first:
// each the same share of what its sentence needs, down to half of it, a
// long sentence then going on over a further line. They give way only
// where that spares the sideways scroll; on a screen too small for that
// every sentence stays on its line and the contents scroll.
#include <QList>

class QLineEdit;
class QScrollArea;

namespace platform {

void spareSidewaysScroll(QScrollArea& scroll, const QList<QLineEdit*>& sentences);

}  // namespace platform
