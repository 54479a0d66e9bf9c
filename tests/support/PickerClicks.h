#pragma once
// Clicks on an up/down picker as a user does: at a point of its top quarter
// (the raising arrow) or of its bottom quarter, sent to its shown window, so
// the window system gives the click to whatever lies there.
#include <QPoint>

class QWidget;

enum class PickerArrow { Up, Down };

// The point of the arrow in the picker.
QPoint arrowPoint(const QWidget& picker, PickerArrow arrow);
void clickArrow(QWidget& picker, PickerArrow arrow, int times = 1);
