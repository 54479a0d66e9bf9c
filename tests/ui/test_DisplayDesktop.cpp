/*
 * Checks the program's windows on a real desktop, each test starting the program from an ini text,
 * optionally feeding it two station blocks, then driving it through main-menu commands, mouse and
 * key events and finding widgets by object name. The fixture fixes the clock and installs an
 * after-event hook that refreshes every shown window from the program state. TearDown removes that
 * hook and stops the large-text window's timer so nothing fires into a finished test. Tests cover
 * the large-text window's sizing and cyclic line, the value-box pop-up and alarm marks, the About,
 * editor, additional and sensor windows.
 */
#include "records/SunTexts.h"
#include "station/StationRecords.h"
#include "ui/DesktopFixture.h"

#include "app/Program.h"
#include "platform/EventPump.h"
#include "ui/CyclicLine.h"
#include "platform/DialogWindow.h"
#include "ui/MainWindow.h"
#include "platform/FormResizer.h"
#include "ui/MainCommands.h"
#include "ui/LargeTextWindow.h"
#include "setup/UnitsRules.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTest>

using stationtest::Block;

namespace {

class DisplayDesktop : public DesktopTest {
protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        // A fixed clock time, so every run works from the same time.
        clock.time = QDateTime(QDate(2026, 12, 14), QTime(12, 0, 30));
        // After every event the shown windows show the program's state, as in the program.
        platform::setAfterEventHook([this] {
            // The hook can run before start() has made a desktop, so it must tolerate none.
            if (desktop)
                desktop->refreshAll();
        });
    }
    void TearDown() override
    {
        // The hook captures this, so it is cleared before the base TearDown dismantles the desktop
        // it would refresh.
        platform::setAfterEventHook({});
        // p is null when a test never started the program; the timer is stopped so no tick reaches
        // a closing program.
        if (p)
            p->desktop.BIGTimer1.stop();
        DesktopTest::TearDown();
    }
    // A tick of the cyclic line, with the refresh that follows every timer event.
    void tick()
    {
        // The tick is emitted directly rather than waited for, and afterEvent then runs the
        // refresh hook just as a real timer event would.
        emit p->desktop.BIGTimer1.tick();
        platform::afterEvent();
    }
    void feed(const Block& b)
    {
        feedBlock(b.bytes());
    }
    // The main window loaded and shown, then the first two blocks.
    // The main window loaded, shown and connected to its commands.
    void startConnected(const QByteArray& ini = "[Main]\r\nHasRun=True\r\n")
    {
        start(ini);
        // Menu commands reach the program only once the main window is wired to its command set;
        // runMainCommand relies on this.
        connectMainCommands(p->commands, *desktop->mainWindow());
    }
    void startWithData(const QByteArray& ini = "[Main]\r\nHasRun=True\r\n")
    {
        startConnected(ini);
        feed(Block());
        feed(Block());
        // Lets the events posted by the two blocks run before the test looks at any window.
        QApplication::processEvents();
    }
    template <class W = QWidget>
    W* child(Form f, const char* name) const
    {
        QWidget* w = desktop->widget(f);
        // Gives null when the form is not loaded, so callers assert before using the result.
        return w ? w->findChild<W*>(QString::fromLatin1(name)) : nullptr;
    }
    static void hover(QWidget* w, QPoint at = QPoint(5, 5))
    {
        // A button-less move is enough to trigger the hover handling; the default point (5, 5)
        // lies inside any value box.
        QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &move);
    }
};

TEST_F(DisplayDesktop, LargeTextWindowIsSizedToTheScreenAndKeepsItsLayoutInProportion)
{
    startWithData();
    QWidget* big = desktop->widget(Form::OstrelBIG);
    ASSERT_TRUE(big);  // loaded, hidden, with the first block's texts
    EXPECT_FALSE(big->isVisible());
    EXPECT_TRUE(p->desktop.BIGTimer1.isActive());
    // Twips per pixel turn the design sizes, given in twips, into pixels: at 15 twips per pixel,
    // 1440 twips is 96 pixels.
    const double tx = p->windows().twipsPerPixelX(), ty = p->windows().twipsPerPixelY();
    const QRect screen = big->screen()->availableGeometry();
    // Loading places the window from the available screen area, not from the design size.
    EXPECT_EQ(big->geometry(), OstrelBIG_loadGeometry(screen, tx, ty));

    // Showing the large-text window also minimizes the main window.
    ASSERT_TRUE(runMainCommand(p->commands, "mnuBIG"));
    QApplication::processEvents();
    EXPECT_TRUE(big->isVisible());
    EXPECT_EQ(p->windows().mainState(), WindowState::Minimized);

    auto* temp = child<QLineEdit>(Form::OstrelBIG, "txtDisTemp");
    auto* line = child<QLabel>(Form::OstrelBIG, "Label9");
    auto* gust = child<QLineEdit>(Form::OstrelBIG, "txtDisWGS");
    ASSERT_TRUE(temp && line && gust);
    // The first block's reading (loaded hidden, so shown without a refresh).
    EXPECT_EQ(temp->text(), "Temperature +21.5 \u00B0C");
    EXPECT_EQ(gust->text(), "18.7 km/h");
    // The window's design size in pixels; the scale factors below are measured against it.
    const QSize design(int(std::lround(kBigDesignWidthTwips / tx)), int(std::lround(kBigDesignHeightTwips / ty)));
    // txtDisTemp's design place: 1440, 1680, 9015 x 975 twips.
    const QRect tempDesign(int(std::lround(1440 / tx)), int(std::lround(1680 / ty)), int(std::lround(9015 / tx)),
                           int(std::lround(975 / ty)));
    // Smaller than the design, larger than it, and exactly at it, where sx and sy are 1 and the
    // layout must match the design places.
    for (const QSize size : {QSize(640, 440), QSize(1180, 800), design}) {
        SCOPED_TRACE(size.width());
        big->resize(size);
        QApplication::processEvents();
        ASSERT_EQ(big->size(), size);
        // Width and height scale separately, so controls can stretch unevenly.
        const double sx = double(size.width()) / design.width(), sy = double(size.height()) / design.height();
        // Each control keeps its design rectangle multiplied by the two factors.
        EXPECT_EQ(temp->geometry(), clsFormResizer::scaled(tempDesign, sx, sy));
        // Fonts scale with the window (smaller only where a text would not fit).
        const double scale = std::min(sx, sy);
        // The temperature font follows the smaller factor exactly. The gust font may shrink to fit
        // its text, but never below 70 % of its scaled 27.75 points.
        EXPECT_NEAR(temp->font().pointSizeF(), 36 * scale, 0.01);
        EXPECT_LE(gust->font().pointSizeF(), 27.75 * scale + 0.01);
        EXPECT_GE(gust->font().pointSizeF(), 27.75 * scale * 0.7);
        // Every text fits its box at every size.
        for (QWidget* w : big->findChildren<QWidget*>()) {
            QString text;
            if (auto* e = qobject_cast<QLineEdit*>(w))
                text = e->text();
            else if (auto* l = qobject_cast<QLabel*>(w))
                text = l->text();
            else if (auto* b = qobject_cast<QPushButton*>(w))
                text = b->text();
            if (text.isEmpty())
                continue;
            SCOPED_TRACE(w->objectName().toStdString());
            // Multi-line texts are measured line by line, since each line must fit the width on
            // its own.
            for (const QString& l : text.split('\n'))
                EXPECT_LE(w->fontMetrics().horizontalAdvance(l), w->width());
            EXPECT_LE(w->fontMetrics().height(), w->height());
        }
    }

    // The cyclic line shows the placeholder, then a ticked item.
    tick();
    // With no cyclic item switched on, the line shows only the placeholder.
    EXPECT_EQ(line->text(), kCyclicPlaceholder);
    // Switching on indoor humidity makes the next tick show that item, taken from the fed block.
    p->settings.marquee.DisInHum = true;
    tick();
    EXPECT_EQ(line->text(), "Indoor Humidity 40 %");
    p->desktop.BIGTimer1.stop();
}

TEST_F(DisplayDesktop, LargeTextButtonsAppearWithTheMouseAndTheCyclicSettingsWindowEnablesItAgain)
{
    startWithData();
    ASSERT_TRUE(runMainCommand(p->commands, "mnuBIG"));
    QWidget* big = desktop->widget(Form::OstrelBIG);
    auto* close = child<QPushButton>(Form::OstrelBIG, "fbb_0");
    auto* cyclic = child<QPushButton>(Form::OstrelBIG, "fbb_1");
    ASSERT_TRUE(close && cyclic);
    // A tick before any mouse move leaves the buttons hidden.
    tick();
    EXPECT_FALSE(close->isVisible());
    // The buttons appear only after the mouse moves over the window.
    hover(big, QPoint(300, 300));
    EXPECT_TRUE(close->isVisible());
    EXPECT_TRUE(cyclic->isVisible());
    EXPECT_EQ(cyclic->text(), "      Cyclic Display");

    // The cyclic settings window opens, and the large-text window is disabled while it is open.
    QTest::mouseClick(cyclic, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(big->isEnabled());
    ASSERT_TRUE(p->windows().isVisible(Form::FrmMarquee));
    auto* sunset = child<QCheckBox>(Form::FrmMarquee, "chkSunset");
    ASSERT_TRUE(sunset);
    EXPECT_EQ(sunset->text(), "Sunset");
    // The click lands on the check box's indicator, 8 pixels in, rather than the middle of its
    // text.
    QTest::mouseClick(sunset, Qt::LeftButton, {}, QPoint(8, sunset->height() / 2));  // on its box
    EXPECT_TRUE(p->settings.marquee.DisSunset);  // live before Done

    // Closed by its title bar: as Done, so the large-text window is usable again.
    desktop->widget(Form::FrmMarquee)->close();
    QApplication::processEvents();
    EXPECT_FALSE(p->windows().isVisible(Form::FrmMarquee));
    EXPECT_TRUE(big->isEnabled());
    // Closing writes the marquee switches to the ini file, both the one just turned on and one
    // left untouched.
    EXPECT_EQ(p->IniFile.GetSetting("Marquee", "DisSunset", "?"), "True");
    EXPECT_EQ(p->IniFile.GetSetting("Marquee", "DisHI", "?"), "False");

    // Close Window brings the main window back.
    hover(big, QPoint(300, 300));
    QTest::mouseClick(close, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(big->isVisible());
    EXPECT_EQ(p->windows().mainState(), WindowState::Normal);
    p->desktop.BIGTimer1.stop();
}

TEST_F(DisplayDesktop, PointingAtAValueBoxShowsThePopupAndLeavingHidesIt)
{
    startWithData();
    Form1* main = desktop->mainWindow();
    auto* temp = main->findChild<QLineEdit*>(QStringLiteral("Text2_0"));
    auto* humidity = main->findChild<QLineEdit*>(QStringLiteral("Text2_1"));
    ASSERT_TRUE(temp && humidity);
    ASSERT_TRUE(p->settings.display.Cpop);  // on by default
    // The humidity box has no pop-up, so pointing at it shows nothing.
    hover(humidity);
    EXPECT_FALSE(p->windows().isVisible(Form::Ostrelconv));
    hover(temp);
    QApplication::processEvents();
    QWidget* popup = desktop->widget(Form::Ostrelconv);
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->isVisible());
    // Beside the box: its visible rectangle 6 pixels right of it, level with it.
    const QRect box(temp->mapToGlobal(QPoint(0, 0)), temp->size());
    // The popup window extends 10 pixels beyond its visible rectangle on the left and top. So
    // box.right() + 7 - 10 leaves a 6-pixel gap between the box and the visible part, and the
    // visible part's centre sits 62 pixels above the box's centre line.
    EXPECT_EQ(popup->geometry(), QRect(box.right() + 7 - 10, box.center().y() - 62 - 10, 213, 178));
    // The mask is a rounded rectangle, so a corner point lies outside it and an interior point
    // inside.
    EXPECT_FALSE(popup->mask().isEmpty());
    EXPECT_FALSE(popup->mask().contains(QPoint(2, 2)));  // outside the rounded rectangle
    EXPECT_TRUE(popup->mask().contains(QPoint(100, 60)));
    EXPECT_EQ(popup->findChild<QLabel*>(QStringLiteral("Label2"))->text(), "Current outside temperature");
    // Both units are shown: 21.5 °C × 1.8 + 32 = 70.7 °F.
    EXPECT_EQ(popup->findChild<QLabel*>(QStringLiteral("Label1"))->text(), "21.5 \u00B0C\n70.7 \u00B0F");

    // Leaving the box hides the pop-up.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(temp, &leave);
    QApplication::processEvents();
    EXPECT_FALSE(popup->isVisible());

    // With the switch off nothing shows.
    p->settings.display.Cpop = false;
    hover(temp);
    EXPECT_FALSE(popup->isVisible());

    // A click takes back the alarm highlighting.
    p->stationLink.cc.marks[ValueBox::OutdoorTemp].alarm = p->stationLink.cc.marks[ValueBox::Barometer].alarm = AlarmMark::Raised;
    p->stationLink.events.tell();
    EXPECT_TRUE(temp->styleSheet().contains(QStringLiteral("background: rgb(255,192,192)")))
        << temp->styleSheet().toStdString();
    // A click on a box that is not in alarm still clears both marks, and the box turns white
    // again.
    QTest::mouseClick(humidity, Qt::LeftButton);
    EXPECT_EQ(p->stationLink.cc.marks[ValueBox::OutdoorTemp].alarm, AlarmMark::None);
    EXPECT_EQ(p->stationLink.cc.marks[ValueBox::Barometer].alarm, AlarmMark::None);
    EXPECT_TRUE(temp->styleSheet().contains(QStringLiteral("background: rgb(255,255,255)")))
        << temp->styleSheet().toStdString();
}

// The rain of the last hour's box holds a text in the old rain unit when
// another is chosen in the Units dialog: the main window empties it.
TEST_F(DisplayDesktop, ANewRainUnitEmptiesTheBoxOfTheLastHoursRain)
{
    startWithData();
    auto* rain = desktop->mainWindow()->findChild<QLineEdit*>(QStringLiteral("TxtRainLH"));
    ASSERT_TRUE(rain);
    qty::RainLastHour& hour = p->stationLink.rainRing.hour;
    hour.sum = 1.2f;
    // The shown text is formatted in the current units at the moment it is set, here millimetres.
    hour.shown.set(1.2f, p->units);
    p->stationLink.events.tell();
    EXPECT_EQ(rain->text(), "1.2 mm");
    // A change of temperature unit does not touch the rain box.
    frmSetupUnits_selectTemp(p->setup, TempUnit::F);
    EXPECT_EQ(rain->text(), "1.2 mm");
    // Only a change of rain unit empties it, since its text was formatted in the old unit.
    frmSetupUnits_selectRain(p->setup, RainUnit::in);
    EXPECT_EQ(rain->text(), "");
}

// Wherever the main window is, the pop-up opens beside the box pointed at
// and inside the screen's available area.
TEST_F(DisplayDesktop, PopupOpensBesideItsBoxWhereverTheWindowIs)
{
    startWithData();
    Form1* main = desktop->mainWindow();
    const QRect area = main->screen()->availableGeometry();
    const QSize frame = main->frameGeometry().size();
    // At the screen's top left corner, then as far right and down as it goes.
    const QPoint places[] = {area.topLeft(), area.topLeft() + QPoint(std::max(0, area.width() - frame.width()),
                                                                     std::max(0, area.height() - frame.height()))};
    // If both places were equal, the second pass would add nothing.
    ASSERT_NE(places[0], places[1]);
    for (const QPoint at : places) {
        main->move(at);
        QApplication::processEvents();
        // Boxes spread across the window, so that near the screen edge some pop-ups must flip
        // sides.
        for (const char* name : {"Text2_0", "Text2_3", "TxtTempMax", "TxtRainToday"}) {
            SCOPED_TRACE(std::to_string(at.x()) + "," + std::to_string(at.y()) + " " + name);
            auto* w = main->findChild<QLineEdit*>(QString::fromLatin1(name));
            ASSERT_TRUE(w);
            hover(w);
            QApplication::processEvents();
            QWidget* popup = desktop->widget(Form::Ostrelconv);
            ASSERT_TRUE(popup && popup->isVisible());
            // The visible part is the mask's bounding rectangle moved to the pop-up's screen
            // position.
            const QRect shown = popup->mask().boundingRect().translated(popup->pos());
            const QRect box(w->mapToGlobal(QPoint(0, 0)), w->size());
            EXPECT_TRUE(area.contains(shown)) << shown.x() << "," << shown.y();
            EXPECT_FALSE(shown.intersects(box));
            // The visible part sits 6 pixels to the right of the box, or 6 pixels to its left when
            // there is no room on the right.
            EXPECT_TRUE(shown.left() == box.right() + 7 || shown.right() == box.left() - 7);
            // The pop-up and the box overlap vertically.
            EXPECT_TRUE(shown.top() <= box.bottom() && shown.bottom() >= box.top());
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(w, &leave);
            QApplication::processEvents();
            // The pop-up must hide before the next box is tried, or its visibility would carry
            // over.
            ASSERT_FALSE(popup->isVisible());
        }
    }
}

TEST_F(DisplayDesktop, AboutWindowShowsTheStampAndCloseUnloadsIt)
{
    startConnected();
    ASSERT_TRUE(runMainCommand(p->commands, "mnuAbout"));
    QApplication::processEvents();
    EXPECT_EQ(child<QLabel>(Form::frmAbout, "Label3")->text(), "Version 2.02");
    EXPECT_EQ(child<QLabel>(Form::frmAbout, "Label4")->text(), "Build 251003");
    // No address is published: the three sentences are left out whole, and
    // no text on show ends waiting for one.
    QWidget* about = desktop->widget(Form::frmAbout);
    for (const char* name : {"Label5", "lblUrl", "Label6", "lblEmail", "Label7", "lblForum"})
        EXPECT_FALSE(child<QLabel>(Form::frmAbout, name)->isVisible()) << name;
    for (const QLabel* l : about->findChildren<QLabel*>())
        EXPECT_FALSE(l->isVisible() && l->text().endsWith(QLatin1String(" at"))) << l->objectName().toStdString();
    auto* close = child<QPushButton>(Form::frmAbout, "Command1");
    // With the address sentences hidden, Close moves up to within 30 pixels of the text above it.
    EXPECT_LT(close->geometry().top() - child<QLabel>(Form::frmAbout, "Label1")->geometry().bottom(), 30);
    // The gap below Close is 240 twips; at 15 twips per pixel that is 16 pixels.
    EXPECT_EQ(about->height() - close->geometry().bottom() - 1, int(std::lround(240 / p->windows().twipsPerPixelY())));
    shoot(*about, "frmAbout");
    // An address published: its sentence and link show, the Close button below them.
    p->desktop.about.lblEmail.Caption = QStringLiteral("author@ostrel.example");
    p->desktop.about.lblEmail.isLink = true;
    // Refreshing rebuilds the layout from the about record, so the changed caption and link take
    // effect.
    desktop->refreshAll();
    EXPECT_TRUE(child<QLabel>(Form::frmAbout, "Label6")->isVisible());
    EXPECT_EQ(child<QLabel>(Form::frmAbout, "lblEmail")->text(), "author@ostrel.example");
    EXPECT_FALSE(child<QLabel>(Form::frmAbout, "Label5")->isVisible());
    EXPECT_GT(close->geometry().top(), child<QLabel>(Form::frmAbout, "lblEmail")->geometry().bottom());
    ASSERT_TRUE(close);
    EXPECT_EQ(close->toolTip(), "Close this window");
    QTest::mouseClick(close, Qt::LeftButton);
    // Closing deletes the window later; running the deferred deletes makes it unloaded now.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(p->windows().isLoaded(Form::frmAbout));
    EXPECT_FALSE(desktop->widget(Form::frmAbout));
}

TEST_F(DisplayDesktop, EditorTypedEntriesAreCheckedAndStored)
{
    startConnected();
    p->dayRecords.rain.DaySinceRain = 5;
    p->dayRecords.rain.LastRain = 1.5;
    bool acted = false;
    // The editor runs inside the command, so the test acts from the show hook. The acted guard
    // keeps it to one run.
    p->windows().onShow = [&](Form f) {
        if (f != Form::OstrelEditDSR || acted)
            return;
        acted = true;
        QApplication::processEvents();
        auto* days = child<QLineEdit>(Form::OstrelEditDSR, "txtEDSR");
        auto* amount = child<QLineEdit>(Form::OstrelEditDSR, "txtALR");
        auto* done = child<QPushButton>(Form::OstrelEditDSR, "cmdDone");
        ASSERT_TRUE(days && amount && done);
        EXPECT_EQ(days->text(), "5");
        EXPECT_EQ(amount->text(), "1.5");
        days->selectAll();
        // A non-number in the days box is refused and the window stays open.
        QTest::keyClicks(days, "x");
        QTest::mouseClick(done, Qt::LeftButton);  // refused, stays open
        EXPECT_TRUE(p->windows().isVisible(Form::OstrelEditDSR));
        days->selectAll();
        // The days value 2.5 is stored as the whole number 2, and the amount 0,8 is accepted with
        // a comma as 0.8.
        QTest::keyClicks(days, "2.5");
        amount->selectAll();
        QTest::keyClicks(amount, "0,8");
        QTest::mouseClick(done, Qt::LeftButton);
    };
    ASSERT_TRUE(runMainCommand(p->commands, "mnuEditDSR"));
    EXPECT_TRUE(acted);
    // The one message box is the refusal; the accepted entries bring none.
    EXPECT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(p->dayRecords.rain.DaySinceRain, 2);
    EXPECT_FLOAT_EQ(float(p->dayRecords.rain.LastRain), 0.8f);
    EXPECT_FALSE(p->windows().isVisible(Form::OstrelEditDSR));
    // After Done the main window is usable again.
    EXPECT_TRUE(p->windows().mainEnabled());
}

TEST_F(DisplayDesktop, AdditionalWindowShowsItsBoxesAndItsCloseEnablesTheButtons)
{
    startWithData();
    bool shown = false;
    // The window is shown inside the command, so the checks run from the show hook.
    p->windows().onShow = [&](Form f) {
        if (f != Form::OstrelAdditional)
            return;
        shown = true;
        QApplication::processEvents();
        // The wet bulb and its depression of the block's reading.
        auto* wetBulb = child<QLineEdit>(Form::OstrelAdditional, "Text13");
        // The wet bulb of 14.8 °C under the 21.5 °C reading gives a depression of 21.5 − 14.8 =
        // 6.7 °C.
        EXPECT_EQ(wetBulb->text(), "+14.8 \u00B0C");
        EXPECT_EQ(child<QLineEdit>(Form::OstrelAdditional, "Text14")->text(), "+6.7 \u00B0C");
        EXPECT_EQ(child<QLineEdit>(Form::OstrelAdditional, "Text16")->text(), p->dayRecords.additional.started.Text);
        EXPECT_FALSE(p->dayRecords.additional.started.Text.isEmpty());
        // A new reading reaches the open window when the station link tells it.
        p->stationLink.cc.wetBulb.show(qty::State::NotAvailable);
        p->stationLink.events.tell();
        EXPECT_EQ(wetBulb->text(), "n.a.");
        // Without a location the note stands in place of the sun rows
        QWidget* window = desktop->widget(Form::OstrelAdditional);
        auto* sunrise = child<QLineEdit>(Form::OstrelAdditional, "TxtSunrise");
        auto* note = child<QLabel>(Form::OstrelAdditional, "Label26");
        // (no location is stored here), and the rows come back with one.
        EXPECT_FALSE(sunrise->isVisibleTo(window));
        EXPECT_TRUE(note->isVisibleTo(window));
        const LocationSettings london{QStringLiteral("51.5074"), QStringLiteral("-0.1278")};
        // Computing sun times for a location and refreshing the window brings back the sunrise row
        // and hides the note.
        UpdateSunTimes({london, p->stationLink.clock.dtvar, clock.time, timeZone.info}, p->dayRecords.SunCalc, p->dayRecords.sun, p->dayRecords.sunDisplay);
        static_cast<DialogWindow*>(window)->refresh();
        EXPECT_EQ(sunrise->text().size(), 8);
        EXPECT_TRUE(sunrise->isVisibleTo(window));
        EXPECT_FALSE(note->isVisibleTo(window));
        desktop->widget(Form::OstrelAdditional)->close();  // the title bar's close
    };
    ASSERT_TRUE(runMainCommand(p->commands, "mnuAdditional"));
    EXPECT_TRUE(shown);
    EXPECT_FALSE(p->windows().isVisible(Form::OstrelAdditional));
    // Closing with the title bar clears the open flag and enables buttons 4 and 5 again, as the
    // window's own close would.
    EXPECT_FALSE(p->dayRecords.additional.Additional_Open);
    EXPECT_TRUE(p->buttons.fmb[4].Enabled);
    EXPECT_TRUE(p->buttons.fmb[5].Enabled);
}

TEST_F(DisplayDesktop, SensorWindowOkHidesIt)
{
    startConnected();
    p->windows().show(Form::OstrelSensor);
    QApplication::processEvents();
    auto* text = child<QLabel>(Form::OstrelSensor, "Label1");
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->text().contains("faulty or intermittent sensor"));
    // The notice text ends within the window's height, so none of it is cut off.
    EXPECT_LE(text->geometry().bottom(), desktop->widget(Form::OstrelSensor)->height());
    QTest::mouseClick(child<QPushButton>(Form::OstrelSensor, "Command1"), Qt::LeftButton);
    EXPECT_FALSE(p->windows().isVisible(Form::OstrelSensor));
}

}  // namespace
