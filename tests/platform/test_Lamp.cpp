// A lamp that keeps the colour its parents paint beneath it repaints alone,
// and shows on the window exactly what a lamp painted over its parents shows:
// on-screen repaints after colour, palette and place changes compared pixel
// for pixel with a fresh lamp drawn with its parents. Its usual repaint,
// copied straight into the window's image, shows the window exactly as a
// painter's drawing of the lamp shows it, in every colour on each backdrop.
#include "platform/Lamp.h"

#include <QBackingStore>
#include <QHBoxLayout>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace {

// Counts the paint events a widget gets.
class PaintCount : public QObject {
public:
    int n = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        n += e->type() == QEvent::Paint;
        return false;
    }
};

// A container that paints a gradient across itself (no even colour beneath).
class Shaded : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter g(this);
        QLinearGradient shade(0, 0, width(), 0);
        shade.setColorAt(0, QColor(20, 90, 160));
        shade.setColorAt(1, QColor(230, 200, 40));
        g.fillRect(rect(), shade);
    }
};

// A window: a container (plain or shaded) holding a lamp at an odd place.
struct LampWindow {
    QWidget window;
    QWidget* container;
    Lamp* lamp = new Lamp;
    // background: the window's own when none.
    explicit LampWindow(bool shaded, std::optional<QColor> background = QColor(200, 190, 170), int lead = 0)
        : container(shaded ? new Shaded : new QWidget)
    {
        if (background) {
            QPalette pal = window.palette();
            pal.setColor(QPalette::Window, *background);
            window.setPalette(pal);
        }
        auto* outer = new QHBoxLayout(&window);
        outer->setContentsMargins(3, 2, 5, 4);
        outer->addWidget(container);
        auto* row = new QHBoxLayout(container);
        row->setContentsMargins(11, 7, 9, 5);
        if (lead)
            row->addSpacing(lead);
        row->addSpacing(13);
        lamp->setFixedSize(14, 14);
        row->addWidget(lamp);
        row->addStretch();
        window.resize(90, 40);
    }
    // The lamp's pixels on the window as drawn from scratch, the parents first
    // (off screen: the lamp paints as any see-through widget).
    QImage drawn()
    {
        QImage image(window.size(), QImage::Format_RGB32);
        image.fill(Qt::magenta);
        window.render(&image);
        return image.copy(QRect(lamp->mapTo(&window, QPoint()), lamp->size()));
    }
    // The lamp's pixels on the window's backing store.
    QImage onScreen()
    {
        QPaintDevice* d = window.backingStore()->paintDevice();
        EXPECT_EQ(d->devType(), QInternal::Image);
        const auto* image = static_cast<QImage*>(d);
        return image->copy(QRect(lamp->mapTo(&window, QPoint()), lamp->size())).convertToFormat(QImage::Format_RGB32);
    }
    // The whole window on its backing store.
    QImage windowOnScreen()
    {
        const auto* image = static_cast<QImage*>(window.backingStore()->paintDevice());
        return image->copy(window.rect()).convertToFormat(QImage::Format_RGB32);
    }
    // The whole window drawn through a painter that clips (to all of it): a
    // paint cannot write past such a painter, so the lamp draws with one.
    QImage windowPainted()
    {
        QImage image(window.size(), QImage::Format_RGB32);
        image.fill(Qt::magenta);
        QPainter p(&image);
        p.setClipRect(image.rect());
        window.render(&p);
        p.end();
        return image;
    }
};

// The same look as a fresh lamp of that colour on a fresh window.
QImage freshLamp(bool shaded, Rgb c, QColor background = QColor(200, 190, 170), int lead = 0)
{
    LampWindow fresh(shaded, background, lead);
    fresh.lamp->setColor(c);
    return fresh.drawn();
}

void waitForPaint(PaintCount& lampPaints, int before)
{
    ASSERT_TRUE(QTest::qWaitFor([&] { return lampPaints.n > before; }));
}

// Each differs from the one before it (and from the lamp's first colour).
const Rgb Colours[] = {colors::Red, colors::DarkGrey, colors::Green, colors::Red, Rgb{0, 0, 255}, colors::DarkGrey};

void showColour(LampWindow& w, PaintCount& lampPaints, Rgb c)
{
    const int before = lampPaints.n;
    w.lamp->setColor(c);
    waitForPaint(lampPaints, before);
}

TEST(Lamp, OnAnEvenBackgroundItRepaintsAloneAndLooksAsOverItsParents)
{
    LampWindow w(false);
    PaintCount lampPaints, containerPaints, windowPaints;
    w.lamp->installEventFilter(&lampPaints);
    w.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.window));
    ASSERT_TRUE(QTest::qWaitFor([&] { return lampPaints.n > 0; }));
    EXPECT_TRUE(w.lamp->testAttribute(Qt::WA_OpaquePaintEvent));
    w.container->installEventFilter(&containerPaints);
    w.window.installEventFilter(&windowPaints);
    for (Rgb c : Colours) {
        showColour(w, lampPaints, c);
        EXPECT_EQ(w.onScreen(), freshLamp(false, c));
    }
    EXPECT_EQ(containerPaints.n, 0);
    EXPECT_EQ(windowPaints.n, 0);
}

TEST(Lamp, APaletteOrPlaceChangeShowsTheNewBackground)
{
    LampWindow w(false);
    PaintCount lampPaints;
    w.lamp->installEventFilter(&lampPaints);
    w.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.window));
    ASSERT_TRUE(QTest::qWaitFor([&] { return lampPaints.n > 0; }));
    const QColor other(30, 60, 90);
    QPalette pal = w.window.palette();
    pal.setColor(QPalette::Window, other);
    w.window.setPalette(pal);
    showColour(w, lampPaints, colors::Green);
    EXPECT_EQ(w.onScreen(), freshLamp(false, colors::Green, other));
    // Moved: the parents paint beneath it again, then it repaints alone.
    const int before = lampPaints.n;
    static_cast<QHBoxLayout*>(w.container->layout())->insertSpacing(0, 7);
    waitForPaint(lampPaints, before);
    EXPECT_EQ(w.onScreen(), freshLamp(false, colors::Green, other, 7));
    for (Rgb c : Colours) {
        showColour(w, lampPaints, c);
        EXPECT_EQ(w.onScreen(), freshLamp(false, c, other, 7));
    }
}

TEST(Lamp, OnAnUnevenBackgroundItStaysSeeThrough)
{
    LampWindow w(true);
    PaintCount lampPaints;
    w.lamp->installEventFilter(&lampPaints);
    w.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.window));
    ASSERT_TRUE(QTest::qWaitFor([&] { return lampPaints.n > 0; }));
    for (Rgb c : Colours) {
        showColour(w, lampPaints, c);
        EXPECT_FALSE(w.lamp->testAttribute(Qt::WA_OpaquePaintEvent));
        EXPECT_EQ(w.onScreen(), freshLamp(true, c));
    }
}

// Every colour the program lights a lamp in (grey, red) and others, on the
// main window's own background and on others.
const Rgb LampColours[] = {colors::DarkGrey, colors::Red,   colors::Green, Rgb{255, 255, 0},
                           colors::Blue,     colors::White, colors::Black, colors::LightRed};
const std::optional<QColor> Backdrops[] = {std::nullopt, QColor(200, 190, 170), QColor(30, 60, 90), QColor(Qt::white)};

TEST(Lamp, ItsCopiedRepaintShowsTheWindowAsAPaintersInEveryColour)
{
    for (const auto& backdrop : Backdrops) {
        SCOPED_TRACE(backdrop ? backdrop->name().toStdString() : "the window's own");
        LampWindow w(false, backdrop);
        PaintCount lampPaints;
        w.lamp->installEventFilter(&lampPaints);
        w.window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.window));
        ASSERT_TRUE(QTest::qWaitFor([&] { return lampPaints.n > 0; }));
        ASSERT_TRUE(w.lamp->testAttribute(Qt::WA_OpaquePaintEvent));
        for (Rgb c : LampColours) {
            SCOPED_TRACE(testing::Message() << int(c.r) << "," << int(c.g) << "," << int(c.b));
            if (w.lamp->color() == c)
                showColour(w, lampPaints, c == colors::Blue ? colors::Red : colors::Blue);
            const int painter = w.lamp->painterDrawn();
            showColour(w, lampPaints, c);
            EXPECT_EQ(w.lamp->painterDrawn(), painter);  // copied
            const QImage copied = w.windowOnScreen();
            const QImage painted = w.windowPainted();
            EXPECT_GT(w.lamp->painterDrawn(), painter);  // the rendering took a painter
            EXPECT_EQ(copied, painted);
        }
    }
}

// A colour set back and forth with updates on, each shown before the next,
// shows each time as the painter draws it.
TEST(Lamp, AColourSetBackAndForthShowsEachTime)
{
    std::map<quint32, QImage> painted;
    {
        LampWindow reference(false, std::nullopt);
        for (Rgb c : LampColours) {
            reference.lamp->setColor(c);
            painted[c.toBgr()] = reference.windowPainted();
        }
    }
    LampWindow w(false, std::nullopt);
    PaintCount lampPaints;
    w.lamp->installEventFilter(&lampPaints);
    w.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.window));
    ASSERT_TRUE(QTest::qWaitFor([&] { return lampPaints.n > 0; }));
    const int painter = w.lamp->painterDrawn();
    QImage before = w.windowOnScreen();
    int step = 0;
    for (Rgb c : {colors::Red, colors::DarkGrey, colors::Red, colors::DarkGrey, colors::Green, colors::Red,
                  Rgb{255, 255, 0}, colors::DarkGrey}) {
        SCOPED_TRACE(testing::Message() << "step " << step++);
        showColour(w, lampPaints, c);
        const QImage shown = w.windowOnScreen();
        EXPECT_NE(shown, before);
        EXPECT_EQ(shown, painted[c.toBgr()]);
        before = shown;
    }
    EXPECT_EQ(w.lamp->painterDrawn(), painter);  // every change copied
}

}  // namespace
