#include "platform/TextFit.h"

#include <QEvent>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace platform {

namespace {

int widestAdvance(const QFont& font, const QStringList& texts)
{
    const QFontMetricsF fm(font);
    qreal widest = 0;
    for (const QString& t : texts)
        widest = std::max(widest, fm.horizontalAdvance(t));
    return int(std::ceil(widest));
}

// The widest advance of some texts in a font: measured again only for
// another font (many boxes may share one list of a thousand texts).
class WidestAdvance {
public:
    explicit WidestAdvance(QStringList texts) : texts_(std::move(texts)) {}
    int in(const QFont& font)
    {
        if (advance_ < 0 || !(font == font_)) {
            font_ = font;
            advance_ = widestAdvance(font, texts_);
        }
        return advance_;
    }

private:
    QStringList texts_;
    QFont font_;
    int advance_ = -1;
};

// Keeps a widget as wide as its widest text needs, for each style and font
// it gets.
class TextWidth final : public QObject {
public:
    TextWidth(QWidget& w, std::function<int(int advance)> measure)
        : QObject(&w), widget_(w), measure_(std::move(measure))
    {
        w.installEventFilter(this);
    }

    void set(std::shared_ptr<WidestAdvance> texts, Fit fit)
    {
        texts_ = std::move(texts);
        fit_ = fit;
        // Measured as polished: a style may set its text margins then.
        widget_.ensurePolished();
        apply();
    }
    void setShare(qreal share)
    {
        share_ = share;
        if (texts_)
            apply();
    }
    int fitted() const { return fitted_; }

protected:
    // Another style (polished again before it is told) or font.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == &widget_ && (e->type() == QEvent::StyleChange || e->type() == QEvent::FontChange))
            apply();
        return false;
    }

private:
    void apply()
    {
        const int width = measure_(texts_->in(widget_.font()));
        fitted_ = width;
        if (fit_ == Fit::Exactly) {
            widget_.setFixedWidth(width);
        } else {
            widget_.setMinimumWidth(int(std::floor(width * share_)));
            widget_.setMaximumWidth(QWIDGETSIZE_MAX);
        }
    }

    QWidget& widget_;
    std::function<int(int)> measure_;
    std::shared_ptr<WidestAdvance> texts_;
    Fit fit_ = Fit::Exactly;
    qreal share_ = 1;
    int fitted_ = 0;
};

template <class T, class W, class... Args>
T& attached(W& w, Args&&... args)
{
    for (QObject* c : w.children())
        if (auto* t = dynamic_cast<T*>(c))
            return *t;
    return *new T(w, std::forward<Args>(args)...);
}

}  // namespace

namespace {

int boxWidthForAdvance(const QLineEdit& box, int advance)
{
    // Inside its contents rectangle a line edit keeps its text margins, 2
    // pixels each side and a pixel for the cursor; a text wider scrolls.
    const QFontMetrics fm(box.font());
    const QMargins m = box.textMargins();
    const int inner = advance + m.left() + m.right() + 2 * 2 + 1;
    const QStyle* style = box.style();
    QStyleOptionFrame o = frameOptionOf(box);
    const int asked = style->sizeFromContents(QStyle::CT_LineEdit, &o, QSize(inner, fm.height()), &box).width();
    // A style may keep more around the text than it asks (its padding): the
    // contents rectangle of a box that wide tells how much.
    o.rect = QRect(0, 0, asked, box.sizeHint().height());
    const int kept = asked - style->subElementRect(QStyle::SE_LineEditContents, &o, &box).width();
    return std::max(asked, inner + kept);
}

int labelWidthForAdvance(const QLabel& label, int advance)
{
    // Its frame, contents margins and margin, and the indent on the side it
    // is aligned to.
    int extra = label.rect().width() - label.contentsRect().width() + 2 * label.margin();
    int indent = label.indent();
    if (indent < 0 && label.frameWidth() > 0)
        indent = label.fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2;
    if (indent > 0 && (label.alignment() & (Qt::AlignLeft | Qt::AlignRight)))
        extra += indent;
    return advance + extra;
}

}  // namespace

QStyleOptionFrame frameOptionOf(const QLineEdit& box)
{
    QStyleOptionFrame o;
    o.initFrom(&box);
    o.rect = box.contentsRect();
    o.lineWidth = box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, &box) : 0;
    o.midLineWidth = 0;
    o.state |= QStyle::State_Sunken;
    if (box.isReadOnly())
        o.state |= QStyle::State_ReadOnly;
    o.features = QStyleOptionFrame::None;
    return o;
}

int textRoomAt(const QLineEdit& box, int width)
{
    // The widest advance a box of that width holds: a style may keep more
    // around a short text (a least width of its own), so it is searched for.
    int fits = 0, wider = width + 1;
    while (wider - fits > 1) {
        const int advance = (fits + wider) / 2;
        (boxWidthForAdvance(box, advance) <= width ? fits : wider) = advance;
    }
    return fits;
}

int boxWidthFor(const QLineEdit& box, const QStringList& texts)
{
    return boxWidthForAdvance(box, widestAdvance(box.font(), texts));
}

int labelWidthFor(const QLabel& label, const QStringList& texts)
{
    return labelWidthForAdvance(label, widestAdvance(label.font(), texts));
}

void fitToWidestText(const QList<QLineEdit*>& boxes, const QStringList& texts, Fit fit)
{
    const auto shared = std::make_shared<WidestAdvance>(texts);
    for (QLineEdit* box : boxes)
        attached<TextWidth>(*box, [box](int advance) { return boxWidthForAdvance(*box, advance); }).set(shared, fit);
}

void fitToWidestText(QLineEdit& box, const QStringList& texts, Fit fit)
{
    fitToWidestText(QList<QLineEdit*>{&box}, texts, fit);
}

void fitToWidestText(QLabel& label, const QStringList& texts, Fit fit)
{
    attached<TextWidth>(label, [&label](int advance) { return labelWidthForAdvance(label, advance); })
        .set(std::make_shared<WidestAdvance>(texts), fit);
}

void setWidthShare(QLineEdit& box, qreal share)
{
    attached<TextWidth>(box, [&box](int advance) { return boxWidthForAdvance(box, advance); }).setShare(share);
}

int fittedWidth(const QLineEdit& box)
{
    for (QObject* c : box.children())
        if (auto* t = dynamic_cast<TextWidth*>(c))
            return t->fitted();
    return 0;
}

}  // namespace platform
