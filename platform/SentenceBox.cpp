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

// The blanks of the sentence that no line break takes: those between a
// number and the word after it (its unit, its month), however many.
QString numbersKeptWithTheirWords(QString sentence)
{
    for (qsizetype i = 1; i < sentence.size(); ++i) {
        if (sentence[i] != QLatin1Char(' ') || !sentence[i - 1].isDigit())
            continue;
        qsizetype end = i;
        while (end < sentence.size() && sentence[end] == QLatin1Char(' '))
            ++end;
        if (end < sentence.size() && !sentence[end].isDigit())
            for (qsizetype k = i; k < end; ++k)
                sentence[k] = QChar::Nbsp;
        i = end;
    }
    return sentence;
}

// Each place the sentence holds one of the phrases: its first character
// and the one after it.
QList<std::pair<qsizetype, qsizetype>> placesOf(const QString& sentence, const QStringList& phrases)
{
    QList<std::pair<qsizetype, qsizetype>> places;
    for (const QString& phrase : phrases) {
        if (phrase.isEmpty())
            continue;
        for (qsizetype at = sentence.indexOf(phrase); at >= 0; at = sentence.indexOf(phrase, at + 1))
            places.append({at, at + phrase.size()});
    }
    return places;
}

// The phrases kept whole: the blanks inside them become non-breaking ones,
// and those right after them breaking ones again (a phrase ending in a
// number lets the word after it go to the next line rather than give way).
QString keepWhole(QString laidOut, const QString& sentence, const QStringList& phrases)
{
    const auto places = placesOf(sentence, phrases);
    for (const auto& [from, end] : places)
        for (qsizetype k = end; k < sentence.size() && sentence[k] == QLatin1Char(' '); ++k)
            laidOut[k] = QLatin1Char(' ');
    for (const auto& [from, end] : places)
        for (qsizetype k = from; k < end; ++k)
            if (sentence[k] == QLatin1Char(' '))
                laidOut[k] = QChar::Nbsp;
    return laidOut;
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

// Whether every line but the last of the layout ends at a blank a line
// may break at (none ends inside a word, or at a non-breaking blank).
bool brokenAtBlanks(const QTextLayout& layout)
{
    const QString text = layout.text();
    for (int i = 0; i + 1 < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        const qsizetype end = line.textStart() + line.textLength();
        if (end <= 0 || end >= text.size() || text[end - 1] != QLatin1Char(' '))
            return false;
    }
    return true;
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

void SentenceBox::setSentence(const QString& sentence, QStringList keptWhole)
{
    // The longest phrase gives way first.
    std::stable_sort(keptWhole.begin(), keptWhole.end(),
                     [](const QString& a, const QString& b) { return a.size() > b.size(); });
    if (text() == sentence && keptWhole_ == keptWhole)
        return;
    keptWhole_ = std::move(keptWhole);
    setText(sentence);
    setCursorPosition(0);
    updateGeometry();  // it may take another number of lines
    update();
}

QString SentenceBox::breakableAt(int width) const
{
    const QString sentence = text();
    const QString numbersKept = numbersKeptWithTheirWords(sentence);
    const qreal room = textRoomAt(*this, width);
    // The phrases kept whole, fewer each time, the longest first, until the
    // lines break only between words.
    for (qsizetype given = 0; given < keptWhole_.size(); ++given) {
        const QString laidOut = keepWhole(numbersKept, sentence, keptWhole_.mid(given));
        QTextLayout layout(laidOut, font());
        layOut(layout, room);
        if (brokenAtBlanks(layout))
            return laidOut;
    }
    return numbersKept;
}

QStringList SentenceBox::linesAt(int width) const
{
    const QString sentence = text();
    if (boxWidthFor(*this, {sentence}) <= width)
        return {sentence};
    QTextLayout layout(breakableAt(width), font());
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
    layout.setText(breakableAt(width()));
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
