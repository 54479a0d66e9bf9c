/*
 * Caches the wind rose's face and paints each figure's readings over a copy of it, so the face is
 * drawn only when the picture's size changes.
 */
#include "graphs/RosePicture.h"

#include <QPainter>

namespace graphs {

QImage RosePicture::draw(const QImage& blank, const RoseFigure& figure)
{
    const TwipMapping m(WindPicSize, QRectF(QPointF(0, 0), blank.deviceIndependentSize()));
    // The face is repainted only when the pixel size or pixel ratio differs. A blank of equal size
    // reuses the cached face whatever its content.
    if (face_.size() != blank.size() || face_.devicePixelRatio() != blank.devicePixelRatio()) {
        face_ = blank;
        QPainter painter(&face_);
        paintWindRoseFace(painter, m);
    }
    QImage picture = face_;  // painted on, it becomes a copy: the face stays
    QPainter painter(&picture);
    paintWindRoseReadings(painter, m, figure);
    painter.end();
    return picture;
}

}  // namespace graphs
