#include "ui/GustGauge.h"

#include <QStyleOptionProgressBar>
#include <QStylePainter>

#include <algorithm>

GustGauge::GustGauge(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void GustGauge::setRange(int maximum)
{
    maximum = std::max(1, maximum);
    if (maximum == maximum_)
        return;
    maximum_ = maximum;
    value_ = std::min(value_, maximum_);
    update();
}

void GustGauge::setValue(int value)
{
    value = std::clamp(value, 0, maximum_);
    if (value == value_)
        return;
    value_ = value;
    update();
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
    return style()->sizeFromContents(QStyle::CT_ProgressBar, &o, QSize(fm.horizontalAdvance(QLatin1Char('0')) * 12, fm.height()), this);
}

QSize GustGauge::minimumSizeHint() const
{
    return QSize(fontMetrics().horizontalAdvance(QLatin1Char('0')) * 4, std::min(sizeHint().height(), fontMetrics().height()));
}

void GustGauge::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionProgressBar o;
    initStyleOption(&o);
    painter.drawControl(QStyle::CE_ProgressBar, o);
}
