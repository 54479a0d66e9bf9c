#include "platform/SentenceBox.h"

#include "platform/TextFit.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <algorithm>

namespace platform {

namespace {

// The sentence as it is broken into lines: a number keeps the word after
// it (its unit, its month) on its line.
QString breakable(QString sentence)
{
    for (qsizetype i = 1; i + 1 < sentence.size(); ++i)
        if (sentence[i] == QLatin1Char(' ') && sentence[i - 1].isDigit() && !sentence[i + 1].isDigit()
            && sentence[i + 1] != QLatin1Char(' '))
            sentence[i] = QChar::Nbsp;
    return sentence;
}

// The sentence laid out in lines of the room given: broken between words,
// or inside a word no line holds.
void layOut(QTextLayout& layout, qreal room)
{
    QTextOption option(Qt::AlignHCenter);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(room);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
}

}  // namespace

SentenceBox::SentenceBox(QWidget* parent) : QLineEdit(parent)
{
    setReadOnly(true);
    // Taller for each further line, as its layout asks.
    QSizePolicy policy = sizePolicy();
    policy.setVerticalPolicy(QSizePolicy::Minimum);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void SentenceBox::setSentence(const QString& sentence)
{
    if (text() == sentence)
        return;
    setText(sentence);
    setCursorPosition(0);
    updateGeometry();  // it may take another number of lines
    update();
}

QStringList SentenceBox::linesAt(int width) const
{
    const QString sentence = text();
    if (boxWidthFor(*this, {sentence}) <= width)
        return {sentence};
    QTextLayout layout(breakable(sentence), font());
    layOut(layout, textRoomAt(*this, width));
    QStringList lines;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        lines << sentence.mid(line.textStart(), line.textLength());
    }
    return lines;
}

QStringList SentenceBox::shownLines() const
{
    return linesAt(width());
}

int SentenceBox::heightForWidth(int width) const
{
    // A line edit's height, and a line's spacing for each further line.
    const int lines = int(linesAt(width).size());
    return sizeHint().height() + std::max(0, lines - 1) * fontMetrics().lineSpacing();
}

QPointF SentenceBox::layOutShown(QTextLayout& layout) const
{
    const QStyleOptionFrame panel = frameOptionOf(*this);
    const QRect contents =
        style()->subElementRect(QStyle::SE_LineEditContents, &panel, this).marginsRemoved(textMargins());
    const int room = textRoomAt(*this, width());
    layout.setText(breakable(text()));
    layout.setFont(font());
    layOut(layout, room);
    const qreal height = layout.boundingRect().height();
    return {contents.left() + (contents.width() - room) / 2.0,
            contents.top() + std::max(0.0, (contents.height() - height) / 2.0)};
}

void SentenceBox::paintEvent(QPaintEvent* e)
{
    if (!onMoreLines()) {
        QLineEdit::paintEvent(e);
        return;
    }
    // The box as its style draws a line edit, the lines centred in it.
    QPainter painter(this);
    const QStyleOptionFrame panel = frameOptionOf(*this);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    QTextLayout layout;
    const QPointF at = layOutShown(layout);
    QList<QTextLayout::FormatRange> selection;
    if (hasSelectedText()) {
        QTextLayout::FormatRange r;
        r.start = selectionStart();
        r.length = selectionLength();
        r.format.setBackground(palette().brush(QPalette::Highlight));
        r.format.setForeground(palette().brush(QPalette::HighlightedText));
        selection << r;
    }
    painter.setPen(palette().color(QPalette::Text));
    painter.setClipRect(
        style()->subElementRect(QStyle::SE_LineEditContents, &panel, this).marginsRemoved(textMargins()));
    layout.draw(&painter, at, selection);
}

int SentenceBox::positionAt(const QPointF& point) const
{
    QTextLayout layout;
    const QPointF p = point - layOutShown(layout);
    if (layout.lineCount() == 0)
        return 0;
    // The line at that height, the first or last beyond them.
    int i = 0;
    while (i + 1 < layout.lineCount() && p.y() >= layout.lineAt(i).rect().bottom())
        ++i;
    return layout.lineAt(i).xToCursor(p.x());
}

void SentenceBox::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton || !onMoreLines()) {
        QLineEdit::mousePressEvent(e);
        return;
    }
    anchor_ = positionAt(e->position());
    setCursorPosition(anchor_);  // and nothing selected
}

void SentenceBox::mouseMoveEvent(QMouseEvent* e)
{
    if (!(e->buttons() & Qt::LeftButton) || !onMoreLines()) {
        QLineEdit::mouseMoveEvent(e);
        return;
    }
    setSelection(anchor_, positionAt(e->position()) - anchor_);
}

void SentenceBox::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton || !onMoreLines()) {
        QLineEdit::mouseDoubleClickEvent(e);
        return;
    }
    // The word pointed at.
    const QString sentence = text();
    const int at = positionAt(e->position());
    QTextBoundaryFinder words(QTextBoundaryFinder::Word, sentence);
    words.setPosition(at);
    const qsizetype start = words.isAtBoundary() && at < sentence.size() ? at : words.toPreviousBoundary();
    words.setPosition(at);
    const qsizetype end = words.toNextBoundary();
    if (start >= 0 && end > start)
        setSelection(int(start), int(end - start));
}

}  // namespace platform
