#pragma once
// The wind rose's legend beside it: what the dots and the rim markers mean,
// each colour word and marker in the rose's colour as it reads on the
// legend's background (the window's, light or dark): the words as text, the
// markers as symbols (platform/ReadableColour.h).
#include <QColor>
#include <QString>

namespace graphs {

struct RoseLegendColours {
    QColor red, yellow;               // the words for the lightest and the strongest gust
    QColor gustMarker, averageMarker;  // the rim markers' triangles
};

RoseLegendColours roseLegendColours(QColor background);

// The legend's rich text on background.
QString roseLegendText(QColor background);

}  // namespace graphs
