/*
 * Draws the gust gauge with the style's progress-bar element from its own value and maximum, and
 * exposes it to screen readers through GaugeAccessible, which reads those same integers back and
 * converts them to speed units. setRange and setValue clamp their input, schedule a repaint and
 * announce a change only when the stored value really moves, so repeated equal readings cause no
 * repaint or announcement.
 */
#include "ui/GustGauge.h"

#include "platform/AccessibleEvents.h"
#include "platform/AccessibleFactory.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QStyleOptionProgressBar>
#include <QStylePainter>

#include <algorithm>

namespace {

// Steps to speed: with StepsPerUnit at 10, 144 steps read as 14.4.
double inUnits(int steps)
{
    return double(steps) / GustGauge::StepsPerUnit;
}

// The gauge for screen readers: a read-only progress bar whose value, minimum
// and maximum are in the speed shown.
class GaugeAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit GaugeAccessible(GustGauge* gauge) : QAccessibleWidget(gauge, QAccessible::ProgressBar) {}

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return QString::number(inUnits(gauge()->value()));
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        return s;
    }

    QVariant currentValue() const override { return inUnits(gauge()->value()); }
    void setCurrentValue(const QVariant&) override {}  // it shows a reading, it takes none
    QVariant maximumValue() const override { return inUnits(gauge()->maximum()); }
    QVariant minimumValue() const override { return inUnits(gauge()->minimum()); }
    // One step, 0.1 of a unit, is the finest change the gauge can show.
    QVariant minimumStepSize() const override { return inUnits(1); }

private:
    GustGauge* gauge() const { return static_cast<GustGauge*>(widget()); }
};

}  // namespace

GustGauge::GustGauge(QWidget* parent) : QWidget(parent)
{
    // Gives screen readers GaugeAccessible for this widget type instead of the default widget
    // interface.
    platform::useAccessibleInterface<GustGauge, GaugeAccessible>();
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void GustGauge::tellValue()
{
    platform::tellValueChanged(this, inUnits(value_));
}

void GustGauge::setRange(int maximum)
{
    // A maximum of 0 or less becomes 1, keeping the range non-empty; a shrink below the value
    // pulls the value down, so a value of 300 under a new maximum of 216 becomes 216 and is
    // announced as 21.6.
    maximum = std::max(1, maximum);
    if (maximum == maximum_)
        return;
    maximum_ = maximum;
    const int was = value_;
    value_ = std::min(value_, maximum_);
    update();
    if (value_ != was)
        tellValue();
}

void GustGauge::setValue(int value)
{
    // Out-of-range readings are clamped, not rejected: -5 becomes 0, and anything above the
    // maximum shows a full bar.
    value = std::clamp(value, 0, maximum_);
    if (value == value_)
        return;
    value_ = value;
    update();
    tellValue();
}

void GustGauge::initStyleOption(QStyleOptionProgressBar* o) const
{
    o->initFrom(this);
    o->state |= QStyle::State_Horizontal;
    o->minimum = 0;
    o->maximum = maximum_;
    o->progress = value_;
    o->textVisible = false;
    o->textAlignment = Qt::AlignLeft;
    o->invertedAppearance = false;
    o->bottomToTop = false;
}

QSize GustGauge::sizeHint() const
{
    QStyleOptionProgressBar o;
    initStyleOption(&o);
    const QFontMetrics fm = fontMetrics();
    // Sized like a progress bar whose contents are twelve digit widths by one text line, so the
    // gauge scales with the font.
    return style()->sizeFromContents(QStyle::CT_ProgressBar, &o, QSize(fm.horizontalAdvance(QLatin1Char('0')) * 12, fm.height()), this);
}

QSize GustGauge::minimumSizeHint() const
{
    // It may shrink to four digit widths, and its height never exceeds one text line.
    return QSize(fontMetrics().horizontalAdvance(QLatin1Char('0')) * 4, std::min(sizeHint().height(), fontMetrics().height()));
}

void GustGauge::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionProgressBar o;
    initStyleOption(&o);
    painter.drawControl(QStyle::CE_ProgressBar, o);
}
