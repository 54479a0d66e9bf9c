#include "platform/UpDownPicker.h"

#include "platform/AccessibleEvents.h"
#include "platform/AccessibleFactory.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>

namespace {

// The picker for screen readers: a spin box called by its box's name, whose
// value is the box's text (its number, minimum and maximum in the unit the
// box shows) and whose actions step it; its arrows are parts of it, as a spin
// box's are.
class PickerAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit PickerAccessible(UpDownPicker* picker) : QAccessibleWidget(picker, QAccessible::SpinBox) {}

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QVariant currentValue() const override { return picker()->valueShown(picker()->position()); }
    // A value set by a screen reader: the picker steps towards it as the
    // user's clicks would, until it reaches it (or the next step past it).
    void setCurrentValue(const QVariant& value) override
    {
        const double target = value.toDouble();
        const int direction = target > currentValue().toDouble() ? +1 : -1;
        while (direction * (target - currentValue().toDouble()) > 0) {
            const int before = picker()->position();
            // Its end, or a value the dialog's rules put back.
            if (!picker()->step(direction) || picker()->position() == before)
                break;
        }
    }
    QVariant maximumValue() const override { return picker()->valueShown(picker()->highest()); }
    QVariant minimumValue() const override { return picker()->valueShown(picker()->lowest()); }
    QVariant minimumStepSize() const override { return picker()->valueShown(1); }

    QString text(QAccessible::Text t) const override
    {
        const UpDownPicker* p = picker();
        if (QLineEdit* box = p->box()) {
            if (t == QAccessible::Value)
                return box->text();
            if (t == QAccessible::Name && p->accessibleName().isEmpty())
                if (QAccessibleInterface* b = QAccessible::queryAccessibleInterface(box))
                    return b->text(QAccessible::Name);
        }
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QStringList actionNames() const override
    {
        return {QAccessibleActionInterface::increaseAction(), QAccessibleActionInterface::decreaseAction()};
    }
    void doAction(const QString& action) override
    {
        if (action == QAccessibleActionInterface::increaseAction())
            picker()->step(+1);
        else if (action == QAccessibleActionInterface::decreaseAction())
            picker()->step(-1);
    }

private:
    UpDownPicker* picker() const { return static_cast<UpDownPicker*>(widget()); }
};

// The steps of Page Up and Page Down, as in Qt's spin boxes.
constexpr int kPageSteps = 10;

}  // namespace

UpDownPicker::UpDownPicker(int lowest, int highest, QWidget* parent)
    : QWidget(parent), lowest_(lowest), highest_(std::max(lowest, highest)), position_(lowest)
{
    platform::useAccessibleInterface<UpDownPicker, PickerAccessible>();
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Minimum);
    up_ = arrow(Qt::UpArrow, QStringLiteral("Up"), +1);
    down_ = arrow(Qt::DownArrow, QStringLiteral("Down"), -1);
}

QToolButton* UpDownPicker::arrow(Qt::ArrowType type, const QString& name, int direction)
{
    auto* b = new QToolButton(this);
    b->setArrowType(type);
    b->setAccessibleName(name);
    b->setFocusPolicy(Qt::NoFocus);  // a click leaves the focus in the box
    b->setAutoRepeat(true);
    connect(b, &QToolButton::clicked, this, [this, direction] { step(direction); });
    return b;
}

// As wide as the style's vertical scroll bar, so the controls around a
// picker keep their places.
QSize UpDownPicker::sizeHint() const
{
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    return QSize(extent, 2 * extent);
}

void UpDownPicker::resizeEvent(QResizeEvent*)
{
    const int half = height() / 2;
    up_->setGeometry(0, 0, width(), half);
    down_->setGeometry(0, half, width(), height() - half);
}

void UpDownPicker::showPosition(int v)
{
    v = std::clamp(v, lowest_, highest_);
    if (v == position_)
        return;
    position_ = v;
    tellValue();
}

void UpDownPicker::setStep(int step)
{
    step_ = std::max(1, step);
}

void UpDownPicker::setPositionsPerUnit(int positions)
{
    perUnit_ = std::max(1, positions);
}

void UpDownPicker::tellValue()
{
    platform::tellValueChanged(this, valueShown(position_));
}

bool UpDownPicker::stepBy(int steps)
{
    const int to = std::clamp(position_ + steps * step_, lowest_, highest_);
    if (!isEnabled() || to == position_)
        return false;
    position_ = to;
    emit positionChanged(position_);
    tellValue();
    return true;
}

void UpDownPicker::wheelEvent(QWheelEvent* e)
{
    // One step a notch of the wheel (120 eighths of a degree), away from the user raising.
    wheel_ += e->angleDelta().y();
    while (wheel_ >= 120) {
        wheel_ -= 120;
        step(+1);
    }
    while (wheel_ <= -120) {
        wheel_ += 120;
        step(-1);
    }
    e->accept();
}

void UpDownPicker::driveFrom(QLineEdit* box)
{
    box_ = box;
    box->setFocusPolicy(Qt::StrongFocus);
    box->installEventFilter(this);
}

bool UpDownPicker::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && isEnabled()) {
        auto* key = static_cast<QKeyEvent*>(e);
        if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier) {
            switch (key->key()) {
            case Qt::Key_Up:
                step(+1);
                return true;
            case Qt::Key_Down:
                step(-1);
                return true;
            case Qt::Key_PageUp:
                stepBy(+kPageSteps);
                return true;
            case Qt::Key_PageDown:
                stepBy(-kPageSteps);
                return true;
            default:
                break;
            }
        }
    }
    return QWidget::eventFilter(watched, e);
}
