#pragma once
// Redraws of the graph panels onto pictures: six panel pictures (one per
// panel widget), or one picture of the main window's size with the panels
// at their places in the window.
#include "graphs/GraphDrawing.h"
#include "graphs/GraphGeometry.h"
#include "graphs/GraphRunFlags.h"
#include "graphs/GraphState.h"

#include <QImage>
#include <array>
#include <functional>

namespace graphs {

class GraphCanvas;

// Runs draw on a canvas of six pictures, each mapped from its panel's twips
// to its size in logical pixels (drawn at its pixel ratio); a null picture
// is left out.
void drawOnPictures(const std::array<QImage*, 6>& images, const std::function<void(GraphCanvas&)>& draw);

// newdata onto six pictures, each mapped from its panel's twips to its size.
void renderPanels(GraphState& g, GraphRunFlags& flags, const std::array<QImage*, 6>& images,
                  const NewdataHooks& hooks = {});

// The mapping of panel index onto a picture of the window at twipsPerPixel,
// the window's client area starting at origin.
TwipMapping windowPanelMapping(int panel, double twipsPerPixel, QPointF origin = {});

// newdata onto one picture of the window, the panels at their places; with
// overlays, the captions, legends and time labels are drawn over them.
void renderWindowGraphs(GraphState& g, GraphRunFlags& flags, QImage& image, double twipsPerPixel,
                        bool overlays = true, const NewdataHooks& hooks = {});

}  // namespace graphs
