#include "platform/DisplayBox.h"

#include "platform/BackingImage.h"
#include "platform/TextInk.h"
#include "platform/WidgetStyle.h"

#include <QAccessible>
#include <QApplication>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionFrame>

#include <algorithm>
#include <cstring>

namespace {

// The line edit's own margins around its text line (QLineEditPrivate).
constexpr int HorizontalMargin = 2;

// True when the line edit shows the text as it is: it shows a control
// character (but a tab) or a line, paragraph or object mark as a space.
bool shownAsItIs(const QString& t)
{
    for (const QChar c : t)
        if ((c.unicode() < 0x20 && c != QLatin1Char('\t')) || c == QChar::LineSeparator
            || c == QChar::ParagraphSeparator || c == QChar::ObjectReplacementCharacter)
            return false;
    return true;
}

// An assistive tool reads a box's text from the line edit's laid text: when
// one starts, every box lays its text out again, and keeps doing so. The
// flag follows what the observers are told, which QAccessible::isActive()
// alone does not always report (a tool switched on through setActive).
bool assistiveToolReads = false;

class AssistiveToolWatch : public QAccessible::ActivationObserver {
public:
    void accessibilityActiveChanged(bool active) override
    {
        assistiveToolReads = active;
        if (!active)
            return;
        for (QWidget* w : QApplication::allWidgets())
            if (auto* box = qobject_cast<DisplayBox*>(w))
                box->setEchoMode(QLineEdit::Normal);
    }
};

}  // namespace

DisplayBox::DisplayBox(QWidget* parent) : QLineEdit(parent)
{
    layout_.setCacheEnabled(true);
    // Made once and kept: the list it joins outlives every static.
    static const bool watching = [] {
        QAccessible::installActivationObserver(new AssistiveToolWatch);
        return true;
    }();
    (void)watching;
}

void DisplayBox::setColors(Rgb back, Rgb fore)
{
    setStyleSheet(boxStyle(back, fore));
    fore_ = fore;
    ++sheet_;
}

void DisplayBox::showText(const QString& text)
{
    if (!drawsOwnText(text)) {
        setText(text);
        echoOn();
        return;
    }
    if (echoMode() != QLineEdit::NoEcho)
        setEchoMode(QLineEdit::NoEcho);
    setText(text);
    update();  // a text of the same length moves no cursor, which would ask for it
}

bool DisplayBox::drawsOwnText(const QString& t)
{
    if (!stateLetsItDraw() || assistiveToolReads || QAccessible::isActive())
        return false;
    // Whether it fits is known once a panel of this size and these colours is drawn.
    const Panel& latest = panels_.front();
    if (latest.sheet != sheet_ || latest.size != size())
        return false;
    const bool drawnBefore = facesOn_ == latest.drawing && facesFont_ == font() && faceOf(t) != faces_.end();
    return drawnBefore || (layText(t) && fits(latest));
}

void DisplayBox::echoOn()
{
    if (echoMode() != QLineEdit::Normal)
        setEchoMode(QLineEdit::Normal);
}

void DisplayBox::lineEditStateBack()
{
    echoOn();
    // A click places the cursor by where the line edit last drew the text,
    // which only its own repaint sets: one on a scratch picture does.
    if (scrollStale_) {
        QImage scratch(size(), QImage::Format_ARGB32_Premultiplied);
        ownPaint_ = true;
        render(&scratch, QPoint(), QRegion(), RenderFlags());
        ownPaint_ = false;
    }
}

bool DisplayBox::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::ContextMenu:
    case QEvent::FocusIn:
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
    case QEvent::DragEnter:
        lineEditStateBack();
        break;
    default:
        break;
    }
    return QLineEdit::event(e);
}

void DisplayBox::paintEvent(QPaintEvent* e)
{
    if (paintQuick(*e))
        return;
    ++fullPaints_;
    echoOn();  // asks for one more repaint, which finds the box as now
    QLineEdit::paintEvent(e);
    // The line edit keeps where its text starts for the next repaint and for
    // placing a click; a text that did not fit may leave it further right
    // than a quick repaint would, so the next repaint is its own again.
    scrollStale_ = false;
    QStyleOptionFrame option;
    initStyleOption(&option);
    fullAgain_ = !(sheet_ >= 0 && layText(text()) && fits(panelFor(option)));
}

bool DisplayBox::paintQuick(const QPaintEvent& e)
{
    if (ownPaint_ || !stateLetsItDraw() || cursorPosition() != text().size())
        return false;
    QStyleOptionFrame option;
    initStyleOption(&option);
    Panel& panel = panelFor(option);
    QPainter p(this);
    QRect onDevice;
    const QImage* backing = backingImage(p, rect(), onDevice);
    if (!backing) {
        p.end();
        return false;
    }
    const QImage& image = *backing;
    auto pixelAt = [](const QImage& i, QPoint at) { return reinterpret_cast<const QRgb*>(i.constScanLine(at.y()))[at.x()]; };
    // The picture holds, where the corners let the pixels beneath show, what
    // lay there; pixels outside this repaint are not drawn.
    const bool whole = e.region().rectCount() == 1 && e.region().boundingRect().contains(rect());
    bool same = !panel.picture.isNull() && panel.picture.format() == image.format();
    for (size_t i = 0; same && i < panel.open.size(); ++i)
        same = (!whole && !e.region().contains(panel.open[i]))
            || pixelAt(image, onDevice.topLeft() + panel.open[i]) == panel.beneath[i];
    if (!same) {
        panel.picture = image.copy(onDevice);
        panel.drawing = ++drawings_;
        for (size_t i = 0; i < panel.open.size(); ++i)
            panel.beneath[i] = pixelAt(panel.picture, panel.open[i]);
        QPainter q(&panel.picture);
        q.setRenderHints(p.renderHints());
        q.setPen(option.palette.color(foregroundRole()));
        q.setFont(font());
        style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &q, this);
    }
    if (facesOn_ != panel.drawing || facesFont_ != font()) {
        faces_ = {};
        facesOn_ = panel.drawing;
        facesFont_ = font();
    }
    const QString shown = text();
    auto face = faceOf(shown);
    if (face != faces_.end()) {
        std::rotate(faces_.begin(), face, face + 1);  // the latest first
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(QPoint(0, 0), faces_.front().picture);
        scrollStale_ = true;
        return true;
    }
    if (!layText(shown) || !fits(panel)) {
        p.end();
        return false;
    }
    // A new text: drawn on the panel where the box lies, as the line edit
    // draws it, and kept as the box's picture when the whole box was drawn.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(QPoint(0, 0), panel.picture);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    const QRect r = panel.contents;
    p.setClipRect(r);
    p.setPen(QColor(fore_.r, fore_.g, fore_.b));
    // Centred as the line edit centres it: the same whole-pixel steps.
    const int top = r.y() + (r.height() - textHeight_ + 1) / 2;
    const int scroll = (widthUsed_ - (r.width() - 2 * HorizontalMargin)) / 2;
    layout_.draw(&p, QPoint(r.x() + HorizontalMargin - scroll, top - ascentShift_), {}, r);
    if (whole) {
        std::rotate(faces_.begin(), faces_.end() - 1, faces_.end());  // the oldest goes
        faces_.front() = Face{shown, image.copy(onDevice)};
    }
    scrollStale_ = true;
    return true;
}

bool DisplayBox::stateLetsItDraw() const
{
    return sheet_ >= 0 && !fullAgain_ && !hasFocus() && !hasSelectedText() && isReadOnly()
        && alignment() == Qt::AlignCenter;
}

std::array<DisplayBox::Face, 4>::iterator DisplayBox::faceOf(const QString& t)
{
    return std::find_if(faces_.begin(), faces_.end(),
                        [&t](const Face& f) { return !f.picture.isNull() && f.text == t; });
}

bool DisplayBox::fits(const Panel& panel) const
{
    return widthUsed_ <= panel.contents.width() - 2 * HorizontalMargin;
}

DisplayBox::Panel& DisplayBox::panelFor(const QStyleOptionFrame& option)
{
    const QSize size = option.rect.size();
    const int state = int(option.state.toInt());
    const qint64 palette = option.palette.cacheKey();
    auto same = [&](const Panel& p) {
        return p.sheet == sheet_ && p.size == size && p.state == state && p.palette == palette;
    };
    auto found = std::find_if(panels_.begin(), panels_.end(), same);
    if (found == panels_.end()) {
        found = panels_.end() - 1;
        *found = Panel{size, state, palette, sheet_, {}, {}, {}, {}, 0};
        // Drawn on black and on white: where the two differ, what lies
        // beneath shows through.
        QImage on[2] = {QImage(size, QImage::Format_ARGB32_Premultiplied),
                        QImage(size, QImage::Format_ARGB32_Premultiplied)};
        on[0].fill(Qt::black);
        on[1].fill(Qt::white);
        for (QImage& image : on) {
            QPainter p(&image);
            p.setPen(option.palette.color(foregroundRole()));
            p.setFont(font());
            style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &p, this);
        }
        const size_t row = size_t(size.width()) * sizeof(QRgb);
        for (int y = 0; y < size.height(); ++y) {
            const auto* a = reinterpret_cast<const QRgb*>(on[0].constScanLine(y));
            const auto* b = reinterpret_cast<const QRgb*>(on[1].constScanLine(y));
            if (std::memcmp(a, b, row) == 0)
                continue;
            for (int x = 0; x < size.width(); ++x)
                if (a[x] != b[x])
                    found->open.emplace_back(x, y);
        }
        found->beneath.resize(found->open.size());
        found->contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this)
                              .marginsRemoved(textMargins());
    }
    std::rotate(panels_.begin(), found, found + 1);  // the latest first
    return panels_.front();
}

bool DisplayBox::layText(const QString& t)
{
    if (laid_ && t == laidText_ && font() == laidFont_)
        return laidOk_;
    laid_ = true;
    laidText_ = t;
    laidFont_ = font();
    laidOk_ = false;
    // What the line edit shows other than its text as it is (a control
    // character shown as a space, right-to-left text) is its own to draw.
    if (!shownAsItIs(t) || layoutDirection() != Qt::LeftToRight || t.isRightToLeft())
        return false;
    layout_.setFont(laidFont_);
    layout_.setText(t);
    QTextOption o = layout_.textOption();
    o.setTextDirection(Qt::LeftToRight);
    o.setFlags(QTextOption::IncludeTrailingSpaces);
    layout_.setTextOption(o);
    layout_.beginLayout();
    const QTextLine line = layout_.createLine();
    layout_.endLayout();
    const QFontMetrics fm(laidFont_);
    widthUsed_ = qRound(line.naturalTextWidth()) + 1;
    ascentShift_ = int(line.ascent() - fm.ascent());
    textHeight_ = fm.height();
    // Some line edits centre by the text's own height where it is taller
    // than the font's: such a text is theirs to draw. The laid glyphs tell
    // most texts apart without shaping the text again.
    laidOk_ = inkSurelyWithin(layout_, textHeight_) || fm.boundingRect(t).height() <= textHeight_;
    return laidOk_;
}
