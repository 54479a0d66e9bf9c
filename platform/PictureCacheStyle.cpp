#include "platform/PictureCacheStyle.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QStyleFactory>
#include <QStyleOption>

#include <initializer_list>

namespace {

constexpr int ControlBase = 0x10000;
// Enough for every box colour and size of the windows and a gauge's values.
constexpr qsizetype PictureBytes = 1 << 20;

// What an option's picture is drawn from besides its size: the element, the
// state, every colour of the palette and the element's own numbers; none
// when the palette holds a gradient or texture.
std::optional<std::vector<quint64>> fieldsOf(int element, const QStyleOption& o, std::initializer_list<int> numbers)
{
    std::vector<quint64> f;
    f.reserve(3 + numbers.size() + 3 * QPalette::NColorRoles);
    f.insert(f.end(), {quint64(element), quint64(o.state.toInt()), quint64(o.direction)});
    for (int n : numbers)
        f.push_back(quint64(qint64(n)));
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const QBrush& b = o.palette.brush(group, QPalette::ColorRole(role));
            if (b.style() != Qt::SolidPattern && b.style() != Qt::NoBrush)
                return std::nullopt;
            f.push_back(b.style() == Qt::NoBrush ? 0 : quint64(b.color().rgba64()) | 1);
        }
    }
    return f;
}

// A line edit inside a spin box or combo box is drawn by its container.
bool insideContainer(const QWidget* w)
{
    const QWidget* parent = w ? w->parentWidget() : nullptr;
    return qobject_cast<const QAbstractSpinBox*>(parent) || qobject_cast<const QComboBox*>(parent);
}

// Draws a copy of option at the picture's rect.
template <class Option, class Draw>
auto atRect(const Option& option, Draw&& draw)
{
    return [&option, &draw](QPainter& p, const QRect& r) {
        Option at(option);
        at.rect = r;
        draw(&at, &p);
    };
}

}  // namespace

PictureCacheStyle::PictureCacheStyle()
    : QProxyStyle(QStyleFactory::create(QApplication::style()->name())), pictures_(PictureBytes)
{
}

void PictureCacheStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                      const QWidget* widget) const
{
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    std::optional<std::vector<quint64>> fields;
    if (frame && (element == PE_FrameLineEdit || element == PE_PanelLineEdit) && !insideContainer(widget))
        fields = fieldsOf(element, *frame,
                          {frame->lineWidth, frame->midLineWidth, int(frame->features.toInt()), frame->frameShape});
    auto draw = [&](const QStyleOption* o, QPainter* p) { QProxyStyle::drawPrimitive(element, o, p, widget); };
    if (fields)
        pictures_.draw(*painter, frame->rect, std::move(*fields), atRect(*frame, draw));
    else
        draw(option, painter);
}

void PictureCacheStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                    const QWidget* widget) const
{
    // A bar with text or without a range (a busy bar, animated) is drawn each
    // time; a bar's groove, whatever its value, once.
    const auto* bar = qstyleoption_cast<const QStyleOptionProgressBar*>(option);
    std::optional<std::vector<quint64>> fields;
    if (bar && element == CE_ProgressBar && !bar->textVisible && bar->minimum < bar->maximum)
        fields = fieldsOf(ControlBase + element, *bar,
                          {bar->minimum, bar->maximum, bar->progress, bar->invertedAppearance, bar->bottomToTop});
    else if (bar && element == CE_ProgressBarGroove)
        fields = fieldsOf(ControlBase + element, *bar, {});
    auto draw = [&](const QStyleOption* o, QPainter* p) { QProxyStyle::drawControl(element, o, p, widget); };
    if (fields)
        pictures_.draw(*painter, bar->rect, std::move(*fields), atRect(*bar, draw));
    else
        draw(option, painter);
}

PictureCacheStyle* pictureCacheStyle()
{
    // Never deleted: widgets may hold it until the very end.
    static auto* style = new PictureCacheStyle;
    return style;
}
