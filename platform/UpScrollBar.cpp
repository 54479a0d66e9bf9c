/*
 * A vertical scroll bar that holds its value negated, so its top end is the highest position.
 * position() and positionChanged undo the negation, showPosition moves it without a signal, and
 * the Up and Page keys move towards the top.
 */
#include "platform/UpScrollBar.h"

#include <QKeyEvent>
#include <QSignalBlocker>

// The bar runs over the negated range, so the top end is the highest value.
UpScrollBar::UpScrollBar(int lowest, int highest, QWidget* parent) : QScrollBar(Qt::Vertical, parent)
{
    // For example, lowest 0 and highest 10 give the range -10..0, and the top end, -10, reads as
    // position 10.
    setRange(-highest, -lowest);
    setSingleStep(1);
    setPageStep(1);
    connect(this, &QScrollBar::valueChanged, this, [this](int v) { emit positionChanged(-v); });
}

void UpScrollBar::showPosition(int v)
{
    const QSignalBlocker block(this);
    setValue(-v);
}

void UpScrollBar::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Up: triggerAction(SliderSingleStepSub); break;
    case Qt::Key_Down: triggerAction(SliderSingleStepAdd); break;
    case Qt::Key_PageUp: triggerAction(SliderPageStepSub); break;
    case Qt::Key_PageDown: triggerAction(SliderPageStepAdd); break;
    default: QScrollBar::keyPressEvent(e); return;
    }
    e->accept();
}
