// The windows' value boxes, the gust gauge and the lamps are the stock
// widgets they look like: under the Fusion and the Windows style and at
// scale factors 1 and 2 each shows its value exactly as a fresh stock widget
// of its kind does; a palette set while the program runs reaches every
// window's boxes and group boxes; an assistive tool reads each box's name and
// text, and the gauge's, the lamps' and the graphs' names.
#include "ui/DesktopFixture.h"
#include "support/StationClockAt.h"

#include "platform/Lamp.h"
#include "ui/GustGauge.h"
#include "ui/MainWindow.h"

#include <QAccessible>
#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QStyle>
#include <QStyleFactory>
#include <gtest/gtest.h>

namespace {

// The widget drawn on its own at a pixel ratio (a screen's scale factor).
QImage drawn(QWidget& w, qreal ratio)
{
    QImage image((QSizeF(w.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    w.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// A fresh stock line edit set as the box is.
QImage freshBox(const QLineEdit& box, qreal ratio)
{
    QLineEdit fresh;
    fresh.setStyleSheet(box.styleSheet());
    fresh.setFont(box.font());
    fresh.setReadOnly(box.isReadOnly());
    fresh.setAlignment(box.alignment());
    fresh.setFrame(box.hasFrame());
    fresh.setTextMargins(box.textMargins());
    fresh.setText(box.text());
    fresh.resize(box.size());
    return drawn(fresh, ratio);
}

QImage freshGauge(const GustGauge& gauge, qreal ratio)
{
    QProgressBar fresh;
    fresh.setTextVisible(false);
    fresh.setRange(gauge.minimum(), gauge.maximum());
    fresh.setValue(gauge.value());
    fresh.resize(gauge.size());
    return drawn(fresh, ratio);
}

class ValueBoxes : public DesktopTest {
protected:
    void TearDown() override
    {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setPalette(QApplication::style()->standardPalette());
        DesktopTest::TearDown();
    }
    // The main window with a value in its boxes, gauge and lamps, and the
    // additional-data window shown.
    void startWithValues()
    {
        start();
        CurrentConditions& cc = p->stationLink.cc;
        cc.outdoorTemp.set(12.1, p->units);
        cc.gust.set(4.8, p->units);  // 17.3 km/h
        cc.marks[ValueBox::Gust].alarm = AlarmMark::Raised;
        StationClock& clock = p->stationLink.clock;
        testclock::sent(clock, QStringLiteral("13:05:00"), 14, 12);
        p->dayRecords.ext.today.set(records::Box::TempMax, 14.2, QStringLiteral("13:05"), p->units);
        p->stationLink.live.Gauge1Max = 27;
        p->stationLink.live.Gauge1Value = 14.8;
        p->stationLink.live.lampLit[StatusLamp::StationData] = true;
        p->stationLink.events.tell();
        p->windows().show(Form::OstrelAdditional);
        desktop->refreshAll();
        QApplication::processEvents();
    }
    QList<QWidget*> windows() const
    {
        return {desktop->widget(Form::Form1), desktop->widget(Form::OstrelAdditional)};
    }
};

TEST_F(ValueBoxes, EachShowsItsValueAsTheStockWidgetUnderEachStyleAndScale)
{
    startWithValues();
    QWidget* main = desktop->widget(Form::Form1);
    auto* gauge = main->findChild<GustGauge*>(QStringLiteral("Gauge1"));
    auto* lamp = main->findChild<Lamp*>(QStringLiteral("Picture2_3"));
    ASSERT_TRUE(gauge && lamp);
    EXPECT_EQ(main->findChild<QLineEdit*>(QStringLiteral("Text2_0"))->text(), QStringLiteral("+12.1 \u00B0C"));
    EXPECT_EQ(gauge->value(), 148);
    for (const char* style : {"Fusion", "Windows"})
        for (const qreal ratio : {1.0, 2.0}) {
            SCOPED_TRACE(std::string(style) + " at " + std::to_string(ratio));
            QApplication::setStyle(QStyleFactory::create(QString::fromLatin1(style)));
            QApplication::processEvents();
            int boxes = 0;
            for (QWidget* window : windows())
                for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
                    if (!box->isVisibleTo(window) || box->text().isEmpty())
                        continue;
                    ++boxes;
                    EXPECT_TRUE(drawn(*box, ratio) == freshBox(*box, ratio)) << box->objectName().toStdString();
                }
            EXPECT_GE(boxes, 4);
            EXPECT_TRUE(drawn(*gauge, ratio) == freshGauge(*gauge, ratio));
            // The lamp's colour fills its middle.
            const QImage l = drawn(*lamp, ratio).convertToFormat(QImage::Format_RGB32);
            EXPECT_EQ(l.size(), lamp->size() * ratio);
            EXPECT_EQ(l.pixelColor(l.width() / 2, l.height() / 2), QColor(Qt::red));
            EXPECT_EQ(l.pixelColor(l.width() / 4, l.height() / 2), QColor(Qt::red));
        }
}

// A dark palette set while the program runs (a desktop switched to a dark
// theme): every window's group boxes and boxes show what fresh ones show
// under it: the new colours, except where the program colours a box.
TEST_F(ValueBoxes, APaletteSetWhileRunningReachesEveryWindow)
{
    startWithValues();
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(40, 42, 46));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    dark.setColor(QPalette::Base, QColor(25, 26, 28));
    dark.setColor(QPalette::Text, QColor(240, 240, 240));
    dark.setColor(QPalette::Button, QColor(50, 52, 56));
    QApplication::setPalette(dark);
    QApplication::processEvents();
    for (QWidget* window : windows()) {
        SCOPED_TRACE(window->objectName().toStdString());
        const QImage shot = window->grab().toImage();
        int groups = 0;
        // What shows of the window (a small screen scrolls its readings).
        const auto shown = [&](QWidget* w) {
            return w->isVisible() && shot.rect().contains(QRect(w->mapTo(window, QPoint()), w->size()));
        };
        for (QGroupBox* group : window->findChildren<QGroupBox*>()) {
            if (!shown(group))
                continue;
            ++groups;
            // Just inside the frame at its bottom-left, where no child lies.
            const QPoint inside(6, group->height() - 6);
            QGroupBox fresh(group->title());
            fresh.resize(group->size());
            const QColor expected = fresh.grab().toImage().pixelColor(inside);
            EXPECT_EQ(shot.pixelColor(group->mapTo(window, inside)), expected) << group->title().toStdString();
            EXPECT_LT(expected.lightness(), 80);
        }
        EXPECT_GE(groups, 2);
        int palette = 0;
        for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
            if (!shown(box))
                continue;
            const QPoint at(5, box->height() / 2);
            EXPECT_EQ(shot.pixelColor(box->mapTo(window, at)), freshBox(*box, 1).pixelColor(at))
                << box->objectName().toStdString();
            if (box->styleSheet().isEmpty()) {
                ++palette;
                EXPECT_EQ(shot.pixelColor(box->mapTo(window, at)), dark.color(QPalette::Base));
            }
        }
        if (window == desktop->widget(Form::OstrelAdditional)) {
            EXPECT_GE(palette, 10);
        }
    }
}

// An assistive tool reads each value box's name (its caption) and its text,
// and names the gauge, the lamps and the graphs.
TEST_F(ValueBoxes, AnAssistiveToolReadsEachBoxsNameAndText)
{
    startWithValues();
    for (QWidget* window : windows())
        for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
            SCOPED_TRACE(box->objectName().toStdString());
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(box);
            ASSERT_TRUE(a);
            EXPECT_FALSE(a->text(QAccessible::Name).isEmpty());
            EXPECT_EQ(a->text(QAccessible::Value), box->text());
        }
    QWidget* main = desktop->widget(Form::Form1);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(main->findChild<QLineEdit*>(QStringLiteral("Text2_0")))
                  ->text(QAccessible::Name),
              QStringLiteral("Outdoor temperature"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(main->findChild<QLineEdit*>(QStringLiteral("TxtYTempMax")))
                  ->text(QAccessible::Name),
              QStringLiteral("High temperature yesterday"));
    // The rain boxes take their captions, which name the changeover time.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(main->findChild<QLineEdit*>(QStringLiteral("TxtRainToday")))
                  ->text(QAccessible::Name),
              p->dayRecords.rainCaptions.lblRainT.Caption);
    QList<QWidget*> named = {main->findChild<GustGauge*>(QStringLiteral("Gauge1"))};
    for (Lamp* lamp : main->findChildren<Lamp*>())
        named << lamp;
    for (QWidget* w : named)
        EXPECT_FALSE(QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name).isEmpty())
            << w->objectName().toStdString();
    for (const char* graph : {"gPicture1_0", "gPicture1_3", "WindPic"}) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(main->findChild<QWidget*>(QLatin1String(graph)));
        EXPECT_FALSE(a->text(QAccessible::Name).isEmpty()) << graph;
        EXPECT_FALSE(a->text(QAccessible::Description).isEmpty()) << graph;
    }
    EXPECT_EQ(QAccessible::queryAccessibleInterface(main->findChild<QWidget*>(QStringLiteral("gPicture1_0")))
                  ->text(QAccessible::Name),
              QStringLiteral("Graph: Temperature"));
}

}  // namespace
