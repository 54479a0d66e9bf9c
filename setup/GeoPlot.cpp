/*
 * Turns a whole-degree position into a pixel on the location dialog's world map, then stores the
 * cross-hair and marker positions that the map view paints.
 */
#include "setup/GeoPlot.h"

#include "core/NumberText.h"
#include "setup/SetupContext.h"

#include <algorithm>
#include <cstdlib>

namespace ModGeoplot {

QPoint mapPoint(int width, int height, int longitude, int latitude)
{
    // For the 721 by 360 map: kx = round(2.0028) = 2, ky = 2, cx = round(360.5) = 360 by
    // half-even, and cy = 180.
    const int kx = int(num::roundHalfEven(width / 360.0));
    const int ky = int(num::roundHalfEven(height / 180.0));
    const int cx = int(num::roundHalfEven(width / 2.0));
    const int cy = int(num::roundHalfEven(height / 2.0));
    int x = cx;
    if (longitude > 0)
        x = longitude * kx + cx;
    else if (longitude < 0)
        x = longitude == -180 ? 1 : (180 - std::abs(longitude)) * kx;
    int y = cy;
    if (latitude > 0)
        y = (90 - latitude) * ky;
    else if (latitude < 0)
        y = latitude == -90 ? height - 1 : (90 + std::abs(latitude)) * ky;
    return {std::clamp(x, 0, width - 1), std::clamp(y, 0, height - 1)};
}

void GeoPlot(SetupContext& p, int longitude, int latitude)
{
    const QPoint pt = mapPoint(MapWidth, MapHeight, longitude, latitude);
    LocationDialogState& d = p.locationDialog;
    d.Line1X = pt.x();
    d.Line2Y = pt.y();
    // The marker's corner is kept offset from the crossing point; the map view compensates when it
    // paints the marker.
    d.Shape1Left = pt.x() - 5;
    d.Shape1Top = pt.y() - 7;
}

}  // namespace ModGeoplot
