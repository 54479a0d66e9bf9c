// The message boxes of a program run headless: none opens; each one's title
// and words go out as one line as it would open, and a box that asks gets the
// answer that changes nothing, named in that line; the asking kind gets it
// from the event loop, as from a box a person closed.
#include "platform/MessageBoxes.h"

#include "support/WaitLimit.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <gtest/gtest.h>

namespace {

bool anyBoxOpen()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMessageBox*>(w) && w->isVisible())
            return true;
    return false;
}

TEST(HeadlessBoxes, EachBoxIsToldAsALineAndAQuestionGetsTheAnswerThatChangesNothing)
{
    QStringList told;
    platform::HeadlessMessageBoxes boxes([&](const QString& line) { told << line; });
    EXPECT_FALSE(boxes.personAnswers());
    using platform::MsgButtons, platform::MsgResult;
    const struct {
        MsgButtons buttons;
        MsgResult answer;
        const char* named;
    } cases[] = {
        {MsgButtons::OK, MsgResult::OK, ""},
        {MsgButtons::OKCancel, MsgResult::Cancel, " (headless, answered Cancel)"},
        {MsgButtons::YesNo, MsgResult::No, " (headless, answered No)"},
        {MsgButtons::YesNoCancel, MsgResult::Cancel, " (headless, answered Cancel)"},
        {MsgButtons::RetryCancel, MsgResult::Cancel, " (headless, answered Cancel)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        told.clear();
        EXPECT_EQ(boxes.show(QStringLiteral("COM Port Error,\r\nPlease check that the selected port exists\r\n\r\n"
                                            "COM 1 is /dev/ttyUSB9: No such file or directory"),
                             c.buttons, platform::MsgIcon::Exclamation, QStringLiteral("Ostrel")),
                  c.answer);
        EXPECT_FALSE(anyBoxOpen());
        ASSERT_EQ(told.size(), 1);
        EXPECT_EQ(told[0], QStringLiteral("Message box \"Ostrel\": COM Port Error, / Please check that the selected "
                                          "port exists / COM 1 is /dev/ttyUSB9: No such file or directory")
                               + QLatin1String(c.named));
    }

    // Asked from a job: told at once, answered from the event loop.
    told.clear();
    QList<MsgResult> answers;
    boxes.ask(QStringLiteral("The port is busy"), MsgButtons::RetryCancel, platform::MsgIcon::None,
              QStringLiteral("Click Retry, or Cancel to Quit."), [&](MsgResult a) { answers << a; });
    EXPECT_EQ(told, QStringList{"Message box \"Click Retry, or Cancel to Quit.\": The port is busy "
                                "(headless, answered Cancel)"});
    EXPECT_TRUE(answers.isEmpty());
    EXPECT_FALSE(anyBoxOpen());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !answers.isEmpty(); }, HungMs));
    EXPECT_EQ(answers, QList<MsgResult>{MsgResult::Cancel});
    int closed = 0;
    boxes.tell(QStringLiteral("Done"), platform::MsgIcon::None, QStringLiteral("Ostrel"), [&] { ++closed; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed == 1; }, HungMs));
}

}  // namespace
