#pragma once
// The wind rose (WindPic): the history of recent gust directions and speeds,
// drawn as dots placed by direction (older ones nearer the centre) and
// coloured red to yellow by speed, with the gust and average markers on the
// rim, a green circle and the letters N, E, S, W. Coordinates are twips of
// the 1540 x 1545 picture, its centre at (750, 750).
#include "core/Controls.h"
#include "graphs/GraphGeometry.h"
#include "graphs/GraphState.h"

#include <QPointF>
#include <array>
#include <vector>

class QPainter;

namespace graphs {

// Adds a reading: the gust direction when it lies in 0..359 (as a whole
// number), the gust speed (m/s) always; a full history drops its oldest.
void addWindReading(WindHistory& h, double WindGValue, double wplotval);

// Moves the marker lines: the gust marker (Line16..18, spread 5 degrees)
// and the average marker (Line19..21, spread 3 degrees).
void DrawWindHistory(WindHistory& h, double WindGValue, double WindAValue);

// A point of the rose at a radius and an angle in degrees.
QPointF rosePoint(double radius, double degrees);

struct WindDot {
    QPointF at;  // twips
    Rgb colour;
};
// The dots of the stored readings, oldest first. Each stands at most
// DotsReach twips from the rose's centre.
std::vector<WindDot> windDots(const WindHistory& h);
constexpr QPointF RoseCentre{750, 750};
constexpr double DotsReach = 510;

// What the readings half of the picture is drawn from: the dots and the
// marker lines. Two equal figures draw the same pixels on one face, so a
// reading that leaves the figure as it was needs no new picture.
struct RoseFigure {
    std::vector<WindDot> dots;
    std::array<MarkerLine, 6> markers;  // Line16..Line21
    bool markersVisible = false;
    bool operator==(const RoseFigure& o) const;
};
RoseFigure roseFigure(const WindHistory& h);

// UpdateWindHistory's bookkeeping: the reading added and the markers moved.
// Paint the picture afterwards with paintWindRose.
void UpdateWindHistory(WindHistory& h, double WindGValue, double WindAValue, double wplotval);

// Draws the whole picture (background, circle, letters, dots, markers) on a
// painter through the mapping of the picture's twips.
void paintWindRose(QPainter& painter, const TwipMapping& mapping, const WindHistory& h);
// Its two halves: the face (background, circle and letters), the same for
// every reading of one size, and the readings drawn over it.
void paintWindRoseFace(QPainter& painter, const TwipMapping& mapping);
void paintWindRoseReadings(QPainter& painter, const TwipMapping& mapping, const WindHistory& h);
void paintWindRoseReadings(QPainter& painter, const TwipMapping& mapping, const RoseFigure& figure);

}  // namespace graphs
