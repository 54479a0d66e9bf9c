#pragma once
// What the redraw draws with: a panel's picture in twips. PainterCanvas draws
// on QPainter targets through TwipMapping; tests record the calls instead.
#include "core/Controls.h"
#include "graphs/GraphGeometry.h"

#include <QFont>
#include <QLineF>
#include <QPointF>
#include <QString>
#include <array>
#include <vector>

class QPainter;

namespace graphs {

class GraphCanvas {
public:
    virtual ~GraphCanvas() = default;
    // Fills the panel with its black background.
    virtual void clear(int panel) = 0;
    virtual void line(int panel, QPointF from, QPointF to, Rgb colour) = 0;
    // A text in the panel's own font, its top-left corner at topLeft.
    virtual void text(int panel, QPointF topLeft, const QString& text, Rgb colour) = 0;
};

// Draws nothing: the redraw's ranges and flags without a picture, for panels
// that no window shows.
class NoCanvas final : public GraphCanvas {
public:
    void clear(int) override {}
    void line(int, QPointF, QPointF, Rgb) override {}
    void text(int, QPointF, const QString&, Rgb) override {}
};

// The font a panel writes its labels in, at a pixel size.
QFont panelFont(double pixelSize);

// Draws on QPainter targets, one per panel (several panels may share one
// painter with different mappings, as on an image of the whole window).
// Lines of one colour in a row are drawn in one call; a line is clipped to
// its panel. Call finish() (or destroy the canvas) before using the picture.
class PainterCanvas final : public GraphCanvas {
public:
    struct Target {
        QPainter* painter = nullptr;
        TwipMapping mapping;
    };
    explicit PainterCanvas(const std::array<Target, 6>& targets);
    ~PainterCanvas() override;

    void clear(int panel) override;
    void line(int panel, QPointF from, QPointF to, Rgb colour) override;
    void text(int panel, QPointF topLeft, const QString& text, Rgb colour) override;
    void finish();

private:
    void flush();
    void select(int panel);

    std::array<Target, 6> targets_;
    std::array<QFont, 6> fonts_;
    std::array<double, 6> ascent_{};
    QPainter* current_ = nullptr;
    int currentPanel_ = -1;
    int pendingPanel_ = -1;
    Rgb pendingColour_;
    std::vector<QLineF> pending_;
};

}  // namespace graphs
