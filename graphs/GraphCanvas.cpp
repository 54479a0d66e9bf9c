/*
 * Draws the graph panels on QPainter targets, converting twip coordinates to pixels through each
 * panel's TwipMapping. select keeps track of which painter and panel are current and clips the
 * painter to the panel's pixel rectangle. Lines of one panel and colour that come in a row collect
 * in pending_ and go out in a single drawLines call. clear, text, any change of panel or colour,
 * and finish all flush first, so the drawing order is kept. A panel with a null painter takes its
 * calls without drawing.
 */
#include "graphs/GraphCanvas.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace graphs {
namespace {

// Coordinates far outside a panel (a value far outside its range) are held
// at a distance the raster engine handles; the clip hides them anyway.
constexpr double Far = 100000;

QColor qcolor(Rgb c)
{
    return QColor(c.r, c.g, c.b);
}

double held(double v)
{
    // Each twip coordinate is clamped to plus or minus 100000 before it is mapped, so a wild value
    // still maps to a finite pixel.
    return std::clamp(v, -Far, Far);
}

}  // namespace

QFont panelFont(double pixelSize)
{
    QFont f;
    f.setFamilies({QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("DejaVu Sans")});
    f.setStyleHint(QFont::SansSerif);
    // The pixel size is rounded to an integer and kept at least 1, because QFont needs a positive
    // pixel size.
    f.setPixelSize(std::max(1, int(std::lround(pixelSize))));
    return f;
}

PainterCanvas::PainterCanvas(const std::array<Target, 6>& targets) : targets_(targets)
{
    for (int p = 0; p < 6; ++p) {
        // The large and small point sizes are turned into pixels through each panel's own mapping.
        // The ascent is cached so that text() can place each baseline.
        fonts_[p] = panelFont(targets_[p].mapping.fontPixels(isLarge(p) ? LargePanelFontPt : SmallPanelFontPt));
        ascent_[p] = QFontMetricsF(fonts_[p]).ascent();
    }
    pending_.reserve(4096);
}

PainterCanvas::~PainterCanvas()
{
    finish();
}

void PainterCanvas::finish()
{
    // Pending lines are drawn before the clip is released, so they still land inside their panel.
    flush();
    if (current_)
        current_->setClipping(false);
    current_ = nullptr;
    currentPanel_ = -1;
}

void PainterCanvas::select(int panel)
{
    // Returning early for the same panel avoids resetting the clip for every call.
    if (panel == currentPanel_)
        return;
    QPainter* p = targets_[panel].painter;
    // Clipping is switched off only when the panel uses a different painter. A shared painter just
    // gets the new panel's clip rectangle.
    if (current_ && current_ != p)
        current_->setClipping(false);
    current_ = p;
    currentPanel_ = panel;
    if (p)
        p->setClipRect(targets_[panel].mapping.pixelRect());
}

void PainterCanvas::flush()
{
    if (pending_.empty())
        return;
    // The batch is drawn on its own panel, which may switch the painter and clip.
    select(pendingPanel_);
    if (current_) {
        current_->setPen(QPen(qcolor(pendingColour_), 1));
        current_->drawLines(pending_.data(), int(pending_.size()));
    }
    // The batch is emptied even when the panel has no painter, so those lines are dropped.
    pending_.clear();
}

void PainterCanvas::clear(int panel)
{
    // Panel numbers outside 0 to 5 are ignored.
    if (panel < 0 || panel >= 6)
        return;
    flush();
    select(panel);
    if (current_)
        current_->fillRect(targets_[panel].mapping.pixelRect(), Qt::black);
}

void PainterCanvas::line(int panel, QPointF from, QPointF to, Rgb colour)
{
    // Lines with a NaN or infinite end are dropped before they can start or break a batch.
    if (panel < 0 || panel >= 6 || !std::isfinite(from.x()) || !std::isfinite(from.y()) || !std::isfinite(to.x())
        || !std::isfinite(to.y()))
        return;
    // A new panel or colour ends the current batch, because one drawLines call uses a single pen.
    if (panel != pendingPanel_ || !(colour == pendingColour_)) {
        flush();
        pendingPanel_ = panel;
        pendingColour_ = colour;
    }
    const TwipMapping& m = targets_[panel].mapping;
    pending_.emplace_back(m.toPixels({held(from.x()), held(from.y())}), m.toPixels({held(to.x()), held(to.y())}));
}

void PainterCanvas::text(int panel, QPointF topLeft, const QString& text, Rgb colour)
{
    if (panel < 0 || panel >= 6)
        return;
    flush();
    select(panel);
    if (!current_)
        return;
    current_->setFont(fonts_[panel]);
    current_->setPen(qcolor(colour));
    const QPointF at = targets_[panel].mapping.toPixels(topLeft);
    // QPainter::drawText with a point takes the baseline, so adding the font's ascent puts the
    // text's top at topLeft.
    const QPointF baseline(at.x(), at.y() + ascent_[panel]);
    current_->drawText(baseline, text);
}

}  // namespace graphs
