// The red texts of the dialogs and the main window, read back from the screen
// (the offscreen platform's backing store) or, where no pixel is wholly
// their colour, from the colours they are drawn with: the Units dialog's warning, the
// failure line under the main window's buttons, a value box's sensor error
// (on a white box and on an alarm's colour) and the wind legend's "red". Each
// stays red and reads at 4.5:1 at least on its background under light and
// dark palettes, also a palette set while the program runs; where the design's
// red reads so already (a light palette) it is the design's red.
#include "ui/StyledScreen.h"

#include "platform/RedText.h"
#include "ui/MainWindow.h"

#include <QApplication>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using RedTexts = StyledDesktopTest;

bool isRed(QColor c)
{
    const int hue = c.hsvHue();
    return (hue >= 345 || (hue >= 0 && hue <= 15)) && c.hsvSaturation() >= 128;
}

// What the screen shows in a widget's area: its commonest colour (the
// background) and, of the red pixels, the one that stands out most from it
// (a glyph's full colour).
struct RedShown {
    QColor back;
    QColor red;
    bool found = false;
};

RedShown redIn(const QImage& screen, const QWidget& w, QWidget& window)
{
    const QRect r = QRect(w.mapTo(&window, QPoint()), w.size()).intersected(screen.rect());
    QHash<QRgb, int> counts;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            ++counts[screen.pixel(x, y)];
    RedShown s;
    int most = 0;
    for (auto it = counts.begin(); it != counts.end(); ++it)
        if (it.value() > most) {
            most = it.value();
            s.back = QColor(it.key());
        }
    double best = 0;
    for (auto it = counts.begin(); it != counts.end(); ++it) {
        const QColor c(it.key());
        if (isRed(c) && contrast(c, s.back) > best) {
            best = contrast(c, s.back);
            s.red = c;
            s.found = true;
        }
    }
    return s;
}

// The colour the wind legend gives its word "red".
QColor legendRed(const QLabel& legend)
{
    const QRegularExpressionMatch m
        = QRegularExpression(QStringLiteral("color:(#[0-9a-fA-F]{6})\">red<")).match(legend.text());
    return m.hasMatch() ? QColor(m.captured(1)) : QColor();
}

class Windows {
public:
    Windows(Program& p, DesktopWindows& desktop) : p_(p), desktop_(desktop)
    {
        CurrentConditions& cc = p.stationLink.cc;
        cc.outdoorTemp.set(12.1, p.units);
        cc.outdoorHum.set(60, p.units);
        cc.marks[ValueBox::OutdoorHum].sensorError = true;  // on white
        cc.marks[ValueBox::OutdoorTemp].sensorError = true;  // on the alarm's colour
        cc.marks[ValueBox::OutdoorTemp].alarm = AlarmMark::Raised;
        p.stationLink.events.tell();
        p.windows().setJobFailure(QStringLiteral("Email"),
                                  QStringLiteral("17 Dec 2026 05:02:02 Email send failed: Couldn't connect to server"));
        p.windows().show(Form::frmSetupUnits);
        units_ = desktop.widget(Form::frmSetupUnits);
        main_ = desktop.mainWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(units_));
        QApplication::processEvents();
    }

    // Each red text as the screen shows it now, by name.
    void check(bool designRed)
    {
        desktop_.refreshAll();
        QApplication::processEvents();
        const QImage units = onScreen(*units_);
        const QImage main = onScreen(*main_);
        struct Case {
            const char* name;
            QWidget* window;
            const QImage& screen;
            QColor design;  // where the design's red reads already, it stays
        };
        const Case cases[] = {
            {"Label1", units_, units, QColor(0xc0, 0, 0)},
            {"JobFailures", main_, main, QColor(0xa0, 0, 0)},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            auto* w = c.window->findChild<QWidget*>(QLatin1String(c.name));
            ASSERT_TRUE(w);
            ASSERT_TRUE(w->isVisible());
            const RedShown s = redIn(c.screen, *w, *c.window);
            ASSERT_TRUE(s.found) << "no red text on the screen";
            EXPECT_GE(contrast(s.red, s.back), 4.5) << s.red.name().toStdString() << " on " << s.back.name().toStdString();
            if (designRed && c.design.isValid()) {
                EXPECT_EQ(s.red, c.design);
            }
        }
        // A box's thin digits leave no pixel wholly in their colour: the
        // colours the box is given to draw with.
        for (const char* name : {"Text2_1", "Text2_0"}) {
            SCOPED_TRACE(name);
            auto* box = main_->findChild<QLineEdit*>(QLatin1String(name));
            ASSERT_TRUE(box);
            const QColor red = box->palette().color(QPalette::Text);
            const QColor back = box->palette().color(QPalette::Base);
            EXPECT_TRUE(isRed(red)) << red.name().toStdString();
            EXPECT_GE(contrast(red, back), 4.5) << red.name().toStdString() << " on " << back.name().toStdString();
            // The screen shows the box in them: its background, and red ink.
            const RedShown s = redIn(main, *box, *main_);
            EXPECT_EQ(s.back, back);
            EXPECT_TRUE(s.found);
        }
        auto* legend = main_->findChild<QLabel*>(QStringLiteral("WindPicLegend"));
        ASSERT_TRUE(legend);
        const QColor red = legendRed(*legend);
        ASSERT_TRUE(red.isValid()) << legend->text().toStdString();
        EXPECT_TRUE(isRed(red)) << red.name().toStdString();
        const QColor back = legend->palette().color(QPalette::Window);
        EXPECT_GE(contrast(red, back), 4.5) << red.name().toStdString() << " on " << back.name().toStdString();
        if (designRed) {
            EXPECT_EQ(red, QColor(0xc0, 0, 0));
        }
        shoot(*units_, "frmSetupUnits-red");
        shoot(*main_, "Form1-red");
    }

private:
    Program& p_;
    DesktopWindows& desktop_;
    QWidget* units_ = nullptr;
    QWidget* main_ = nullptr;
};

TEST_F(RedTexts, StayRedAndReadableUnderLightAndDarkPalettesAlsoOnesSetWhileRunning)
{
    const std::pair<const char*, const char*> styles[] = {{"Fusion", nullptr}, {"Adwaita", "Adwaita-Dark"}};
    for (const auto& [light, darkStyle] : styles) {
        SCOPED_TRACE(light);
        if (!useStyle(light))
            continue;
        start();
        Windows windows(*p, *desktop);
        {
            SCOPED_TRACE("light palette");
            windows.check(true);
        }
        // The desktop switched to its dark theme while the program runs.
        if (darkStyle) {
            QStyle* s = QStyleFactory::create(QString::fromLatin1(darkStyle));
            ASSERT_TRUE(s);
            QApplication::setStyle(s);
            QApplication::setPalette(s->standardPalette());
        } else {
            QApplication::setPalette(darkPalette());
        }
        {
            SCOPED_TRACE("dark palette");
            windows.check(false);
        }
        p.reset();
    }
}

// The one rule behind them: the design's red where it reads at 4.5:1, else
// the same hue lighter on a dark background and darker on a light one.
TEST(ReadableRed, KeepsTheDesignWhereItReadsAndOtherwiseMovesItsLightnessAwayFromTheBackground)
{
    struct Case {
        QColor design, background;
        bool kept;
        bool lighter;
    };
    const Case cases[] = {
        {QColor(0xc0, 0, 0), QColor(239, 239, 239), true, false},  // Fusion's window
        {QColor(0xa0, 0, 0), QColor(246, 245, 244), true, false},  // Adwaita's
        {QColor(0xc0, 0, 0), QColor(40, 42, 46), false, true},     // a dark window
        {QColor(0xa0, 0, 0), QColor(53, 53, 53), false, true},
        {QColor(255, 0, 0), QColor(255, 255, 255), false, false},  // a value box
        {QColor(255, 0, 0), QColor(255, 192, 192), false, false},  // an alarm's box
        {QColor(255, 0, 0), QColor(0, 0, 0), true, false},         // the graphs' black
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.design.name().toStdString() + " on " + c.background.name().toStdString());
        const QColor red = platform::readableRed(c.design, c.background);
        EXPECT_GE(platform::contrastRatio(red, c.background), 4.5) << red.name().toStdString();
        EXPECT_TRUE(isRed(red)) << red.name().toStdString();
        EXPECT_EQ(red.hsvHue(), c.design.hsvHue());
        if (c.kept) {
            EXPECT_EQ(red, c.design);
        } else if (c.lighter) {
            EXPECT_GT(red.lightness(), c.design.lightness());
        } else {
            EXPECT_LT(red.lightness(), c.design.lightness());
        }
    }
    // A background no red reads on: the most readable of them, still red.
    const QColor grey(118, 118, 118);
    const QColor red = platform::readableRed(QColor(0xc0, 0, 0), grey);
    EXPECT_TRUE(isRed(red)) << red.name().toStdString();
    EXPECT_GT(platform::contrastRatio(red, grey), platform::contrastRatio(QColor(0xc0, 0, 0), grey));
}

}  // namespace
