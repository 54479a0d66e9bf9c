#include "ui/DesktopFixture.h"

#include "station/LinkWatchdog.h"
#include "core/WindowActions.h"
#include "ui/frmTip.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>

namespace {

QList<frmTip*> openNotices()
{
    QList<frmTip*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = qobject_cast<frmTip*>(w); t && t->isVisible())
            out << t;
    return out;
}

class DesktopNotices : public DesktopTest {
protected:
    QPoint bottomLeft(const char* box) const
    {
        auto* w = desktop->widget(Form::Form1)->findChild<QLineEdit*>(QString::fromLatin1(box));
        return w->mapToGlobal(QPoint(0, w->height()));
    }
};

struct AnchorCase {
    const char* anchor;
    const char* title;
    const char* icon;
    int ms;
    int iconIndex;
};

TEST_F(DesktopNotices, UnderTheAnchorBox)
{
    start();
    const AnchorCase cases[] = {
        {"TxtWindChill", "Clock Error", "!", 5000, 2},
        {"TxtHeatInd", "Log File", "i", 5000, 0},
        {"TxtHeatInd", "Almanac Archiving Error", "!", 10000, 2},
    };
    for (const AnchorCase& c : cases) {
        SCOPED_TRACE(c.title);
        const QList<frmTip*> before = openNotices();
        raiseNotice(p->windows(), QString::fromLatin1(c.anchor), QString::fromLatin1(c.title), QStringLiteral("line 1\r\nline 2"),
                    QString::fromLatin1(c.icon), c.ms);
        QList<frmTip*> added = openNotices();
        for (frmTip* t : before)
            added.removeAll(t);
        ASSERT_EQ(added.size(), 1);
        frmTip* tip = added.first();
        EXPECT_EQ(tip->title(), QString::fromLatin1(c.title));
        EXPECT_EQ(tip->message(), "line 1\nline 2");
        EXPECT_EQ(tip->pos(), bottomLeft(c.anchor));
        EXPECT_EQ(tip->size(), QSize(312, 108));
        EXPECT_EQ(tip->iconIndex(), c.iconIndex);
        EXPECT_FALSE(tip->hasCloseBox());
        EXPECT_EQ(tip->autoCloseInterval(), c.ms);
        EXPECT_TRUE(tip->autoCloseActive());
        EXPECT_EQ(tip->parentWidget(), desktop->widget(Form::Form1));  // owned by the main window
        const BalloonNotice& n = p->windows().balloons.last();
        EXPECT_EQ(n.leftTwips, bottomLeft(c.anchor).x() * 15);
        EXPECT_EQ(n.topTwips, bottomLeft(c.anchor).y() * 15);
    }
    EXPECT_EQ(openNotices().size(), 3);  // several open at once
}

TEST_F(DesktopNotices, CommsErrorNoticeFromTheWatchdog)
{
    start();
    ComFailNotice(p->station);
    const QList<frmTip*> first = openNotices();
    ComFailNotice(p->station);
    QList<frmTip*> open = openNotices();
    ASSERT_EQ(open.size(), 2);
    open.removeAll(first.value(0));
    ASSERT_EQ(open.size(), 1);
    EXPECT_EQ(first[0]->geometry(), open[0]->geometry());  // the same anchor: on top of each other
    EXPECT_EQ(open[0]->title(), "Comms Error");
    EXPECT_EQ(open[0]->pos(), bottomLeft("TxtWindChill"));
    EXPECT_EQ(open[0]->autoCloseInterval(), 10000);
    QPointer<frmTip> upper = open[0];
    upper->HideBalloon();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(upper.isNull());
    EXPECT_EQ(openNotices().size(), 1);
}

}  // namespace
