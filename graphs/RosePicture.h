#pragma once
// The wind rose's picture: its face (background, circle, letters) drawn once
// for each size and pixel ratio, the readings painted over a copy of it.
#include "graphs/WindHistory.h"

#include <QImage>

namespace graphs {

class RosePicture {
public:
    // The rose of the figure on a black picture of the rose's size (drawn
    // in its logical pixels at its pixel ratio).
    QImage draw(const QImage& blank, const RoseFigure& figure);

private:
    QImage face_;
};

}  // namespace graphs
