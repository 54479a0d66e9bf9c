// The message boxes' icons are drawn at the screen's pixel ratio: at 2 each
// has twice the pixels each way and is drawn at that resolution, not the
// picture at 1 scaled up.
#include "platform/MessageBoxes.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

TEST(MessageBoxIcons, DrawnAtThePixelRatio)
{
    using platform::MsgIcon;
    EXPECT_TRUE(platform::messageBoxIcon(MsgIcon::None, 32, 2).isNull());
    for (const MsgIcon icon : {MsgIcon::Critical, MsgIcon::Question, MsgIcon::Exclamation, MsgIcon::Information}) {
        SCOPED_TRACE(int(icon));
        const QPixmap one = platform::messageBoxIcon(icon, 32, 1);
        const QPixmap two = platform::messageBoxIcon(icon, 32, 2);
        EXPECT_EQ(one.size(), QSize(32, 32));
        EXPECT_EQ(two.size(), QSize(64, 64));
        EXPECT_EQ(two.devicePixelRatio(), 2);
        const QImage scaledUp = one.toImage().scaled(64, 64).convertToFormat(QImage::Format_ARGB32);
        EXPECT_FALSE(two.toImage().convertToFormat(QImage::Format_ARGB32) == scaledUp);
    }
}

}  // namespace
