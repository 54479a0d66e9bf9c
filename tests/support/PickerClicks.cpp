/*
 * The arrow's point lies on the picker's vertical midline, at a quarter or at three quarters of
 * its height. The click goes through the window handle.
 */
#include "support/PickerClicks.h"

#include <QTest>
#include <QWidget>
#include <QWindow>

QPoint arrowPoint(const QWidget& picker, PickerArrow arrow)
{
    return QPoint(picker.width() / 2, arrow == PickerArrow::Up ? picker.height() / 4 : picker.height() * 3 / 4);
}

void clickArrow(QWidget& picker, PickerArrow arrow, int times)
{
    QWidget* window = picker.window();
    // The point is mapped to window coordinates because the click is sent to the window.
    const QPoint at = picker.mapTo(window, arrowPoint(picker, arrow));
    for (int i = 0; i < times; ++i)
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, at);
}
