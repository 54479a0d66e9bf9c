// A sentence box under each style: a sentence its width holds shows on one
// line, as a line edit shows it; a longer one goes on over further lines,
// broken between words (a number kept with the word after it, its unit; a
// word no line holds broken inside it), every character of
// it drawn inside the box, which its layout makes as tall as the lines
// need; its text, for a screen reader too, is the whole sentence and it
// has no tooltip.
#include "platform/SentenceBox.h"
#include "platform/TextFit.h"
#include "support/InstalledStyles.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QStyle>
#include <QVBoxLayout>
#include <gtest/gtest.h>


namespace {

// A box in a window of the width asked, laid out as in a group (its height
// from its layout), white with black text as the program shows it.
struct BoxInAWindow {
    QWidget window;
    platform::SentenceBox* box = new platform::SentenceBox;

    explicit BoxInAWindow(QStyle* style)
    {
        window.setStyle(style);
        box->setStyle(style);
        box->setAlignment(Qt::AlignCenter);
        box->setAccessibleName(QStringLiteral("Rain total"));
        box->setStyleSheet(QStringLiteral("QLineEdit { background: #ffffff; color: #000000; }"));
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(box, 0, Qt::AlignTop);
        layout->addStretch();
    }
    void show(int width, const QString& sentence)
    {
        box->setSentence(sentence);
        window.setFixedSize(width, 400);
        window.show();
        window.layout()->activate();
        QApplication::processEvents();
    }
    // The rows of the box's picture that hold dark pixels (its text).
    QList<int> inkedRows()
    {
        const QImage image = box->grab().toImage();
        QList<int> rows;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 80) {
                    rows << int(y / image.devicePixelRatio());
                    break;
                }
        return rows;
    }
};

const QString Long = QStringLiteral("The total accumulated rainfall since 08:30 on September 30 is 1234.56 mm");

TEST(SentenceBox, ALongSentenceGoesOnOverFurtherLinesWholeAndTheBoxGrowsForThem)
{
    for (const auto& style : installedStyles()) {
        SCOPED_TRACE(style->name().toStdString());
        BoxInAWindow w(style.get());
        w.show(260, Long);
        const QStringList lines = w.box->shownLines();
        ASSERT_GE(lines.size(), 2);
        EXPECT_EQ(lines.join(QString()), Long);  // every character, in order
        const int room = platform::textRoomAt(*w.box, w.box->width());
        for (const QString& l : lines) {
            EXPECT_LE(w.box->fontMetrics().horizontalAdvance(l.trimmed()), room) << l.toStdString();
            EXPECT_FALSE(l.trimmed().endsWith(QStringLiteral("accumul")));  // broken between words
        }
        // A number keeps the word after it (its unit) on its line.
        for (qsizetype i = 0; i + 1 < lines.size(); ++i)
            EXPECT_FALSE(lines[i].trimmed().back().isDigit()) << lines.join(QLatin1Char('|')).toStdString();
        // The layout gives it the height of its lines, and they are drawn:
        // text from near its top to near its bottom, more than a line's height.
        const int oneLine = w.box->sizeHint().height();
        EXPECT_EQ(w.box->height(), w.box->heightForWidth(w.box->width()));
        EXPECT_GE(w.box->height(), oneLine + (int(lines.size()) - 1) * w.box->fontMetrics().lineSpacing());
        const QList<int> inked = w.inkedRows();
        ASSERT_FALSE(inked.isEmpty());
        EXPECT_GT(inked.last() - inked.first(), w.box->fontMetrics().height());
        // Its text, as a reader gets it, is the sentence; no tooltip.
        EXPECT_EQ(w.box->text(), Long);
        EXPECT_TRUE(w.box->toolTip().isEmpty());
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w.box);
        ASSERT_TRUE(a);
        EXPECT_EQ(a->text(QAccessible::Name), "Rain total");
        EXPECT_EQ(a->text(QAccessible::Value), Long);

        // Room enough: one line, a line edit's height.
        w.window.setFixedSize(platform::boxWidthFor(*w.box, {Long}) + 40, 400);
        w.window.layout()->activate();
        EXPECT_EQ(w.box->shownLines(), QStringList{Long});
        EXPECT_EQ(w.box->height(), oneLine);
        // A shorter sentence in the narrow box: one line again.
        w.show(260, QStringLiteral("12 mm"));
        EXPECT_EQ(w.box->shownLines(), QStringList{QStringLiteral("12 mm")});
        EXPECT_EQ(w.box->height(), oneLine);
    }
}

TEST(SentenceBox, AWordLongerThanALineIsBrokenInsideIt)
{
    for (const auto& style : installedStyles()) {
        SCOPED_TRACE(style->name().toStdString());
        BoxInAWindow w(style.get());
        const QString month(100, QLatin1Char('M'));
        const QString sentence = QStringLiteral("+12.1 \u00B0C at 23:59 on 30 ") + month;
        w.show(200, sentence);
        const QStringList lines = w.box->shownLines();
        ASSERT_GE(lines.size(), 3);
        EXPECT_EQ(lines.join(QString()), sentence);
        const int room = platform::textRoomAt(*w.box, w.box->width());
        for (const QString& l : lines)
            EXPECT_LE(w.box->fontMetrics().horizontalAdvance(l.trimmed()), room) << l.toStdString();
        EXPECT_EQ(w.box->height(), w.box->heightForWidth(w.box->width()));
    }
}

// On more lines, what is selected shows on each line it takes, and the
// mouse selects what it points at: a drag over the second line selects that
// line, a double click the word under it.
TEST(SentenceBox, OnMoreLinesTheMouseSelectsWhatItPointsAtAndTheSelectionShows)
{
    for (const auto& style : installedStyles()) {
        SCOPED_TRACE(style->name().toStdString());
        BoxInAWindow w(style.get());
        w.box->setStyleSheet(w.box->styleSheet()
                             + QStringLiteral(" QLineEdit { selection-background-color: rgb(0, 200, 0); }"));
        // The narrowest width that shows it on two lines.
        for (int width = 600; width > 150; width -= 10) {
            w.show(width, Long);
            if (w.box->shownLines().size() == 2)
                break;
        }
        const QStringList lines = w.box->shownLines();
        ASSERT_EQ(lines.size(), 2);

        const auto mouse = [&](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
            QMouseEvent e(type, at, w.box->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          buttons, Qt::NoModifier);
            QApplication::sendEvent(w.box, &e);
        };
        const qreal secondLine = w.box->height() * 0.72;
        mouse(QEvent::MouseButtonPress, {2, secondLine}, Qt::LeftButton);
        mouse(QEvent::MouseMove, {w.box->width() - 3.0, secondLine}, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, {w.box->width() - 3.0, secondLine}, Qt::NoButton);
        EXPECT_EQ(w.box->selectedText(), lines[1]);

        const int halfway = w.box->fontMetrics().horizontalAdvance(lines[0]) / 4;
        const QPointF inFirstWord(w.box->width() / 2.0 - halfway, w.box->height() * 0.3);
        mouse(QEvent::MouseButtonPress, inFirstWord, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, inFirstWord, Qt::NoButton);
        mouse(QEvent::MouseButtonDblClick, inFirstWord, Qt::LeftButton);
        EXPECT_FALSE(w.box->selectedText().contains(QLatin1Char(' '))) << w.box->selectedText().toStdString();
        EXPECT_TRUE(lines[0].contains(w.box->selectedText())) << w.box->selectedText().toStdString();
        EXPECT_FALSE(w.box->selectedText().isEmpty());

        // Everything selected: the highlight on both lines.
        w.box->selectAll();
        const QImage image = w.box->grab().toImage();
        const auto highlighted = [&](int fromRow, int toRow) {
            for (int y = fromRow; y < toRow; ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (image.pixelColor(x, y) == QColor(0, 200, 0))
                        return true;
            return false;
        };
        EXPECT_TRUE(highlighted(0, image.height() / 2));
        EXPECT_TRUE(highlighted(image.height() / 2, image.height()));
    }
}

}  // namespace
