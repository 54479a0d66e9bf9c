/*
 * Tests the status-message window through its one-shot timer. showStatusMessage puts the text in
 * Label1, shows the OstrelDisplay form and starts TimDisplay. Each tick of TimDisplay unloads the
 * form, clears the label and stops the timer. A caller given to whenStatusHidden while a message
 * is on show waits, and each tick then runs one waiting caller; with nothing on show the caller
 * runs at once. The desktop test checks the real widget's size, label and font, and that the
 * widget is deleted after the tick.
 */
#include "support/ProgramFixture.h"
#include "ui/DesktopFixture.h"

#include "ui/StatusMessageWindow.h"
#include "core/StatusMessage.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>

namespace {

// Each test starts from a loaded program. writeIni must come before load so that the load reads
// HasRun=True.
class StatusWindow : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        writeIni("[Main]\nHasRun=True\n");
        load();
    }
};

TEST_F(StatusWindow, ShownThenUnloadedByTheOneShotTimer)
{
    // The timer is set up idle, with a 3900 ms interval, before any message is shown.
    EXPECT_EQ(p->TimDisplay.interval(), 3900);
    EXPECT_FALSE(p->TimDisplay.isActive());
    showStatusMessage(p->statusMessage, QStringLiteral("Performing FTP upload"));
    EXPECT_TRUE(p->windows().isVisible(Form::OstrelDisplay));
    EXPECT_EQ(p->statusWindow.Label1, "Performing FTP upload");
    EXPECT_TRUE(p->TimDisplay.isActive());

    // Emitting the tick runs the timer's handler at once, without the wait.
    emit p->TimDisplay.tick();  // 3.9 s later
    EXPECT_FALSE(p->windows().isLoaded(Form::OstrelDisplay));  // unloaded, not only hidden
    EXPECT_TRUE(p->statusWindow.Label1.isEmpty());
    EXPECT_FALSE(p->TimDisplay.isActive());

    // A tick with nothing on show only stops the timer.
    p->statusWindow.Label1 = QStringLiteral("left");
    // Label1 is set while the form is unloaded, so the tick's only visible effect is a stopped
    // timer, with the label left as it was.
    p->TimDisplay.start();
    emit p->TimDisplay.tick();
    EXPECT_FALSE(p->TimDisplay.isActive());
    EXPECT_EQ(p->statusWindow.Label1, "left");
}

TEST_F(StatusWindow, AWaitingCallerShowsItsMessageAfterTheOneOnShow)
{
    showStatusMessage(p->statusMessage, QStringLiteral("Sending email"));
    QStringList order;
    for (const char* text : {"Performing FTP upload", "Uploading to Weather Underground"})
        whenStatusHidden(p->windows(), [&, text] {
            order << QString::fromLatin1(text);
            showStatusMessage(p->statusMessage, QString::fromLatin1(text));
        });
    // Nothing waits: the callers go on, their messages come at the closes.
    EXPECT_EQ(p->statusWindow.Label1, "Sending email");
    EXPECT_TRUE(order.isEmpty());

    // The first tick closes "Sending email" and runs only the first waiting caller. Its message
    // reopens the window and restarts the timer, so waiting callers go one per close, in the order
    // they asked.
    emit p->TimDisplay.tick();
    EXPECT_EQ(order, QStringList({"Performing FTP upload"}));
    EXPECT_EQ(p->statusWindow.Label1, "Performing FTP upload");
    EXPECT_TRUE(p->windows().isVisible(Form::OstrelDisplay));
    EXPECT_TRUE(p->TimDisplay.isActive());

    emit p->TimDisplay.tick();
    EXPECT_EQ(order, QStringList({"Performing FTP upload", "Uploading to Weather Underground"}));
    EXPECT_EQ(p->statusWindow.Label1, "Uploading to Weather Underground");

    // With the window closed the message goes up at once.
    emit p->TimDisplay.tick();
    // The third tick closed the last message and nobody was waiting, so this caller runs before
    // whenStatusHidden returns.
    whenStatusHidden(p->windows(), [&] { order << QStringLiteral("at once"); });
    EXPECT_EQ(order.last(), "at once");
}

class StatusWindowDesktop : public DesktopTest {};

TEST_F(StatusWindowDesktop, TheWindowItself)
{
    start();
    // The message's "\r\n" reaches the label as "\n", as checked below.
    showStatusMessage(p->statusMessage, QStringLiteral("Performing a forced FTP upload.\r\nPlease wait until the upload completes"));
    QPointer<QWidget> w = desktop->widget(Form::OstrelDisplay);
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "Ostrel Status Message");
    EXPECT_EQ(w->size(), QSize(428, 106));
    EXPECT_FALSE(w->parentWidget());  // no owner
    auto* label = w->findChild<QLabel*>(QStringLiteral("Label1"));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->geometry(), QRect(8, 16, 409, 73));
    EXPECT_EQ(label->text(), "Performing a forced FTP upload.\nPlease wait until the upload completes");
    EXPECT_TRUE(label->font().bold());
    EXPECT_DOUBLE_EQ(label->font().pointSizeF(), 9.75);
    EXPECT_EQ(label->alignment(), Qt::AlignCenter);

    // The unload deletes the widget through a posted deferred delete. Sending those events lets
    // the QPointer see that the widget is gone.
    emit p->TimDisplay.tick();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
}

}  // namespace
