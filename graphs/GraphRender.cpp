/*
 * Builds a PainterCanvas over six targets and runs newdata on it, so the same drawing code fills
 * either one picture per panel widget or one window-sized picture. Each target pairs a painter
 * with the mapping from its panel's twips to pixels.
 */
#include "graphs/GraphRender.h"

#include "graphs/GraphCanvas.h"
#include "graphs/GraphOverlays.h"

#include <QPainter>

#include <memory>

namespace graphs {

void drawOnPictures(const std::array<QImage*, 6>& images, const std::function<void(GraphCanvas&)>& draw)
{
    // The painters live to the end of the function, past canvas.finish, and ending each closes
    // painting on its picture.
    std::array<std::unique_ptr<QPainter>, 6> painters;
    std::array<PainterCanvas::Target, 6> targets;
    for (int p = 0; p < PanelCount; ++p) {
        QImage* image = images[p];
        // A null pointer or picture leaves that panel's target unset.
        if (!image || image->isNull())
            continue;
        painters[p] = std::make_unique<QPainter>(image);
        // Mapped to the logical size; the painter applies the picture's pixel ratio.
        targets[p] = {painters[p].get(), TwipMapping(panelSize(p), QRectF(QPointF(0, 0), image->deviceIndependentSize()))};
    }
    PainterCanvas canvas(targets);
    draw(canvas);
    canvas.finish();
}

void renderPanels(GraphState& g, GraphRunFlags& flags, const std::array<QImage*, 6>& images,
                  const NewdataHooks& hooks)
{
    drawOnPictures(images, [&](GraphCanvas& canvas) { newdata(g, canvas, flags, hooks); });
}

TwipMapping windowPanelMapping(int panel, double twipsPerPixel, QPointF origin)
{
    const TwipRect& r = PanelRects[panel];
    // At 15 twips a pixel panel 1 starts at 672, 232.
    const double k = twipsPerPixel > 0 ? 1.0 / twipsPerPixel : 1.0;
    return TwipMapping::atResolution(panelSize(panel), twipsPerPixel, origin + QPointF(r.left * k, r.top * k));
}

void renderWindowGraphs(GraphState& g, GraphRunFlags& flags, QImage& image, double twipsPerPixel, bool overlays,
                        const NewdataHooks& hooks)
{
    QPainter painter(&image);
    std::array<PainterCanvas::Target, 6> targets;
    for (int p = 0; p < PanelCount; ++p)
        targets[p] = {&painter, windowPanelMapping(p, twipsPerPixel)};
    {
        PainterCanvas canvas(targets);
        newdata(g, canvas, flags, hooks);
        canvas.finish();
    }
    // No low-battery label is passed here.
    if (overlays)
        for (int p = 0; p < PanelCount; ++p)
            paintOverlays(painter, targets[p].mapping, panelOverlays(g, p));
}

}  // namespace graphs
