// The main window touches only the widgets whose state changed: the value
// boxes when the readings they show change (their owner tells the window),
// the rest on a refresh after an event; a change of nothing repaints nothing.
// The status line and lamps show the link's state in their texts and colours.
#include "support/ProgramFixture.h"

#include "platform/EventPump.h"
#include "graphs/Graphs.h"
#include "platform/Lamp.h"
#include "platform/RedText.h"
#include "tools/stationsim/Encoder.h"
#include "ui/GustGauge.h"
#include "ui/MainWindow.h"
#include "ui/MainCommands.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QTest>

namespace {

// Counts the paint events of every value box and label of a window.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* window)
    {
        for (QWidget* w : window->findChildren<QLineEdit*>())
            w->installEventFilter(this);
        for (QWidget* w : window->findChildren<QLabel*>())
            w->installEventFilter(this);
    }
    QMap<QString, int> painted;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++painted[o->objectName()];
        return false;
    }
};

class MainWindowRefresh : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        writeIni("[Main]\nHasRun=True\n");
        load();
        window = std::make_unique<Form1>(p->mainWindow);
        connectMainCommands(p->commands, *window);
        p->stationLink.cc.outdoorTemp.set(12, p->units);
        p->stationLink.cc.forecast.outlook = qty::Outlook::Sunny;
        p->stationLink.events.tell();
        window->refresh();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        settle();
    }
    void TearDown() override
    {
        window.reset();
        ProgramTest::TearDown();
    }
    // Lets every pending paint happen.
    void settle()
    {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
            QTest::qWait(10);
        }
    }
    // The paints after a change, the readings' owner telling the window
    // and a refresh after the event.
    QMap<QString, int> paintsOf(const std::function<void()>& change)
    {
        PaintCounter count(window.get());
        change();
        p->stationLink.events.tell();
        window->refresh();
        settle();
        return count.painted;
    }

    std::unique_ptr<Form1> window;
};

TEST_F(MainWindowRefresh, NothingChangedPaintsNothing)
{
    EXPECT_EQ(paintsOf([] {}), (QMap<QString, int>{}));
}

TEST_F(MainWindowRefresh, OnlyTheChangedBoxesAndLabelsRepaint)
{
    const auto painted = paintsOf([this] {
        p->stationLink.cc.outdoorTemp.set(12.1, p->units);           // a number
        p->stationLink.cc.marks[ValueBox::OutdoorHum].sensorError = true;  // a mark
        p->stationLink.live.status = LinkStatus::FramingFault;
    });
    EXPECT_GE(painted.value(QStringLiteral("Text2_0")), 1);
    EXPECT_GE(painted.value(QStringLiteral("Text2_1")), 1);
    EXPECT_GE(painted.value(QStringLiteral("Label2")), 1);
    for (auto it = painted.begin(); it != painted.end(); ++it)
        EXPECT_TRUE(it.key() == "Text2_0" || it.key() == "Text2_1" || it.key() == "Label2") << it.key().toStdString();

    // What the widgets show is the state, colours included.
    auto* box = window->findChild<QLineEdit*>(QStringLiteral("Text2_1"));
    ASSERT_TRUE(box);
    // A sensor error's red, as readable on the white box.
    const QColor red = platform::readableRed(QColor(255, 0, 0), QColor(255, 255, 255));
    EXPECT_TRUE(box->styleSheet().contains(QStringLiteral("color: rgb(%1,%2,%3)").arg(red.red()).arg(red.green()).arg(red.blue())))
        << box->styleSheet().toStdString();
    p->stationLink.cc.marks[ValueBox::OutdoorHum].sensorError = false;
    p->stationLink.events.tell();
    EXPECT_TRUE(box->styleSheet().contains(QStringLiteral("color: rgb(0,0,0)")));
}

// A box shows its reading in the units it was taken in: a change of units
// alone leaves it as it is until the reading is written again.
TEST_F(MainWindowRefresh, AReadingsUnitsComeWithTheReading)
{
    auto* box = window->findChild<QLineEdit*>(QStringLiteral("Text2_0"));
    ASSERT_TRUE(box);
    const QString before = box->text();
    UnitState fahrenheit = p->units;
    fahrenheit.temp = TempUnit::F;
    fahrenheit.tunit = QString::fromUtf8(" °F");
    p->units = fahrenheit;
    p->stationLink.events.tell();
    EXPECT_EQ(box->text(), before);
    p->stationLink.cc.outdoorTemp.set(12, p->units);
    p->stationLink.events.tell();
    EXPECT_EQ(box->text(), QString::fromUtf8("+53.6 °F"));
}

// An event that changes no reading leaves the value boxes alone: a refresh
// after it never sets them, even when a reading's number changed unseen.
TEST_F(MainWindowRefresh, ARefreshNeverSetsTheValueBoxes)
{
    auto* box = window->findChild<QLineEdit*>(QStringLiteral("Text2_0"));
    ASSERT_TRUE(box);
    const QString before = box->text();
    p->stationLink.cc.outdoorTemp.set(-4, p->units);
    window->refresh();
    EXPECT_EQ(box->text(), before);
    p->stationLink.events.tell();
    EXPECT_NE(box->text(), before);
}

TEST_F(MainWindowRefresh, TheGaugeFollowsItsValueAndMaximum)
{
    auto* gauge = window->findChild<GustGauge*>(QStringLiteral("Gauge1"));
    ASSERT_TRUE(gauge);
    const struct {
        double max, value;
        int shownMax, shownValue;
    } cases[] = {{27, 14.8, 270, 148}, {27, 30, 270, 270}, {35, 30, 350, 300}, {0, 0, 1, 0}};
    for (const auto& c : cases) {
        p->stationLink.live.Gauge1Max = c.max;
        p->stationLink.live.Gauge1Value = c.value;
        p->stationLink.events.tell();
        EXPECT_EQ(gauge->maximum(), c.shownMax);
        EXPECT_EQ(gauge->value(), c.shownValue);
        EXPECT_TRUE(gauge->updatesEnabled());
    }
}

// The gauge's tooltip (and its label's) tells the highest gust of the last
// hour as the gauge's maximum follows it: a gust that raises the maximum
// shows in the tooltip with the block that brought it, not a minute later
// at the next graph point; the point then keeps it.
TEST_F(MainWindowRefresh, TheGaugesTooltipFollowsItsMaximumAtOnce)
{
    auto* gauge = window->findChild<GustGauge*>(QStringLiteral("Gauge1"));
    auto* label = window->findChild<QLabel*>(QStringLiteral("Label36"));
    ASSERT_TRUE(gauge && label);
    port->open(1);
    p->stationLink.link.SerComReady = true;
    QDateTime at = clock.time;
    auto block = [&](double gustMs) {
        stationsim::Reading r = stationsim::readingAt(at);
        r.gust = gustMs;
        port->receive(stationsim::makeBlock(r));
        at = at.addSecs(10);
        window->refresh();
    };
    const QString tip = QStringLiteral("Maximum wind gust in the last hour: %1 km/h");
    ASSERT_EQ(p->units.wunit, QStringLiteral("km/h"));
    block(2.5);  // the line's first block starts it
    block(2.5);  // 9 km/h
    updategraphs(p->graphs);  // the minute's point
    p->stationLink.events.tell();
    const int before = gauge->maximum();
    EXPECT_EQ(gauge->toolTip().toStdString(), tip.arg(QStringLiteral("9")).toStdString());

    block(7.2);  // 25.9 km/h
    EXPECT_GT(gauge->maximum(), before) << "the gust raises the gauge's maximum";
    EXPECT_EQ(gauge->toolTip().toStdString(), tip.arg(QStringLiteral("25.9")).toStdString());
    EXPECT_EQ(label->toolTip(), gauge->toolTip());
    block(3.0);  // a lighter gust leaves it
    EXPECT_EQ(gauge->toolTip().toStdString(), tip.arg(QStringLiteral("25.9")).toStdString());

    updategraphs(p->graphs);
    p->stationLink.events.tell();
    EXPECT_EQ(gauge->toolTip().toStdString(), tip.arg(QStringLiteral("25.9")).toStdString());
    EXPECT_EQ(label->toolTip(), gauge->toolTip());
}

// The status line shows the link's state as its text and colour, bold on
// black; each lamp is red while lit and dark grey otherwise.
TEST_F(MainWindowRefresh, TheStatusLineAndLampsShowTheLinksState)
{
    auto* status = window->findChild<QLabel*>(QStringLiteral("Label2"));
    ASSERT_TRUE(status);
    const struct {
        LinkStatus status;
        const char* text;
        const char* colour;
    } cases[] = {
        {LinkStatus::Starting, "Program Starting", "rgb(255,128,128)"},
        {LinkStatus::FramingFault, "Framing Error", "rgb(0,0,255)"},
        {LinkStatus::OverrunFault, "Overrun Error", "rgb(0,0,255)"},
        {LinkStatus::ReceiveOverflow, "RxOver Error", "rgb(0,0,255)"},
        {LinkStatus::DcbFault, "DCB Error", "rgb(0,0,255)"},
        {LinkStatus::PortFault, "Comms Error", "rgb(0,0,255)"},
        {LinkStatus::Readings, "Current Conditions", "rgb(0,255,0)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        p->stationLink.live.status = c.status;
        window->refresh();
        EXPECT_EQ(status->text(), QString::fromLatin1(c.text));
        EXPECT_TRUE(status->styleSheet().contains(QStringLiteral("color: ") + QLatin1String(c.colour)));
        EXPECT_TRUE(status->styleSheet().contains(QStringLiteral("background: black")));
        EXPECT_TRUE(status->styleSheet().contains(QStringLiteral("font-weight: bold")));
    }

    for (int lit = 0; lit < StatusLamp::Count; ++lit) {
        for (int i = 0; i < StatusLamp::Count; ++i)
            p->stationLink.live.lampLit[i] = i == lit;
        window->refresh();
        for (int i = 0; i < StatusLamp::Count; ++i) {
            auto* lamp = window->findChild<Lamp*>(QStringLiteral("Picture2_%1").arg(i));
            ASSERT_TRUE(lamp);
            EXPECT_EQ(lamp->color(), i == lit ? colors::Red : colors::DarkGrey) << lit << " lit, lamp " << i;
        }
    }
}

TEST_F(MainWindowRefresh, TheForecastPictureIsDrawnOnlyWhenItChanges)
{
    auto* picture = window->findChild<QLabel*>(QStringLiteral("Picture1"));
    ASSERT_TRUE(picture);
    const qint64 sunny = picture->pixmap().cacheKey();
    window->refresh();
    p->stationLink.events.tell();
    EXPECT_EQ(picture->pixmap().cacheKey(), sunny);
    p->stationLink.cc.forecast.outlook = qty::Outlook::Rain;
    p->stationLink.events.tell();
    EXPECT_NE(picture->pixmap().cacheKey(), sunny);
}

// The accessible interface the test gives the FTP lamp: Qt asks it whether
// it is valid at each accessibility event raised for the lamp (a description
// set anew raises one), whether or not a screen reader listens.
QObject* watchedLamp = nullptr;
int lampEvents = 0;

class CountingLampInterface : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;
    bool isValid() const override
    {
        ++lampEvents;
        return QAccessibleWidget::isValid();
    }
};

QAccessibleInterface* countingLampFactory(const QString&, QObject* o)
{
    return o && o == watchedLamp ? new CountingLampInterface(static_cast<QWidget*>(o)) : nullptr;
}

// A lamp tells screen readers of a change only: the FTP lamp, lit for an
// upload that runs on through a hundred readings (each refreshing the window
// after its event), raises one accessibility event.
TEST_F(MainWindowRefresh, ALampLeftLitThroughAHundredReadingsTellsScreenReadersOnce)
{
    auto* ftp = window->findChild<Lamp*>(QStringLiteral("Picture2_%1").arg(StatusLamp::Ftp));
    ASSERT_TRUE(ftp);
    watchedLamp = ftp;
    QAccessible::installFactory(countingLampFactory);
    // The interface Qt made for the lamp so far gives way to the test's.
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(QAccessible::queryAccessibleInterface(ftp)));
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(ftp);
    ASSERT_TRUE(dynamic_cast<CountingLampInterface*>(iface));
    int refreshes = 0;
    platform::setAfterEventHook([&] {
        ++refreshes;
        window->refresh();
    });
    port->open(1);
    p->stationLink.link.SerComReady = true;
    p->stationLink.live.lampLit[StatusLamp::Ftp] = true;
    lampEvents = 0;
    QDateTime at = clock.time;
    for (int i = 0; i < 100; ++i, at = at.addSecs(10))
        port->receive(stationsim::makeBlock(stationsim::readingAt(at)));
    const int events = lampEvents;
    platform::setAfterEventHook({});
    QAccessible::removeFactory(countingLampFactory);
    EXPECT_GE(refreshes, 100);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(iface->text(QAccessible::Description), "lit");
}

}  // namespace
