/*
 * Tests the balloon notice window: layout from twips, icon kinds, closing by timer, by click,
 * double-click or close box, dragging by the title, and several notices at once. notice()
 * configures and shows a notice with the standard sizes. Closed notices delete themselves later,
 * so tests hold QPointers and call settle() to see them become null. Balloon's SetUp checks the 15
 * twips per pixel every expected geometry assumes, and TearDown deletes any notice still open.
 */
#include "support/WaitLimit.h"
#include "ui/BalloonWindow.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A notice of the standard size, configured and shown.
QPointer<BalloonWindow> notice(const QString& icon = QStringLiteral("!"), bool showClose = false, int autoCloseMs = 0,
                        int left = 1500, int top = 3000)
{
    auto* tip = new BalloonWindow;
    // The size arguments are height then width in twips: 1620 / 15 = 108 px high and 4680 / 15 =
    // 312 px wide.
    tip->SetBalloon(QStringLiteral("Comms Error"),
                    QStringLiteral("No data is being received from the weather station\r\n"
                                   "or the data being received is faulty."),
                    left, top, icon, showClose, autoCloseMs, 1620, 4680, QStringLiteral("MS Sans Serif"),
                    QString());
    tip->show();
    return tip;
}

// Lets the deferred deletion of a closed notice happen.
void settle()
{
    // Closing defers the deletion, so posting the deferred deletes makes the QPointer null at
    // once.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

class Balloon : public ::testing::Test {
protected:
    // At 96 dots per inch a pixel is 1440 / 96 = 15 twips; other scales would change every
    // expected position.
    void SetUp() override { ASSERT_DOUBLE_EQ(BalloonWindow::twipsPerPixelX(), 15.0); }
    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<BalloonWindow*>(w))
                delete w;
    }
};

TEST_F(Balloon, GeometryOfTheStandardNotice)
{
    QPointer<BalloonWindow> tip = notice();
    EXPECT_EQ(tip->pos(), QPoint(100, 200));  // 1500 x 3000 twips
    EXPECT_EQ(tip->size(), QSize(312, 108));
    EXPECT_EQ(tip->control("txtTip")->geometry(), QRect(8, 27, 292, 71));
    EXPECT_EQ(tip->control("lblX")->pos(), QPoint(286, 5));
    EXPECT_EQ(tip->control("lblX")->size(), QSize(13, 13));
    EXPECT_EQ(tip->control("imgX")->pos(), QPoint(284, 2));
    EXPECT_EQ(tip->control("imgDisplayIcon")->geometry(), QRect(10, 2, 16, 16));
    // The title spans the notice's whole width.
    EXPECT_EQ(tip->control("lblTitle")->geometry(), QRect(0, 1, 312, 17));
    EXPECT_EQ(tip->control("lblTitle")->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    EXPECT_EQ(tip->title(), "Comms Error");
    EXPECT_EQ(tip->message(), "No data is being received from the weather station\nor the data being received is faulty.");
    EXPECT_EQ(tip->control("lblTitle")->font().family(), "MS Sans Serif");
    EXPECT_TRUE(tip->control("lblTitle")->font().bold());
    EXPECT_EQ(tip->control("lblX")->toolTip(), "Close");

    // Rounded region: the corners are cut, the middle and the edges' middles are in.
    const QRegion region = tip->mask();
    EXPECT_FALSE(region.contains(QPoint(0, 0)));
    EXPECT_FALSE(region.contains(QPoint(311, 0)));
    EXPECT_FALSE(region.contains(QPoint(0, 107)));
    EXPECT_FALSE(region.contains(QPoint(311, 107)));
    EXPECT_TRUE(region.contains(QPoint(156, 0)));
    EXPECT_TRUE(region.contains(QPoint(0, 54)));
    EXPECT_TRUE(region.contains(QPoint(311, 54)));
    EXPECT_TRUE(region.contains(QPoint(156, 107)));

    // Title strip, border and text background.
    const QImage shot = tip->grab().toImage();
    EXPECT_EQ(QColor(shot.pixel(40, 9)), QColor(243, 245, 158));
    EXPECT_EQ(QColor(shot.pixel(156, 0)), QColor(Qt::black));
    EXPECT_EQ(QColor(shot.pixel(156, 106)), QColor(Qt::black));
    // The text area is painted in the palette's tooltip base colour.
    EXPECT_EQ(QColor(shot.pixel(4, 95)), tip->palette().color(QPalette::ToolTipBase));
}

TEST_F(Balloon, OtherSizesLayOutTheSameWay)
{
    auto* tip = new BalloonWindow;
    tip->SetBalloon(QStringLiteral("T"), QString(), 0, 0, QStringLiteral("i"), true, 0, 3000, 6000,
                    QStringLiteral("Arial"), QStringLiteral("keep"));
    // 6000 x 3000 twips gives 400 x 200 px. The text keeps the same margins, 400 - 20 = 380 wide
    // and 200 - 37 = 163 high, and the close label sits at 400 - 26 = 374.
    EXPECT_EQ(tip->size(), QSize(400, 200));
    EXPECT_EQ(tip->control("txtTip")->geometry(), QRect(8, 27, 380, 163));
    EXPECT_EQ(tip->control("lblX")->pos(), QPoint(374, 5));
    EXPECT_EQ(tip->control("lblTitle")->font().family(), "Arial");
    // A non-empty last argument leaves the message font as it was; with an empty one, the next
    // call below gives the message the title's font.
    EXPECT_EQ(tip->control("txtTip")->font().family(), "MS Sans Serif");  // kept
    // An empty message leaves the text as it was.
    tip->control("txtTip")->setText(QStringLiteral("before"));
    tip->SetBalloon(QStringLiteral("T"), QString(), 0, 0, QStringLiteral("i"), true, 0, 3000, 6000,
                    QStringLiteral("Arial"), QString());
    EXPECT_EQ(tip->message(), "before");
    EXPECT_EQ(tip->control("txtTip")->font().family(), "Arial");
    delete tip;
}

struct IconCase {
    const char* kind;
    int index;
};

TEST_F(Balloon, IconKinds)
{
    // The index is set * 3 + kind: "i", "x" and "!" give 0, 1 and 2 whatever their case, and a
    // trailing 9 picks the second set (3 to 5). Anything else gives -1 and hides the icon.
    const IconCase cases[] = {
        {"i", 0}, {"I", 0}, {"x", 1}, {"X", 1}, {"!", 2}, {"i9", 3}, {"x9", 4}, {"X9", 4}, {"!9", 5},
        {"", -1}, {"?", -1}, {"ii", -1}, {"9", -1},
    };
    for (const IconCase& c : cases) {
        SCOPED_TRACE(c.kind);
        QPointer<BalloonWindow> tip = notice(QString::fromLatin1(c.kind));
        EXPECT_EQ(tip->iconIndex(), c.index);
        QLabel* icon = tip->control("imgDisplayIcon");
        EXPECT_EQ(icon->isVisible(), c.index >= 0);
        if (c.index >= 0) {
            EXPECT_EQ(icon->pixmap().toImage(), BalloonWindow::iconPicture(c.index / 3, c.index % 3).toImage());
        }
        // The title stays centred over the whole width.
        EXPECT_EQ(tip->control("lblTitle")->geometry(), QRect(0, 1, 312, 17));
        delete tip;
    }
    // Six different pictures, each 16 x 16 with something drawn.
    QList<QImage> all;
    for (int set = 0; set < 2; ++set)
        for (int kind = 0; kind < 3; ++kind) {
            const QImage img = BalloonWindow::iconPicture(set, kind).toImage();
            EXPECT_EQ(img.size(), QSize(16, 16));
            // Images compare by content, so each picture must differ from all earlier ones.
            EXPECT_FALSE(all.contains(img));
            all << img;
        }
    EXPECT_NE(BalloonWindow::closePicture(false).toImage(), BalloonWindow::closePicture(true).toImage());
}

TEST_F(Balloon, ClosesByItsTimer)
{
    // A 40 ms timer closes the notice on its own; this waits up to HungMs for it.
    QPointer<BalloonWindow> tip = notice(QStringLiteral("i"), false, 40);
    EXPECT_TRUE(tip->autoCloseActive());
    EXPECT_EQ(tip->autoCloseInterval(), 40);
    EXPECT_TRUE(QTest::qWaitFor([&] { return tip.isNull(); }, HungMs));

    QPointer<BalloonWindow> stays = notice(QStringLiteral("i"), false, 0);
    EXPECT_FALSE(stays->autoCloseActive());
    // With 0 ms there is no timer, so the notice is still there after 60 ms.
    QTest::qWait(60);
    EXPECT_FALSE(stays.isNull());
}

TEST_F(Balloon, WithoutCloseBoxAnyClickButOnTheTitleCloses)
{
    for (const char* target : {"txtTip", "imgDisplayIcon", ""}) {
        SCOPED_TRACE(target);
        QPointer<BalloonWindow> tip = notice(QStringLiteral("!"), false, 0);
        EXPECT_FALSE(tip->hasCloseBox());
        EXPECT_FALSE(tip->control("lblX")->isVisible());
        EXPECT_FALSE(tip->control("imgX")->isVisible());
        // A click on the title must not close the notice; the title is its drag handle.
        QTest::mouseClick(tip->control("lblTitle"), Qt::LeftButton, {}, QPoint(150, 8));
        settle();
        ASSERT_FALSE(tip.isNull()) << "the title never closes";
        // An empty target means a click on the window's own background.
        if (*target)
            QTest::mouseClick(tip->control(target), Qt::LeftButton, {}, QPoint(5, 5));
        else
            QTest::mouseClick(tip.data(), Qt::LeftButton, {}, QPoint(156, 100));  // the background
        settle();
        EXPECT_TRUE(tip.isNull());
    }
}

TEST_F(Balloon, WithCloseBoxTheTextNeedsADoubleClick)
{
    QPointer<BalloonWindow> tip = notice(QStringLiteral("i"), true, 0);
    EXPECT_TRUE(tip->hasCloseBox());
    EXPECT_TRUE(tip->control("lblX")->isVisible());
    // With a close box shown, a single click on the text leaves the notice open.
    QTest::mouseClick(tip->control("txtTip"), Qt::LeftButton, {}, QPoint(5, 5));
    settle();
    ASSERT_FALSE(tip.isNull());
    QTest::mouseDClick(tip->control("txtTip"), Qt::LeftButton, {}, QPoint(5, 5));
    settle();
    EXPECT_TRUE(tip.isNull());
}

TEST_F(Balloon, CloseBoxShowsPressedThenCloses)
{
    QPointer<BalloonWindow> tip = notice(QStringLiteral("x"), true, 0);
    QLabel* box = tip->control("lblX");
    QLabel* picture = tip->control("imgX");
    const QImage up = BalloonWindow::closePicture(false).toImage();
    const QImage down = BalloonWindow::closePicture(true).toImage();
    EXPECT_EQ(picture->pixmap().toImage(), up);
    QTest::mousePress(box, Qt::RightButton, {}, QPoint(6, 6));
    EXPECT_EQ(picture->pixmap().toImage(), up);  // only the left button presses it
    QTest::mouseRelease(box, Qt::RightButton, {}, QPoint(6, 6));
    QTest::mousePress(box, Qt::LeftButton, {}, QPoint(6, 6));
    EXPECT_TRUE(tip->closeBoxPressed());
    EXPECT_EQ(picture->pixmap().toImage(), down);
    QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(6, 6));
    settle();
    EXPECT_TRUE(tip.isNull());

    // Released away from the box: the picture comes back and the notice stays.
    QPointer<BalloonWindow> other = notice(QStringLiteral("x"), true, 0);
    // The press is on the picture, not the box label, and is still taken as pressing the close
    // box.
    QTest::mousePress(other->control("imgX"), Qt::LeftButton, {}, QPoint(8, 8));
    // Releasing at (-100, 40), outside the box, cancels the close and restores the picture.
    QTest::mouseRelease(other->control("imgX"), Qt::LeftButton, {}, QPoint(-100, 40));
    settle();
    ASSERT_FALSE(other.isNull());
    EXPECT_EQ(other->control("imgX")->pixmap().toImage(), up);
}

TEST_F(Balloon, DraggedByItsTitleWithoutRestartingTheTimer)
{
    // A 10 s timer cannot fire during the drag, so autoCloseActive shows whether the drag
    // restarted it.
    QPointer<BalloonWindow> tip = notice(QStringLiteral("i"), false, 10000);
    QLabel* title = tip->control("lblTitle");
    const QPoint start = tip->pos();
    QTest::mousePress(title, Qt::RightButton, {}, QPoint(150, 8));
    // The move is built by hand so that it carries the right button as held during the drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(180, 28), title->mapToGlobal(QPointF(180, 28)), Qt::NoButton,
                     Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(title, &move);
    QTest::mouseRelease(title, Qt::RightButton, {}, QPoint(180, 28));
    settle();
    ASSERT_FALSE(tip.isNull());
    // The notice moves by the pointer's travel: (180 - 150, 28 - 8) = (30, 20).
    EXPECT_EQ(tip->pos(), start + QPoint(30, 20));
    EXPECT_TRUE(tip->autoCloseActive());
}

TEST_F(Balloon, SeveralAtOnceAreIndependent)
{
    QPointer<BalloonWindow> first = notice(QStringLiteral("i"), false, 0);
    QPointer<BalloonWindow> second = notice(QStringLiteral("!"), false, 0);
    EXPECT_EQ(first->geometry(), second->geometry());  // same anchor: exactly on top of each other
    second->HideBalloon();
    settle();
    EXPECT_TRUE(second.isNull());
    ASSERT_FALSE(first.isNull());
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->iconIndex(), 0);
}

}  // namespace
