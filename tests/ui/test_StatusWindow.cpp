#include "support/ProgramFixture.h"
#include "ui/DesktopFixture.h"

#include "ui/StatusMessageWindow.h"
#include "core/StatusMessage.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>

namespace {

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
    EXPECT_EQ(p->TimDisplay.interval(), 3900);
    EXPECT_FALSE(p->TimDisplay.isActive());
    showStatusMessage(p->statusMessage, QStringLiteral("Performing FTP upload"));
    EXPECT_TRUE(p->windows().isVisible(Form::OstrelDisplay));
    EXPECT_EQ(p->statusWindow.Label1, "Performing FTP upload");
    EXPECT_TRUE(p->TimDisplay.isActive());

    emit p->TimDisplay.tick();  // 3.9 s later
    EXPECT_FALSE(p->windows().isLoaded(Form::OstrelDisplay));  // unloaded, not only hidden
    EXPECT_TRUE(p->statusWindow.Label1.isEmpty());
    EXPECT_FALSE(p->TimDisplay.isActive());

    // A tick with nothing on show only stops the timer.
    p->statusWindow.Label1 = QStringLiteral("left");
    p->TimDisplay.start();
    emit p->TimDisplay.tick();
    EXPECT_FALSE(p->TimDisplay.isActive());
    EXPECT_EQ(p->statusWindow.Label1, "left");
}

TEST_F(StatusWindow, AWaitingCallerShowsItsMessageAfterTheOneOnShow)
{
    showStatusMessage(p->statusMessage, QStringLiteral("Sending email"));
    const QDateTime shown = clock.time;
    // The timer's tick comes 3.9 s after the show.
    int waited = 0;
    clock.onSleep = [&](int ms) {
        waited += ms;
        if (waited == 3900)
            emit p->TimDisplay.tick();
    };
    if (p->windows().isVisible(Form::OstrelDisplay) && !p->statusWindow.Label1.contains(QLatin1String("FTP")))
        waitWhileStatusShown(p->windows());
    showStatusMessage(p->statusMessage, QStringLiteral("Performing FTP upload"));
    EXPECT_GE(shown.msecsTo(clock.time), 3900);
    EXPECT_EQ(p->statusWindow.Label1, "Performing FTP upload");
    EXPECT_TRUE(p->windows().isVisible(Form::OstrelDisplay));
    EXPECT_TRUE(p->TimDisplay.isActive());
}

class StatusWindowDesktop : public DesktopTest {};

TEST_F(StatusWindowDesktop, TheWindowItself)
{
    start();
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

    emit p->TimDisplay.tick();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
}

}  // namespace
