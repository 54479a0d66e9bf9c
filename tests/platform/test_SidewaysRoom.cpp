// Sentence boxes in a scroll area short of width: they give up width (down
// to half of what their sentence needs, the sentence then on two lines)
// where that spares the sideways scroll, and keep it where it would not.
#include "platform/SentenceBox.h"
#include "platform/SidewaysRoom.h"
#include "platform/TextFit.h"
#include "support/WaitLimit.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

const QString Sentence =
    QStringLiteral("The total accumulated rainfall since 00:00 on September 30 is 9999.99 mm");

// Two sentence boxes side by side, each fitted to its sentence, in a
// scroll area of the width asked.
struct SentencesInAScrollArea {
    QScrollArea scroll;
    platform::SentenceBox* boxes[2] = {new platform::SentenceBox, new platform::SentenceBox};

    SentencesInAScrollArea()
    {
        auto* body = new QWidget;
        auto* outer = new QHBoxLayout(body);
        auto* group = new QWidget;  // a group of their own, as in a window
        outer->addWidget(group);
        auto* row = new QHBoxLayout(group);
        for (platform::SentenceBox* b : boxes) {
            platform::fitToWidestText(*b, {Sentence}, platform::Fit::AtLeast);
            b->setSentence(Sentence);
            row->addWidget(b, 0, Qt::AlignTop);
        }
        scroll.setWidgetResizable(true);
        scroll.setWidget(body);
        scroll.setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        platform::spareSidewaysScroll(scroll, {boxes[0], boxes[1]});
    }
    // The width the contents need with the sentences whole.
    int wholeWidth() { return scroll.widget()->minimumSizeHint().width(); }
    void showAt(int width)
    {
        scroll.resize(width + 2 * scroll.frameWidth(), 200);
        scroll.show();
        // Settled: the contents as wide as the viewport, or as their
        // minimum where that is wider, and the boxes laid out within them.
        const bool settled = QTest::qWaitFor(
            [this] {
                const QWidget* body = scroll.widget();
                const int wide = std::max(scroll.viewport()->width(), body->minimumSizeHint().width());
                const int right = boxes[1]->mapTo(body, QPoint(boxes[1]->width(), 0)).x();
                return body->width() == wide && right <= wide && right >= wide - 30;
            },
            HungMs);
        ASSERT_TRUE(settled);
        QApplication::processEvents();
    }
};

TEST(SidewaysRoom, SentencesGiveUpWidthOnlyWhereThatSparesTheSidewaysScroll)
{
    struct Case {
        const char* what;
        double room;  // of the width the sentences need whole
        bool twoLines;
    };
    const Case cases[] = {
        {"room for both on their line", 1.05, false},
        {"a little short: on two lines, no sideways scroll", 0.85, true},
        {"too short by more than half: on their line, scrolled", 0.4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SentencesInAScrollArea area;
        const int whole = area.wholeWidth();
        area.showAt(int(whole * c.room));
        if (HasFatalFailure())
            return;
        QScrollBar* bar = area.scroll.horizontalScrollBar();
        for (platform::SentenceBox* b : area.boxes) {
            const QStringList lines = b->shownLines();
            EXPECT_EQ(lines.size(), c.twoLines ? 2 : 1) << lines.join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(lines.join(QString()), Sentence);  // nothing left out
            EXPECT_EQ(b->text(), Sentence);
            EXPECT_TRUE(b->toolTip().isEmpty());
            EXPECT_GE(b->height(), b->heightForWidth(b->width()));  // every line shown
            EXPECT_GE(b->minimumWidth(), platform::fittedWidth(*b) / 2);
        }
        if (c.room < 0.5) {
            EXPECT_GT(bar->maximum(), 0);  // the contents scroll
        } else {
            EXPECT_EQ(bar->maximum(), 0);
            EXPECT_FALSE(bar->isVisible());
        }
    }
}

}  // namespace
