// Sentence boxes in a scroll area short of width: they give up width (down
// to half of what their sentence needs) where that spares the sideways
// scroll, and stay whole where it would not.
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
    QLineEdit* boxes[2] = {new QLineEdit, new QLineEdit};

    SentencesInAScrollArea()
    {
        auto* body = new QWidget;
        auto* outer = new QHBoxLayout(body);
        auto* group = new QWidget;  // a group of their own, as in a window
        outer->addWidget(group);
        auto* row = new QHBoxLayout(group);
        for (QLineEdit* b : boxes) {
            b->setReadOnly(true);
            platform::fitToWidestText(*b, {Sentence}, platform::Fit::AtLeast);
            platform::showSentence(*b, QStringLiteral("Rain total"), Sentence);
            row->addWidget(b);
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
        bool elided;
    };
    const Case cases[] = {
        {"room for both whole", 1.05, false},
        {"a little short: elided, no sideways scroll", 0.85, true},
        {"too short by more than half: whole, scrolled", 0.4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SentencesInAScrollArea area;
        const int whole = area.wholeWidth();
        area.showAt(int(whole * c.room));
        if (HasFatalFailure())
            return;
        QScrollBar* bar = area.scroll.horizontalScrollBar();
        for (QLineEdit* b : area.boxes) {
            EXPECT_EQ(b->text() != Sentence, c.elided) << b->text().toStdString();
            EXPECT_EQ(b->toolTip(), c.elided ? Sentence : QString());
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
