/*
 * Turns the panel labels kept in GraphState into OverlayLabel entries with fixed twip places,
 * sizes and alignments, and paints such a list over a panel through its TwipMapping. panelOverlays
 * decides what is shown, while paintOverlays only draws.
 */
#include "graphs/GraphOverlays.h"

#include <QFont>
#include <QPainter>

#include <cmath>

namespace graphs {
namespace {

QFont labelFont(const TwipMapping& m, double points, bool bold)
{
    QFont f;
    // Sans-serif hint for when neither family is installed.
    f.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
    f.setStyleHint(QFont::SansSerif);
    // Rounded to whole pixels, at least 1.
    f.setPixelSize(std::max(1, int(std::lround(m.fontPixels(points)))));
    f.setBold(bold);
    return f;
}

void add(std::vector<OverlayLabel>& out, const Label& l, TwipRect rect, double points, bool bold,
         Qt::Alignment align, bool black = false)
{
    // A hidden label or an empty caption gives no entry, so nothing is drawn or repainted for it.
    if (l.Visible && !l.Caption.isEmpty())
        out.push_back({l.Caption, rect, l.ForeColor, black, points, bold, align});
}

}  // namespace

std::vector<OverlayLabel> panelOverlays(const GraphState& g, int panel, const Label* lowBattery)
{
    std::vector<OverlayLabel> out;
    // An out-of-range panel gives an empty list.
    if (panel < 0 || panel >= PanelCount)
        return out;
    const GraphPanelLabels& l = g.panels;
    // Small panels carry only their caption, in 6.75 pt.
    if (!isLarge(panel)) {
        add(out, l.gLabel12[panel], SmallCaptionRect, 6.75, false, Qt::AlignRight | Qt::AlignTop);
        return out;
    }
    add(out, l.gLabel12[0], LargeCaptionRect, 12, true, Qt::AlignRight | Qt::AlignTop);
    const Qt::Alignment centred = Qt::AlignHCenter | Qt::AlignTop;
    // The three legends are bold on a black background.
    add(out, l.Label23, Label23Rect, 8.25, true, centred, true);
    add(out, l.Label22, Label22Rect, 8.25, true, centred, true);
    add(out, l.Label24, Label24Rect, 8.25, true, centred, true);
    add(out, l.gLabel13, gLabel13Rect, 8.25, false, Qt::AlignLeft | Qt::AlignTop);
    add(out, l.gLabel14, gLabel14Rect, 8.25, false, Qt::AlignRight | Qt::AlignTop);
    if (lowBattery)
        add(out, *lowBattery, Label18Rect, 12, true, Qt::AlignLeft | Qt::AlignTop);
    return out;
}

void paintOverlays(QPainter& painter, const TwipMapping& m, const std::vector<OverlayLabel>& labels)
{
    // The save and restore keep the clip, font and pen set for each label away from later drawing.
    painter.save();
    for (const OverlayLabel& l : labels) {
        const QRectF r = m.toPixels(l.rect.rect());
        // The clip keeps each text inside its place, which GraphPanelWidget::setOverlays relies on
        // when it repaints only the places of labels that changed.
        painter.setClipRect(r);
        if (l.blackBackground)
            painter.fillRect(r, Qt::black);
        painter.setFont(labelFont(m, l.points, l.bold));
        painter.setPen(QColor(l.colour.r, l.colour.g, l.colour.b));
        painter.drawText(r, int(l.align) | Qt::TextSingleLine, l.text);
    }
    painter.restore();
}

}  // namespace graphs
