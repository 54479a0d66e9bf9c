#pragma once
// A widget that shows one graph panel (or the wind rose): the picture drawn
// for it and the labels over it, scaled to the widget's size and kept in
// the panel's proportions (centred, the widget's background around it). It
// forwards clicks and pointer movements with the position in the panel's
// twips. Its pictures are drawn at the screen's device pixel ratio, in the
// panel's logical pixels, so lines and texts are as sharp as the window's.
#include "graphs/GraphGeometry.h"
#include "graphs/GraphOverlays.h"

#include <QImage>
#include <QWidget>
#include <vector>

namespace graphs {

class GraphPanelWidget : public QWidget {
    Q_OBJECT
public:
    // index: the panel's index (0..5; the host's own number for the rose);
    // twipSize: the panel's size in twips.
    GraphPanelWidget(int index, QSizeF twipSize, QWidget* parent = nullptr);

    int index() const { return index_; }
    // Where the panel lies in the widget: the largest rectangle of the
    // panel's proportions, centred.
    QRectF panelRect() const;
    // The panel's twips onto this widget's pixels.
    TwipMapping mapping() const;
    // The panel's size in logical pixels, and a black picture of it to draw
    // on at the device pixel ratio (the screen's, or the one given).
    QSize pictureSize() const;
    QImage blankImage() const { return blankImage(devicePixelRatioF()); }
    QImage blankImage(qreal ratio) const;

    // A new picture: the parts that differ from the one shown are painted
    // again.
    void setImage(const QImage& image);
    const QImage& image() const { return image_; }
    // The picture shown is of the panel's size and pixel ratio now.
    bool pictureFits() const { return fits(image_); }
    void setOverlays(std::vector<OverlayLabel> labels);

signals:
    // A click (left button released over the widget).
    void clicked(int index);
    // The pointer moved to a place of the panel, in twips.
    void pointerMoved(int index, QPointF twips);
    // The widget changed its size: the host draws the panel again.
    void resized(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QSize pixelSize(qreal ratio) const;
    // The picture fills the panel's place pixel for pixel.
    bool fits(const QImage& image) const;

    int index_;
    QSizeF twipSize_;
    QImage image_;
    std::vector<OverlayLabel> overlays_;
};

}  // namespace graphs
