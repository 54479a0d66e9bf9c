#pragma once
#include <QPoint>

struct SetupContext;

namespace ModGeoplot {

// The world map of the location dialog: plate carree, two pixels per degree,
// west at the left, north at the top, longitude 0 in the middle.
constexpr int MapWidth = 721;
constexpr int MapHeight = 360;

// The pixel of a position in whole degrees (east and north positive) on a
// map of width x height pixels.
QPoint mapPoint(int width, int height, int longitude, int latitude);

// Moves the location dialog's cross-hair lines and marker to the position.
void GeoPlot(SetupContext& p, int longitude, int latitude);

}  // namespace ModGeoplot
