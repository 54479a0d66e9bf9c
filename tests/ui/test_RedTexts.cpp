// The red texts of the dialogs and the main window, read back from the screen
// (the offscreen platform's backing store) or, where no pixel is wholly
// their colour, from the colours they are drawn with: the Units dialog's warning, the
// failure line under the main window's buttons, a value box's sensor error
// (on a white box and on each alarm's colour) and the wind legend's "red". Each
// stays red and reads at 4.5:1 at least on its background under light and
// dark palettes, also a palette set while the program runs; where the design's
// red reads so already (a light palette) it is the design's red. The wind
// legend's other colour words and its markers follow the same rule in their
// own hues, the markers at a symbol's 3:1.
#include "ui/StyledScreen.h"

#include "platform/RedText.h"
#include "support/ColourChecks.h"
#include "ui/MainWindow.h"

#include <QApplication>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using RedTexts = StyledDesktopTest;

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

// The commonest colour of a widget's area on the screen: its background.
QColor backgroundOf(const QImage& screen, const QWidget& w, QWidget& window)
{
    return redIn(screen, w, window).back;
}

// Whether the screen shows colour c anywhere in w's area.
bool shownIn(const QImage& screen, const QWidget& w, QWidget& window, QColor c)
{
    const QRect r = QRect(w.mapTo(&window, QPoint()), w.size()).intersected(screen.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (screen.pixelColor(x, y).rgb() == c.rgb())
                return true;
    return false;
}

// The wind legend's coloured marks in their order: the words "red" and
// "yellow", then the gust's and the average's marker.
std::vector<QColor> legendColours(const QLabel& legend)
{
    std::vector<QColor> colours;
    const QRegularExpression span(QStringLiteral("color:(#[0-9a-fA-F]{6})\">([^<]*)<"));
    for (auto it = span.globalMatch(legend.text()); it.hasNext();)
        colours.emplace_back(it.next().captured(1));
    return colours;
}

// The legend beside the wind rose under each style's palette, light and dark:
// its colour words read as text (4.5:1), its markers as symbols (3:1), on the
// background the screen shows them on, each in its design's hue and still
// showing it; where the design reads there already, it is the design.
TEST_F(RedTexts, WindLegendWordsAndMarkersReadInTheirOwnHueUnderEveryStyle)
{
    struct Mark {
        const char* what;
        QColor design;
        double needed;
        bool symbol;
    };
    const Mark marks[] = {
        {"the word red", QColor(0xc0, 0, 0), 4.5, false},
        {"the word yellow", QColor(0xb0, 0x80, 0), 4.5, false},
        {"the gust marker", QColor(0xb0, 0x80, 0), 3.0, true},
        {"the average marker", QColor(0, 0x80, 0x80), 3.0, true},
    };
    for (const char* style : {"Fusion", "Windows", "Adwaita", "Adwaita-Dark"}) {
        SCOPED_TRACE(style);
        if (!useStyle(style))
            continue;
        start();
        QWidget* main = desktop->mainWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
        auto* legend = main->findChild<QLabel*>(QStringLiteral("WindPicLegend"));
        ASSERT_TRUE(legend);
        ASSERT_TRUE(legend->isVisible());
        // Scrolled into view where the screen is too small for the whole window.
        for (QWidget* w = legend->parentWidget(); w; w = w->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(w))
                area->ensureWidgetVisible(legend);
        QApplication::processEvents();
        const QImage screen = onScreen(*main);
        const QColor back = backgroundOf(screen, *legend, *main);
        const std::vector<QColor> colours = legendColours(*legend);
        ASSERT_EQ(colours.size(), std::size(marks)) << legend->text().toStdString();
        for (size_t i = 0; i < colours.size(); ++i) {
            const Mark& m = marks[i];
            const QColor c = colours[i];
            SCOPED_TRACE(m.what);
            EXPECT_GE(contrast(c, back), m.needed) << c.name().toStdString() << " on " << back.name().toStdString();
            EXPECT_LE(hueDistance(c, m.design), 2) << c.name().toStdString();
            EXPECT_TRUE(showsHue(c)) << c.name().toStdString();
            if (contrast(m.design, back) >= m.needed) {
                EXPECT_EQ(c, m.design);
            }
            // A marker's solid triangle shows its full colour on the screen.
            if (m.symbol) {
                EXPECT_TRUE(shownIn(screen, *legend, *main, c)) << c.name().toStdString();
            }
        }
        shoot(*main, (std::string("Form1-legend-") + style).c_str());
        p.reset();
    }
}

// A sensor error on each colour a value box takes (none, an alarm raised and
// ended, the dew alarm raised and ended): red a user sees as red, at 4.5:1 on
// the box's colour. The box keeps its colour where such a red reads on it;
// on the dew alarm's colours, where none does, the box's colour is made
// lighter (same hue and saturation) until one does.
TEST_F(RedTexts, SensorErrorOnEachAlarmColourIsVisiblyRedAndReadable)
{
    struct Case {
        const char* name;
        const char* shot;
        AlarmMark alarm;
        QColor colour;
        bool kept;
    };
    const Case cases[] = {
        {"no alarm", "none", AlarmMark::None, QColor(255, 255, 255), true},
        {"alarm raised", "raised", AlarmMark::Raised, QColor(255, 192, 192), true},
        {"alarm ended", "ended", AlarmMark::Ended, QColor(128, 255, 128), true},
        {"dew alarm raised", "dew-raised", AlarmMark::DewRaised, QColor(128, 128, 255), false},
        {"dew alarm ended", "dew-ended", AlarmMark::DewEnded, QColor(255, 128, 255), false},
    };
    start();
    QWidget* main = desktop->mainWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
    auto* box = main->findChild<QLineEdit*>(QStringLiteral("Text2_0"));
    ASSERT_TRUE(box);
    CurrentConditions& cc = p->stationLink.cc;
    cc.outdoorTemp.set(12.1, p->units);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cc.marks[ValueBox::OutdoorTemp].sensorError = true;
        cc.marks[ValueBox::OutdoorTemp].alarm = c.alarm;
        p->stationLink.events.tell();
        desktop->refreshAll();
        QApplication::processEvents();
        const QColor red = box->palette().color(QPalette::Text);
        const QColor ground = box->palette().color(QPalette::Base);
        EXPECT_TRUE(visiblyRed(red)) << red.name().toStdString();
        EXPECT_GE(contrast(red, ground), 4.5) << red.name().toStdString() << " on " << ground.name().toStdString();
        if (c.kept) {
            EXPECT_EQ(ground, c.colour) << ground.name().toStdString();
        } else {
            EXPECT_LE(hueDistance(ground, c.colour), 2) << ground.name().toStdString();
            EXPECT_EQ(ground.hslSaturation(), c.colour.hslSaturation()) << ground.name().toStdString();
            EXPECT_GT(ground.lightness(), c.colour.lightness()) << ground.name().toStdString();
        }
        // The screen shows the box in them: its ground, and red ink.
        const QImage screen = onScreen(*main);
        const RedShown s = redIn(screen, *box, *main);
        EXPECT_EQ(s.back, ground);
        EXPECT_TRUE(s.found);
        shoot(*main, (std::string("Form1-sensor-error-") + c.shot).c_str());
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
