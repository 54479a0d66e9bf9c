#include "platform/UpScrollBar.h"

#include <QKeyEvent>
#include <QSignalBlocker>

// The bar runs over the negated range, so the top end is the highest value.
UpScrollBar::UpScrollBar(int lowest, int highest, QWidget* parent) : QScrollBar(Qt::Vertical, parent)
{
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

bool UpScrollBar::stepFor(int key)
{
    switch (key) {
    case Qt::Key_Up: triggerAction(SliderSingleStepSub); return true;
    case Qt::Key_Down: triggerAction(SliderSingleStepAdd); return true;
    case Qt::Key_PageUp: triggerAction(SliderPageStepSub); return true;
    case Qt::Key_PageDown: triggerAction(SliderPageStepAdd); return true;
    default: return false;
    }
}

void UpScrollBar::keyPressEvent(QKeyEvent* e)
{
    if (!stepFor(e->key())) {
        QScrollBar::keyPressEvent(e);
        return;
    }
    e->accept();
}

void UpScrollBar::driveFrom(QWidget* box)
{
    box->setFocusPolicy(Qt::StrongFocus);
    box->installEventFilter(this);
}

bool UpScrollBar::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && isEnabled()) {
        auto* key = static_cast<QKeyEvent*>(e);
        if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier)
            if (stepFor(key->key()))
                return true;
    }
    return QScrollBar::eventFilter(watched, e);
}
