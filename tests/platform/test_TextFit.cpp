// Boxes fitted to their widest text: under each style a fitted box shows
// each of its texts whole (its first and last character inside its
// contents) and a box a few pixels narrower scrolls the widest one; a new
// style or font fits the box again.
#include "platform/TextFit.h"
#include "support/InstalledStyles.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <gtest/gtest.h>


namespace {

const QStringList Thresholds = {QStringLiteral("30.41 In.Hg"), QStringLiteral("1049 HPA"),
                                QStringLiteral("-39.9 \u00B0C"), QStringLiteral("132.6 \u00B0F")};

// A box of its own window, polished and shown, painted with its text.
struct ShownBox {
    QWidget window;
    QLineEdit* box = new QLineEdit(&window);

    explicit ShownBox(QStyle* style)
    {
        window.setStyle(style);
        box->setStyle(style);
        box->setReadOnly(true);
        box->setAlignment(Qt::AlignCenter);
        window.resize(400, 60);
        window.show();
    }
    // Whether the box shows text whole, as painted.
    bool showsWhole(const QString& text)
    {
        box->setText(text);
        box->grab();
        QStyleOptionFrame o;
        o.initFrom(box);
        o.rect = box->contentsRect();
        o.lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, box);
        o.state |= QStyle::State_Sunken | QStyle::State_ReadOnly;
        const QRect contents =
            box->style()->subElementRect(QStyle::SE_LineEditContents, &o, box).marginsRemoved(box->textMargins());
        const int y = contents.center().y();
        return box->cursorPositionAt(QPoint(contents.left() + 1, y)) == 0
               && box->cursorPositionAt(QPoint(contents.right() - 1, y)) == text.size();
    }
};

TEST(TextFit, AFittedBoxShowsEachTextWholeAndANarrowerOneScrolls)
{
    for (const auto& style : installedStyles()) {
        SCOPED_TRACE(style->name().toStdString());
        ShownBox b(style.get());
        platform::fitToWidestText(*b.box, Thresholds);
        const int fitted = b.box->width();
        EXPECT_EQ(b.box->minimumWidth(), fitted);
        EXPECT_EQ(b.box->maximumWidth(), fitted);
        for (const QString& t : Thresholds)
            EXPECT_TRUE(b.showsWhole(t)) << t.toStdString() << " in " << fitted;
        // The failure the fit prevents: a few pixels less cuts the widest.
        b.box->setFixedWidth(fitted - 8);
        EXPECT_FALSE(b.showsWhole(QStringLiteral("30.41 In.Hg")));
    }
}

TEST(TextFit, ABoxIsFittedAgainForANewStyleAndFont)
{
    auto all = installedStyles();
    ShownBox b(all.front().get());
    platform::fitToWidestText(*b.box, Thresholds, platform::Fit::AtLeast);
    for (const auto& style : all) {
        SCOPED_TRACE(style->name().toStdString());
        b.box->setStyle(style.get());
        EXPECT_EQ(b.box->minimumWidth(), platform::boxWidthFor(*b.box, Thresholds));
        EXPECT_EQ(b.box->maximumWidth(), QWIDGETSIZE_MAX);
    }
    const int before = b.box->minimumWidth();
    QFont larger = b.box->font();
    larger.setPointSizeF(larger.pointSizeF() * 2);
    b.box->setFont(larger);
    EXPECT_GT(b.box->minimumWidth(), before);
    // A later fit replaces the texts.
    platform::fitToWidestText(*b.box, {QStringLiteral("0")});
    EXPECT_LT(b.box->width(), before);
}

TEST(TextFit, ALabelIsAsWideAsItsWidestText)
{
    QLabel label;
    label.setMargin(3);
    label.setContentsMargins(2, 0, 5, 0);
    platform::fitToWidestText(label, {QStringLiteral("Part cloudy"), QStringLiteral("Snow/Sleet")});
    const int advance = label.fontMetrics().horizontalAdvance(QStringLiteral("Part cloudy"));
    EXPECT_GE(label.width(), advance + 2 * 3 + 2 + 5);
    EXPECT_LE(label.width(), advance + 2 * 3 + 2 + 5 + 1);
}

}  // namespace
