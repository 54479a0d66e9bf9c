#include "platform/SentenceBox.h"

#include "platform/TextFit.h"

#include <QPainter>
#include <QStyle>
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

void SentenceBox::paintEvent(QPaintEvent* e)
{
    const QString sentence = text();
    if (linesAt(width()).size() <= 1) {
        QLineEdit::paintEvent(e);
        return;
    }
    // The box as its style draws a line edit, the lines centred in it.
    QPainter painter(this);
    const QStyleOptionFrame panel = frameOptionOf(*this);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    const QRect contents =
        style()->subElementRect(QStyle::SE_LineEditContents, &panel, this).marginsRemoved(textMargins());
    const int room = textRoomAt(*this, width());
    QTextLayout layout(breakable(sentence), font());
    layOut(layout, room);
    const qreal height = layout.boundingRect().height();
    const QPointF at(contents.left() + (contents.width() - room) / 2.0,
                     contents.top() + std::max(0.0, (contents.height() - height) / 2.0));
    painter.setPen(palette().color(QPalette::Text));
    painter.setClipRect(contents);
    layout.draw(&painter, at);
}

}  // namespace platform
