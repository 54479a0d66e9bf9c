// A box shown from a job or a timer, that tells or asks: it is open when the
// call returns, and what follows it runs once the user has closed it or
// answered, from the event loop.
#include "platform/MessageBoxes.h"

#include "support/WaitLimit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QMessageBox* openBox()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
            return box;
    return nullptr;
}

TEST(MessageBoxTell, ReturnsWithTheBoxOpenAndGoesOnFromItsOk)
{
    platform::QtMessageBoxes boxes;
    int closed = 0;
    boxes.tell(QStringLiteral("First line\r\nSecond line"), platform::MsgIcon::Exclamation,
               QStringLiteral("Ostrel Message"), [&] { ++closed; });
    QPointer<QMessageBox> box = openBox();
    ASSERT_TRUE(box);
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(box->windowTitle(), "Ostrel Message");
    EXPECT_EQ(box->text(), "First line\nSecond line");
    ASSERT_EQ(box->buttons().size(), 1);

    box->buttons().first()->click();
    EXPECT_EQ(closed, 1);
    // The box goes once it is closed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return box.isNull(); }, HungMs));
    EXPECT_EQ(closed, 1);
}

TEST(MessageBoxTell, AnAskingBoxGivesTheButtonClickedOrCancelWhenClosed)
{
    platform::QtMessageBoxes boxes;
    QList<platform::MsgResult> answers;
    auto ask = [&] {
        boxes.ask(QStringLiteral("The port is busy"), platform::MsgButtons::RetryCancel, platform::MsgIcon::None,
                  QStringLiteral("Click Retry, or Cancel to Quit."),
                  [&](platform::MsgResult a) { answers << a; });
    };
    ask();
    QMessageBox* box = openBox();
    ASSERT_TRUE(box);
    EXPECT_TRUE(answers.isEmpty());
    box->button(QMessageBox::Retry)->click();
    ASSERT_EQ(answers, (QList<platform::MsgResult>{platform::MsgResult::Retry}));

    ask();
    QPointer<QMessageBox> second = openBox();
    ASSERT_TRUE(second);
    second->reject();  // its title bar's close, or Escape
    EXPECT_EQ(answers, (QList<platform::MsgResult>{platform::MsgResult::Retry, platform::MsgResult::Cancel}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return second.isNull(); }, HungMs));
}

}  // namespace
