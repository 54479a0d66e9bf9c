#include "ui/MainWindow.h"

#include "ui/UiContext.h"
#include "core/UtilityModules.h"
#include "platform/DateText.h"
#include "platform/EventPump.h"
#include "ui/MainGraphs.h"
#include "formatting/ReadingFormat.h"
#include "ui/UnitConverter.h"
#include "graphs/GraphPanelWidget.h"
#include "graphs/GraphStore.h"
#include "graphs/RoseLegend.h"
#include "platform/AccessibleNames.h"
#include "platform/Backdrop.h"
#include "platform/TextFit.h"
#include "platform/Lamp.h"
#include "platform/ScreenFit.h"
#include "platform/SentenceBox.h"
#include "platform/SidewaysRoom.h"
#include "ui/LinkStatusLook.h"
#include "platform/RedText.h"
#include "platform/WidgetStyle.h"
#include "ui/GustGauge.h"
#include "ui/WidestTexts.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QStatusBar>
#include <QStyleOption>
#include <QStylePainter>
#include <QVBoxLayout>
#include <QWindow>

#include <memory>

namespace {

// The window's size at start; its contents never make it grow.
constexpr QSize DefaultSize(1240, 760);
// The smallest graph panels: the large one and the five small ones, each in
// its panel's proportions.
constexpr QSize LargePanelMinimum(560, 239);
constexpr QSize SmallPanelMinimum(170, 69);
// The rain captions' width: two lines whatever the changeover time.
constexpr int RainCaptionWidth = 180;
// What a fractional scale factor may take off the window's size in rounding.
constexpr QSize ScalingAllowance(2, 2);

// The longest texts of the station's record boxes (a flagged gust, the
// longest month, the widest digits): their boxes are never narrower.
const char* const LongestRainTotal = "The total accumulated rainfall since 00:00 on September 30 is 9999.99 mm";
const char* const LongestGust = "> 199.9 km/h, 360\u00B0 at 00:00 on 30 September";
const char* const LongestTemperature = "+140.0 \u00B0F at 00:00 on 30 September";
const char* const LongestHumidity = "< 100 % at 00:00 on 30  September";

// The main window's caption while it is not minimised.
const QString MainCaption = QStringLiteral("Ostrel 2.02 - WM-918 Weather Monitoring");

// The caption as the last block left it.
QString captionText(const CaptionReading& c)
{
    if (!c.minimised)
        return MainCaption;
    return fmt::outdoorTemperature(c.outdoorTemp, fmt::Purpose::Box).trimmed() + QStringLiteral(" : ")
           + fmt::outdoorHumidity(c.outdoorHum, fmt::Purpose::Box).trimmed();
}

// A value box's colours from its highlighting: an alarm's background (raised
// &HC0C0FF, the dew point's &HFF8080, light green and light magenta once the
// alarm display ended), a sensor error's red text: visibly red and readable on
// the box's colour, the colour lightened where no such red reads on it.
std::pair<Rgb, Rgb> boxColours(const BoxMarks& m)
{
    Rgb back = colors::White;
    switch (m.alarm) {
    case AlarmMark::None: break;
    case AlarmMark::Raised: back = Rgb::fromBgr(0xC0C0FF); break;
    case AlarmMark::Ended: back = Rgb{128, 255, 128}; break;
    case AlarmMark::DewRaised: back = Rgb::fromBgr(0xFF8080); break;
    case AlarmMark::DewEnded: back = Rgb{255, 128, 255}; break;
    }
    if (!m.sensorError)
        return {back, colors::Black};
    const platform::RedOn<Rgb> error = platform::readableRedOn(colors::Red, back);
    return {error.ground, error.red};
}

// The date box's widest texts: the computer's longest month (the names the
// program loads), the widest day.
QStringList dateTexts()
{
    QStringList texts;
    for (int m = 1; m <= 12; ++m)
        texts << platform::monthName(m) + QStringLiteral("  30");
    return texts;
}

// A flat button of the bar; with the keyboard's focus it shows a frame, as a
// flat button of the style does not.
class BarButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent* e) override
    {
        QPushButton::paintEvent(e);
        if (!hasFocus())
            return;
        QStylePainter painter(this);
        QStyleOptionFocusRect o;
        o.initFrom(this);
        o.rect = rect().adjusted(1, 1, -1, -1);
        o.backgroundColor = palette().color(QPalette::Button);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, o);
    }
};

// Extra height is shared by all rows of a group, not given to one of them.
void evenRows(QGridLayout* g)
{
    for (int r = 0; r < g->rowCount(); ++r)
        g->setRowStretch(r, 1);
}

}  // namespace

Form1::Form1(MainWindowContext& p) : p_(p)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowIcon(ostrelIcon());
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    setMouseTracking(true);
    buildMenus();
    graphs_ = new MainGraphs(p.graphs, this);

    auto* central = new QWidget(this);
    central->setMouseTracking(true);
    auto* outer = new QVBoxLayout(central);
    outer->setContentsMargins(8, 6, 8, 4);
    outer->setSpacing(6);

    auto* status = new QHBoxLayout;
    status_ = new QLabel;
    status_->setObjectName(QStringLiteral("Label2"));
    status_->installEventFilter(this);
    status_->setMinimumWidth(200);
    status_->setAutoFillBackground(true);  // its black covers it: a new text repaints the label alone
    status_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    status->addWidget(status_, 1);
    static const char* const lampNames[] = {"FTP", "Mail", "Web", "Data"};
    for (int i = 0; i < 4; ++i) {
        auto* caption = new QLabel(QString::fromLatin1(lampNames[i]));
        lamps_[i] = new Lamp;
        lamps_[i]->setObjectName(QStringLiteral("Picture2_%1").arg(i));
        lamps_[i]->setAccessibleName(caption->text());
        lamps_[i]->setFixedSize(14, 14);
        status->addWidget(caption);
        status->addWidget(lamps_[i]);
    }
    status->addSpacing(12);
    const StationClock& clock = p.readings.clock;
    QLineEdit* time = addReadingBox(QStringLiteral("TxtTime"), [&clock] { return fmt::clockTime(clock); }, TimeTexts);
    QLineEdit* date = addReadingBox(QStringLiteral("TxtDate"), [&clock, &months = p_.readings.fields.MonthNames] { return fmt::clockDate(clock, months); }, dateTexts());
    time->setAccessibleName(QStringLiteral("Station time"));
    date->setAccessibleName(QStringLiteral("Station date"));
    status->addWidget(time);
    status->addWidget(date);
    outer->addLayout(status);

    // Left the readings and the day's extremes; right the large graph, under
    // it the station's records and the wind rose beside the column of small
    // graphs.
    auto* bodyWidget = new QWidget;
    bodyWidget->setMouseTracking(true);
    auto* body = new QGridLayout(bodyWidget);
    body->setContentsMargins(0, 0, 0, 0);
    body->setHorizontalSpacing(8);
    body->setVerticalSpacing(6);
    body->addWidget(buildReadings(), 0, 0);
    graphs_->panel(0)->setMinimumSize(LargePanelMinimum);
    body->addWidget(graphs_->panel(0), 0, 1, 1, 2);
    body->addWidget(graphs_->notice(), 0, 1, 1, 2);
    body->addWidget(buildExtremes(), 1, 0, 2, 1);
    body->addWidget(buildStation(), 1, 1);
    body->addWidget(buildWindHistory(), 2, 1);
    body->addLayout(buildSmallPanels(), 1, 2, 2, 1);
    body->setColumnStretch(1, 1);
    body->setRowStretch(0, 3);
    body->setRowStretch(1, 2);
    body->setRowStretch(2, 2);
    // On a small screen (or a large scale factor) the readings scroll, the
    // status line and the button bar stay in view, and no box gets narrower
    // than its text.
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("BodyScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(bodyWidget);
    scroll->setFocusPolicy(Qt::NoFocus);  // Tab goes from button to button
    // Short of width, the records' sentences take more lines before the
    // readings scroll sideways.
    platform::spareSidewaysScroll(*scroll, sentences_);
    outer->addWidget(scroll, 1);
    outer->addWidget(buildButtonBar());
    setCentralWidget(central);
    readings_.bind([&live = p.live] { return live.caption; },
                   [this](const CaptionReading& c) { setWindowTitle(captionText(c)); });
    // It opens large enough to show everything unscrolled where the screen
    // has room for that. Until the window shows, its layout keeps the hints
    // it read of the central widget: each change of the scroll area's
    // minimum drops them, or the window would open at the default width and
    // scroll by the few pixels its boxes' longest texts add.
    const auto scrollMinimum = [&](QSize m) {
        scroll->setMinimumSize(m);
        central->updateGeometry();
        layout()->invalidate();
    };
    const QSize smallest = minimumSizeHint();
    scrollMinimum(bodyWidget->minimumSizeHint());
    // A fractional scale factor may round the window's size down by a
    // pixel: it opens a little larger than its content's minimum.
    unscrolledSize_ = DefaultSize.expandedTo(minimumSizeHint() + ScalingAllowance);
    scrollMinimum(QSize(0, 0));
    // Where the screen has too little room for that, it takes all the room
    // the screen has: the readings scroll, and the width a scroll bar takes
    // comes from the graphs rather than from the readings.
    const QSize room = platform::windowRoom(*this);
    const bool fits = unscrolledSize_.width() <= room.width() && unscrolledSize_.height() <= room.height();
    resize((fits ? unscrolledSize_ : room).expandedTo(smallest));
    refresh();
    readings_.update();
    connect(&p.readings.events, &ReadingEvents::changed, this, [this] { readings_.update(); });
}

QLineEdit* Form1::newBox(const QString& name, const QStringList& widest, platform::Fit fit, QLineEdit* e)
{
    if (!e)
        e = new QLineEdit;
    e->setObjectName(name);
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignCenter);
    platform::fitToWidestText(*e, widest, fit);  // a box's width never follows its text
    e->setFocusPolicy(Qt::ClickFocus);
    e->setMouseTracking(true);  // pointing at a box opens its unit pop-up
    e->installEventFilter(this);
    return e;
}

QLineEdit* Form1::addReadingBox(const QString& name, std::function<QString()> text, const QStringList& widest,
                                 std::function<BoxMarks()> marks)
{
    QLineEdit* e = newBox(name, widest);
    readings_.bind(std::move(text), [e](const QString& t) { e->setText(t); });
    bindColours(e, std::move(marks));
    return e;
}

QLineEdit* Form1::addSentenceBox(const QString& name, const QString& caption, std::function<QString()> text,
                                  const QString& longest, const fmt::MonthNames& months)
{
    // As wide as its group, never narrower than its longest usual sentence
    // where there is room; a longer one (a long month name), or one in a
    // box short of width, goes on over further lines.
    auto* e = new platform::SentenceBox;
    newBox(name, {longest}, platform::Fit::AtLeast, e);
    e->setAccessibleName(caption);
    sentences_ << e;
    readings_.bind(std::move(text), [e, &months](const QString& t) { e->setSentence(t, fmt::whenPhrases(t, months)); });
    bindColours(e, {});
    return e;
}

void Form1::bindColours(QLineEdit* e, std::function<BoxMarks()> marks)
{
    if (!marks)
        marks = [] { return BoxMarks{}; };
    readings_.bind(std::move(marks), [e](const BoxMarks& m) {
        const auto [back, fore] = boxColours(m);
        e->setStyleSheet(boxStyle(back, fore));
    });
}

QLabel* Form1::addLabel(const QString& name, const Label& model)
{
    auto* l = new QLabel;
    l->setObjectName(name);
    if (name == QLatin1String("lblRainT") || name == QLatin1String("lblRainY"))
        l->installEventFilter(this);
    labels_.push_back({l, &model});
    return l;
}

QWidget* Form1::buildReadings()
{
    auto* box = new QGroupBox(QStringLiteral("Readings"));
    auto* g = new QGridLayout(box);
    g->setVerticalSpacing(4);
    const CurrentConditions& c = p_.readings.cc;
    int rows[2] = {0, 0};
    // Two columns of caption, value box and an optional second box; the
    // boxes are named by the caption (the second one by name2).
    auto line = [&](int col, const QString& caption, QWidget* w, QWidget* w2 = nullptr, const QString& name2 = {}) {
        const int x = col * 3;
        int& row = rows[col];
        g->addWidget(new QLabel(caption), row, x);
        g->addWidget(w, row, x + 1, 1, w2 ? 1 : 2);
        w->setAccessibleName(caption);
        if (w2) {
            g->addWidget(w2, row, x + 2);
            if (!name2.isEmpty())
                w2->setAccessibleName(name2);
        }
        ++row;
    };
    using fmt::Purpose;
    // Text2(i): the value box i, its text from its reading and its colours
    // from its highlighting.
    auto text2 = [&](int i, std::function<QString()> text, const QStringList& widest) {
        return addReadingBox(QStringLiteral("Text2_%1").arg(i), std::move(text), widest, [&c, i] { return c.marks[i]; });
    };
    line(0, QStringLiteral("Outdoor temperature"),
         text2(ValueBox::OutdoorTemp, [&c] { return fmt::outdoorTemperature(c.outdoorTemp, Purpose::Box); }, TemperatureTexts));
    line(0, QStringLiteral("Outdoor humidity"),
         text2(ValueBox::OutdoorHum, [&c] { return fmt::outdoorHumidity(c.outdoorHum, Purpose::Box); }, HumidityTexts));
    line(0, QStringLiteral("Dew point"), text2(ValueBox::DewPoint, [&c] { return fmt::dewPoint(c.dewPoint, Purpose::Box); }, TemperatureTexts));
    line(0, QStringLiteral("Heat index"),
         addReadingBox(QStringLiteral("TxtHeatInd"), [&c] { return fmt::heatIndex(c.heatIndex, Purpose::Box); }, TemperatureTexts));
    line(0, QStringLiteral("Wind chill"),
         addReadingBox(QStringLiteral("TxtWindChill"), [&c] { return fmt::chill(c.chill, Purpose::Box); }, TemperatureTexts));
    line(0, QStringLiteral("Indoor temperature"),
         text2(ValueBox::IndoorTemp, [&c] { return fmt::indoorTemperature(c.indoorTemp, Purpose::Box); }, TemperatureTexts));
    line(0, QStringLiteral("Indoor humidity"),
         text2(ValueBox::IndoorHum, [&c] { return fmt::indoorHumidity(c.indoorHum, Purpose::Box); }, HumidityTexts));

    line(1, QStringLiteral("Barometer"), text2(ValueBox::Barometer, [&c] { return fmt::pressure(c.pressure, Purpose::Box); }, PressureTexts),
         addReadingBox(QStringLiteral("TxtBarTrend"), [&c] { return fmt::trend(c.pressureTrend, Purpose::Box); }, TrendTexts),
         QStringLiteral("Barometer trend"));
    line(1, QStringLiteral("Average wind"),
         text2(ValueBox::AverageWind, [&c] { return fmt::average(c.averageWind, Purpose::Box); }, SpeedTexts),
         text2(ValueBox::WindDirection, [&c] { return fmt::averageDirection(c.averageDirection, Purpose::Box); }, AverageDirectionTexts),
         QStringLiteral("Average wind direction"));
    line(1, QStringLiteral("Gust"), text2(ValueBox::Gust, [&c] { return fmt::gust(c.gust, Purpose::Box); }, SpeedTexts),
         addReadingBox(QStringLiteral("TxtWinDir"), [&c] { return fmt::gustDirection(c.gustDirection, Purpose::Box); }, GustDirectionTexts),
         QStringLiteral("Gust direction"));
    gauge_ = new GustGauge;
    gauge_->setObjectName(QStringLiteral("Gauge1"));
    gauge_->setMaximumHeight(10);
    // The gauge: the current gust against the last hour's highest, tenths.
    readings_.bind(
        [&live = p_.live] {
            constexpr int steps = GustGauge::StepsPerUnit;
            return std::pair{int(std::max(1.0, live.Gauge1Max * steps)), int(std::min(live.Gauge1Max, live.Gauge1Value) * steps)};
        },
        [this](const std::pair<int, int>& v) {
            gauge_->setRange(v.first);
            gauge_->setValue(v.second);
        });
    // Its label: the gauge's top; both tell the last hour's highest gust.
    label36_ = new QLabel;
    label36_->setObjectName(QStringLiteral("Label36"));
    platform::fitToWidestText(*label36_, {QStringLiteral("000")});
    readings_.bind([&live = p_.live] { return live.gaugeTop; }, [this](const std::optional<double>& top) {
        label36_->setText(top ? num::display(*top) : QString());
    });
    // Their tooltip: the highest gust of the last hour, at once when a gust
    // raises it (the gauge's maximum with it), not at the next minute.
    readings_.bind([&g = p_.graphs.graph, &c] { return graphs::gustOfLastHourNow(g, c.peakgustms); }, [this](const qty::Quantity& g) {
        const QString tip = g.is(qty::State::None)
                                ? QString()
                                : QStringLiteral("Maximum wind gust in the last hour: ")
                                      + fmt::gustOfLastHour(g, fmt::Purpose::Box);
        gauge_->setToolTip(tip);
        label36_->setToolTip(tip);
    });
    line(1, QStringLiteral("Gust / last hour"), gauge_, label36_);
    const qty::RainLastHour& rain = p_.readings.rainRing.hour;
    line(1, QStringLiteral("Rain rate"),
         addReadingBox(QStringLiteral("TxtPeakRain"), [&c] { return fmt::rainRate(c.rainRate, Purpose::Box); }, RainRateTexts,
                       [&c] { return c.peakRainMarks; }));
    line(1, QStringLiteral("Rain last hour"),
         addReadingBox(QStringLiteral("TxtRainLH"),
                       [&rain] { return rain.boxEmptied ? QString() : fmt::rainLastHour(rain, Purpose::Box); }, RainTexts));
    auto* rainLH = text2(ValueBox::RainLastHour, [&rain] { return fmt::rainLastHour(rain, Purpose::Box); }, RainTexts);
    rainLH->setAccessibleName(QStringLiteral("Rain last hour"));
    rainLH->hide();

    forecast_ = new QLabel;
    forecast_->setObjectName(QStringLiteral("Picture1"));
    forecast_->setMinimumSize(48, 36);
    forecast_->setAlignment(Qt::AlignCenter);
    auto* label17 = new QLabel;
    label17->setObjectName(QStringLiteral("Label17"));
    platform::fitToWidestText(*label17, {QStringLiteral("Part cloudy"), QStringLiteral("Snow/Sleet")});
    // The picture is drawn at the screen's pixel ratio, again when that changes.
    auto picture = [this](qty::Outlook o) {
        forecast_->setPixmap(forecastPicture(o == qty::Outlook::Sunny, o == qty::Outlook::PartlyCloudy,
                                             o == qty::Outlook::Cloudy, o == qty::Outlook::Rain,
                                             o == qty::Outlook::SnowSleet, o == qty::Outlook::Storm,
                                             forecast_->devicePixelRatioF()));
    };
    readings_.bind([&c] { return c.forecast.outlook; }, [this, label17, &c, picture](qty::Outlook o) {
        label17->setText(fmt::forecastLabel(c.forecast));
        shownOutlook_ = o;
        picture(o);
    });
    whenPixelRatioChanges(forecast_, [this, picture] { picture(shownOutlook_); });
    line(1, QStringLiteral("Forecast"), forecast_, label17);
    g->setColumnMinimumWidth(2, 12);
    evenRows(g);
    return box;
}

QWidget* Form1::buildStation()
{
    // Captions over their boxes: the records are long sentences.
    auto* group = new QGroupBox(QStringLiteral("Station Records"));
    auto* g = new QGridLayout(group);
    g->setVerticalSpacing(2);
    const CurrentConditions& c = p_.readings.cc;
    const fmt::MonthNames& months = p_.readings.fields.MonthNames;
    int row = 0;
    // Each record's box is named by its caption (the high and the low ones
    // by the caption's words before and after its " / ").
    auto box = [&](const char* name, const char* caption, std::function<QString()> text, const char* longest) {
        return addSentenceBox(QString::fromLatin1(name), QString::fromLatin1(caption), std::move(text),
                              QString::fromUtf8(longest), months);
    };
    auto record = [&](const QString& caption, QLineEdit* first, QLineEdit* second = nullptr) {
        g->setRowStretch(row, 1);
        g->addWidget(new QLabel(caption), row++, 0, 1, 2, Qt::AlignBottom);
        g->addWidget(first, row, 0, 1, second ? 1 : 2, Qt::AlignTop);
        if (second)
            g->addWidget(second, row, 1, Qt::AlignTop);
        g->setRowStretch(row, 1);
        ++row;
    };
    record(QStringLiteral("Rain total"),
           box("TxtRainTot", "Rain total",
               [&c, &months] { return fmt::rainSince(c.rainCounter, fmt::Purpose::Box, months); }, LongestRainTotal));
    record(QStringLiteral("Highest gust"),
           box("TxtWindHiG", "Highest gust", [&c, &months] { return fmt::stationGustRecord(c.stationGust, months); },
               LongestGust));
    record(QStringLiteral("Temperature high / low"),
           box("TxtOShi", "Temperature high",
               [&c, &months] { return fmt::stationTemperatureRecord(c.stationHigh, months); }, LongestTemperature),
           box("TxtOSLo", "Temperature low",
               [&c, &months] { return fmt::stationTemperatureRecord(c.stationLow, months); }, LongestTemperature));
    record(QStringLiteral("Humidity high / low"),
           box("TxtOsHumHi", "Humidity high",
               [&c, &months] { return fmt::stationHumidityHigh(c.stationHumidity, months); }, LongestHumidity),
           box("TxtOsHumLo", "Humidity low",
               [&c, &months] { return fmt::stationHumidityLow(c.stationHumidity, months); }, LongestHumidity));
    return group;
}

QWidget* Form1::buildWindHistory()
{
    auto* box = new QGroupBox(QStringLiteral("Wind Direction History"));
    auto* h = new QHBoxLayout(box);
    graphs::GraphPanelWidget* rose = graphs_->rose();
    rose->setMinimumSize(150, 150);
    rose->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    h->addWidget(rose, 2);
    auto* legend = new QLabel;
    // Its colour words and markers readable on what the window shows behind
    // it (a style's group box may tint the window's colour). Reading that
    // paints the box, which may move the legend: not again meanwhile.
    const auto legendText = [legend, busy = std::make_shared<bool>(false)] {
        if (*busy)
            return;
        *busy = true;
        legend->setText(graphs::roseLegendText(platform::backdropOf(*legend)));
        *busy = false;
    };
    legendText();
    platform::whenBackdropMayChange(legend, legendText);
    legend->setObjectName(QStringLiteral("WindPicLegend"));
    legend->setWordWrap(true);
    legend->setTextFormat(Qt::RichText);
    legend->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    legend->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    legend->setMinimumWidth(140);
    h->addWidget(legend, 3);
    return box;
}

QLayout* Form1::buildSmallPanels()
{
    // The small graphs one under the other: panels 1, 2, 5, 3, 4.
    auto* column = new QVBoxLayout;
    column->setSpacing(6);
    for (int i : {1, 2, 5, 3, 4}) {
        graphs::GraphPanelWidget* w = graphs_->panel(i);
        w->setMinimumSize(SmallPanelMinimum);
        w->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        column->addWidget(w, 1);
    }
    return column;
}

QWidget* Form1::buildExtremes()
{
    auto* box = new QGroupBox(QStringLiteral("Extremes"));
    auto* g = new QGridLayout(box);
    const DayExtremes& e = p_.ext;
    g->addWidget(new QLabel(QStringLiteral("Today")), 0, 1, Qt::AlignCenter);
    g->addWidget(new QLabel(QStringLiteral("Yesterday")), 0, 2, Qt::AlignCenter);
    // Each line: its caption, then today's and yesterday's box ("TxtX", "TxtYX").
    struct Line {
        const char* caption;
        const char* quantity;
        records::Box box;
    };
    static constexpr Line lines[] = {
        {"High temperature", "TempMax", records::Box::TempMax},
        {"Low temperature", "TempMin", records::Box::TempMin},
        {"High humidity", "HumMax", records::Box::HumMax},
        {"Low humidity", "HumMin", records::Box::HumMin},
        {"High pressure", "BarMax", records::Box::BarMax},
        {"Low pressure", "BarMin", records::Box::BarMin},
        {"Highest gust", "GustMax", records::Box::GustMax},
        {"Highest rain rate", "RainMax", records::Box::RainMax},
    };
    // A box of the day's records: its text from the extreme it shows.
    auto extreme = [&](const QString& name, const qty::ShownExtreme& x, std::function<BoxMarks()> marks = {}) {
        return addReadingBox(name, [&x] { return fmt::extreme(x); }, ExtremeTexts, std::move(marks));
    };
    int row = 1;
    for (const Line& l : lines) {
        const QString quantity = QLatin1String(l.quantity);
        const QString caption = QLatin1String(l.caption);
        g->addWidget(new QLabel(caption), row, 0);
        QLineEdit* today = extreme(QStringLiteral("Txt") + quantity, e.today[l.box]);
        QLineEdit* yesterday = extreme(QStringLiteral("TxtY") + quantity, e.yesterday[l.box]);
        today->setAccessibleName(caption + QStringLiteral(" today"));
        yesterday->setAccessibleName(caption + QStringLiteral(" yesterday"));
        g->addWidget(today, row, 1, Qt::AlignVCenter);
        g->addWidget(yesterday, row, 2, Qt::AlignVCenter);
        ++row;
    }

    // The rain captions name the changeover time: two lines of one width,
    // whatever the time.
    QLabel* rainT = addLabel(QStringLiteral("lblRainT"), p_.rainCaptions.lblRainT);
    rainT->setWordWrap(true);
    rainT->setFixedWidth(RainCaptionWidth);
    g->addWidget(rainT, row, 0);
    // Named by their captions, which name the changeover time.
    QLineEdit* rainToday = extreme(QStringLiteral("TxtRainToday"), e.today[records::Box::Rain],
                                   [&e] { return BoxMarks{e.rainTodayAlarm, false}; });
    rainT->setBuddy(rainToday);
    g->addWidget(rainToday, row, 1, Qt::AlignVCenter);
    ++row;
    QLabel* rainY = addLabel(QStringLiteral("lblRainY"), p_.rainCaptions.lblRainY);
    rainY->setWordWrap(true);
    rainY->setFixedWidth(RainCaptionWidth);
    g->addWidget(rainY, row, 0);
    QLineEdit* rainYesterday = extreme(QStringLiteral("TxtRainYest"), e.yesterday[records::Box::Rain]);
    rainY->setBuddy(rainYesterday);
    g->addWidget(rainYesterday, row, 1, Qt::AlignVCenter);
    evenRows(g);
    return box;
}

QWidget* Form1::buildButtonBar()
{
    auto* w = new QWidget;
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    // The mnemonics are those of the menus the buttons open (Alt+letter).
    static const char* const captions[] = {"E&xit", "&Settings", "&Logs", "&Display", "&Additional", "&Reports", "&Help"};
    static const char* const menuNames[] = {"mnuExit", "mnuSetup", "mnuLogs", "mnuDisplay", nullptr, "mnuReports", "mnuHelp"};
    for (int i = 0; i < 7; ++i) {
        fmb_[i] = new BarButton(QStringLiteral("   ") + QString::fromLatin1(captions[i]));
        fmb_[i]->setObjectName(QStringLiteral("fmb_%1").arg(i));
        platform::nameButtonAfterText(fmb_[i]);  // called "Exit", not "   Exit"
        fmb_[i]->setIcon(buttonIcon(i));
        fmb_[i]->setFlat(true);
        fmb_[i]->setFocusPolicy(Qt::TabFocus);  // a click leaves the focus where it was
        fmb_[i]->setAutoDefault(true);           // Enter clicks the focused button, as Space does
        h->addWidget(fmb_[i]);
        const char* menuName = menuNames[i];
        QPushButton* button = fmb_[i];
        connect(fmb_[i], &QPushButton::clicked, this, [this, menuName, button] {
            if (!menuName) {
                emit commandTriggered(QStringLiteral("mnuAdditional"));
                return;
            }
            QMenu* m = menus_.value(QString::fromLatin1(menuName));
            // A click opens the menu at the pointer; a key opens it over its
            // button, its first item chosen.
            if (button->rect().contains(button->mapFromGlobal(QCursor::pos()))) {
                m->popup(QCursor::pos());
                return;
            }
            m->popup(button->mapToGlobal(QPoint(0, -m->sizeHint().height())));
            for (QAction* a : m->actions())
                if (a->isEnabled() && a->isVisible() && !a->isSeparator()) {
                    m->setActiveAction(a);
                    break;
                }
        });
    }
    // F10, as for a menu bar: the focus goes to the bar's first button.
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(f10, &QShortcut::activated, this, [this] {
        for (QPushButton* b : fmb_)
            if (b->isEnabled() && b->isVisible()) {
                b->setFocus(Qt::ShortcutFocusReason);
                break;
            }
    });
    return w;
}

QAction* Form1::addItem(QMenu* m, const QString& name, const QString& caption, const MenuItem* state,
                        const bool* checked)
{
    QAction* a = m->addAction(caption);
    a->setObjectName(name);
    if (checked)
        a->setCheckable(true);
    actions_.insert(name, a);
    actionBindings_.push_back({a, state, checked});
    connect(a, &QAction::triggered, this, [this, name] { emit commandTriggered(name); });
    return a;
}

void Form1::buildMenus()
{
    const MainMenus& mm = p_.menus;
    const DisplaySettings& d = p_.settings.display;
    const ProgramLogSettings& l = p_.settings.log;
    auto topMenu = [&](const QString& name, const QString& caption, bool clicks = true) {
        auto* m = new QMenu(caption, this);
        m->setObjectName(name);
        menus_.insert(name, m);
        m->installEventFilter(this);  // F1 on an item with a help context
        if (clicks)
            connect(m, &QMenu::aboutToShow, this, [] { ModPlaySound::Click(); });
        return m;
    };
    // Every item has an underlined letter of its own within its menu, which
    // chooses it while the menu is open.
    QMenu* m = topMenu(QStringLiteral("mnuExit"), QStringLiteral("E&xit"));
    addItem(m, QStringLiteral("mnuExit1"), QStringLiteral("E&xit Ostrel"), &mm.mnuExit1);

    m = topMenu(QStringLiteral("mnuSetup"), QStringLiteral("&Settings"));
    addItem(m, QStringLiteral("SetupComms"), QStringLiteral("&Comms/Files"), &mm.SetupComms);
    addItem(m, QStringLiteral("SetupUnits"), QStringLiteral("&Units"), &mm.SetupUnits);
    addItem(m, QStringLiteral("mnuAlarms"), QStringLiteral("&Alarms"), &mm.mnuAlarms);
    addItem(m, QStringLiteral("mnuInternet"), QStringLiteral("&Internet"), &mm.mnuInternet);
    addItem(m, QStringLiteral("mnuLatLong"), QStringLiteral("&Location (Lat/Long)"), &mm.mnuLatLong);
    m->addSeparator();
    addItem(m, QStringLiteral("mnuEditComment"), QStringLiteral("&Edit \"Comment\" web tag"), &mm.mnuEditComment);
    addItem(m, QStringLiteral("mnuEditComment2"), QStringLiteral("Edit \"Comment &2\" web tag"), &mm.mnuEditComment2);
    addItem(m, QStringLiteral("mnuEditDSR"), QStringLiteral("Edit &Days Since Rain"), &mm.mnuEditDSR);

    m = topMenu(QStringLiteral("mnuLogs"), QStringLiteral("&Logs"));
    addItem(m, QStringLiteral("mnuDisplayLog"), QStringLiteral("&Display Log File"), &mm.mnuDisplayLog);
    addItem(m, QStringLiteral("mnuDisplayAlmanac"), QStringLiteral("Display &Almanac"), &mm.mnuDisplayAlmanac);
    m->addSeparator();
    addItem(m, QStringLiteral("mnuProgLog"), QStringLiteral("Display &Program Log"), &mm.mnuProgLog);
    addItem(m, QStringLiteral("mnuClearProgLog"), QStringLiteral("P&rune Program Log"), &mm.mnuClearProgLog);
    m->addSeparator();
    addItem(m, QStringLiteral("mnulogFTP"), QStringLiteral("Log &FTP success events"), &mm.mnulogFTP, &l.mlogftp);
    addItem(m, QStringLiteral("mnulogMail"), QStringLiteral("Log &EMail success events"), &mm.mnulogMail, &l.mlogmail);
    addItem(m, QStringLiteral("mnuLogWU"), QStringLiteral("Log Weather &Underground events"), &mm.mnuLogWU, &l.WUactive);
    addItem(m, QStringLiteral("mnuLogHW"), QStringLiteral("Log &Weatherforyou events"), &mm.mnuLogHW, &l.HWactive);
    addItem(m, QStringLiteral("mnuLogAPRS"), QStringLiteral("Log APR&S upload events"), &mm.mnuLogAPRS, &l.LogAPRS);

    m = topMenu(QStringLiteral("mnuDisplay"), QStringLiteral("&Display"));
    addItem(m, QStringLiteral("mnuHide"), QStringLiteral("&Minimize after start"), &mm.mnuHide, &d.Hide);
    addItem(m, QStringLiteral("mnusystray"), QStringLiteral("Minimizes to system &tray"), &mm.mnusystray, &d.MinSysTray);
    addItem(m, QStringLiteral("mnuCpop"), QStringLiteral("Show &conversion pop-ups"), &mm.mnuCpop, &d.Cpop);
    addItem(m, QStringLiteral("mnuDisableGraphs"), QStringLiteral("Disable &Graph Display"), &mm.mnuDisableGraphs, &d.DrwGrafs);
    addItem(m, QStringLiteral("mnuInGraphs"), QStringLiteral("Graph &Indoor Values"), &mm.mnuInGraphs, &d.InGraphs);
    addItem(m, QStringLiteral("mnuNoErrorPop"), QStringLiteral("Suppress ALL &sensor error pop-up messages"), &mm.mnuNoErrorPop, &d.ErrorPop);
    addItem(m, QStringLiteral("mnuNoCCPop"), QStringLiteral("Suppress ONLY \"Cold Climate\" &humidity sensor pop-up messages"), &mm.mnuNoCCPop, &d.CCPop);
    addItem(m, QStringLiteral("mnuNoFTPPop"), QStringLiteral("Suppress &FTP success pop-up messages"), &mm.mnuNoFTPPop, &d.NoFTPop);
    addItem(m, QStringLiteral("mnuNoMailPop"), QStringLiteral("Suppress &email success pop-up messages"), &mm.mnuNoMailPop, &d.NoMailPop);
    m->addSeparator();
    addItem(m, QStringLiteral("mnuResetGraphs"), QStringLiteral("&Reset graphs"), &mm.mnuResetGraphs);
    m->addSeparator();
    addItem(m, QStringLiteral("mnuBIG"), QStringLiteral("Show &large text window"), &mm.mnuBIG);
    m->addSeparator();
    addItem(m, QStringLiteral("mnuFTPdebug"), QStringLiteral("Show FTP &debug window"), &mm.mnuFTPdebug);

    m = topMenu(QStringLiteral("mnuReports"), QStringLiteral("&Reports"));
    addItem(m, QStringLiteral("mnuAlMonth"), QStringLiteral("Monthly Summary (&choose file)"), &mm.mnuAlMonth);
    addItem(m, QStringLiteral("mnuAutoReport"), QStringLiteral("Monthly Summary (current &month)"), &mm.mnuAutoReport);

    m = topMenu(QStringLiteral("mnuHideNow"), QStringLiteral("Hide"), false);
    addItem(m, QStringLiteral("mnuRestore"), QStringLiteral("&Restore Ostrel"), &mm.mnuRestore);

    // Help context ids: the items' own, else their menu's.
    menus_.value(QStringLiteral("mnuExit"))->setProperty("helpContextId", 9999);
    menus_.value(QStringLiteral("mnuSetup"))->setProperty("helpContextId", 9999);
    actions_.value(QStringLiteral("SetupComms"))->setProperty("helpContextId", 8);
    actions_.value(QStringLiteral("SetupUnits"))->setProperty("helpContextId", 9);
    actions_.value(QStringLiteral("mnuAlarms"))->setProperty("helpContextId", 10);
    actions_.value(QStringLiteral("mnuInternet"))->setProperty("helpContextId", 12);

    m = topMenu(QStringLiteral("mnuHelp"), QStringLiteral("&Help"));
    m->setProperty("helpContextId", 9999);
    addItem(m, QStringLiteral("mnuFHelp"), QStringLiteral("Ostrel &Help"), &mm.mnuFHelp);
    addItem(m, QStringLiteral("mnuAbout"), QStringLiteral("&About"), &mm.mnuAbout);

    // F1 anywhere in the window opens the help document, as Help > Ostrel
    // Help does (the menus' own F1 is the filter's).
    giveHelpKey(this);
}

void Form1::giveHelpKey(QWidget* window)
{
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), window);
    connect(f1, &QShortcut::activated, this, [this] { emit commandTriggered(QStringLiteral("HelpContext")); });
}

bool Form1::available(ActionBinding& a)
{
    if (a.available < 0)
        a.available = !available_ || available_(a.action->objectName());
    return a.available != 0;
}

void Form1::refresh()
{
    for (LabelBinding& l : labels_) {
        const Label& m = *l.model;
        QLabel* w = l.widget;
        l.text.show(m.Caption, [w](const QString& t) { w->setText(t); });
        // Black is the design's plain text: the palette's, which greys when disabled.
        l.color.show(m.ForeColor, [w](Rgb c) { w->setStyleSheet(c == colors::Black ? QString() : labelStyle(c)); });
        l.visible.show(m.Visible, [w](bool on) { w->setVisible(on); });
    }
    const MainWindowLive& f = p_.live;
    // The status line: bold on black.
    statusText_.show(statusText(f.status), [this](const QString& t) { status_->setText(t); });
    statusColour_.show(statusColour(f.status), [this](Rgb c) {
        status_->setStyleSheet(
            QStringLiteral("QLabel { color: %1; background: black; padding: 2px 6px; font-weight: bold; }").arg(cssColor(c)));
    });
    for (ActionBinding& a : actionBindings_) {
        QAction* w = a.action;
        a.enabled.show(a.state->Enabled && available(a), [w](bool on) { w->setEnabled(on); });
        a.visible.show(a.state->Visible, [w](bool on) { w->setVisible(on); });
        if (a.checked)
            a.checkMark.show(*a.checked, [w](bool on) { w->setChecked(on); });
    }
    for (int i = 0; i < StatusLamp::Count; ++i)
        lamps_[i]->setLit(f.lampLit[i], lampColour(f.lampLit[i]));
    if (additionalAvailable_ < 0)
        additionalAvailable_ = !available_ || available_(QStringLiteral("mnuAdditional"));
    for (int i = 0; i < 7; ++i) {
        const ButtonState& b = p_.buttons.fmb[i];
        QPushButton* w = fmb_[i];
        fmbEnabled_[i].show(b.Enabled && (i != 4 || additionalAvailable_), [w](bool on) { w->setEnabled(on); });
        fmbVisible_[i].show(b.Visible, [w](bool on) { w->setVisible(on); });
    }
    graphs_->refresh();
}

void Form1::closeEvent(QCloseEvent* e)
{
    // The window has no close box: only the desktop closes it, which ends the program.
    if (!p_.run.ProgramClosing)
        p_.calls.Form_Unload();
    e->accept();
}

void Form1::changeEvent(QEvent* e)
{
    QMainWindow::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange) {
        const Qt::WindowStates s = windowState();
        p_.windows.setMainState(s & Qt::WindowMinimized   ? WindowState::Minimized
                                  : s & Qt::WindowMaximized ? WindowState::Maximized
                                                            : WindowState::Normal);
        p_.calls.Form_Resize();
        refresh();
    } else if (e->type() == QEvent::ActivationChange && isActiveWindow() && !isEnabled()) {
        // Disabled while a dialog is waited for: a click on this window
        // gives the dialog the activation, and with it the keys.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<QDialog*>(w) && w->isVisible() && w->isEnabled() && w->windowHandle()
                && w->windowHandle()->transientParent() == windowHandle()) {
                w->raise();
                w->activateWindow();
                break;
            }
    }
}

void Form1::mouseMoveEvent(QMouseEvent* e)
{
    emit commandTriggered(QStringLiteral("Form_MouseMove"));
    QMainWindow::mouseMoveEvent(e);
}

void Form1::setCommandAvailability(std::function<bool(const QString&)> available)
{
    available_ = std::move(available);
    for (ActionBinding& a : actionBindings_)
        a.available = -1;
    additionalAvailable_ = -1;
}

void Form1::showJobFailures(const QStringList& lines)
{
    if (lines.isEmpty() && !failures_)
        return;
    const int before = height();  // the bar's change may grow the window by itself
    if (!failures_) {
        failures_ = new QLabel;
        failures_->setObjectName(QStringLiteral("JobFailures"));
        failures_->setTextFormat(Qt::PlainText);
        // One line each; a long one never widens the window.
        failures_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        platform::showInRed(failures_, QColor(160, 0, 0));
        statusBar()->setSizeGripEnabled(false);
        statusBar()->addWidget(failures_, 1);
        failures_->setText(QStringLiteral(" "));
        barMargin_ = statusBar()->sizeHint().height() - failures_->sizeHint().height();
    }
    failures_->setText(lines.join(QLatin1Char('\n')));
    statusBar()->setVisible(!lines.isEmpty());
    // The window's smallest size with the lines or without them, now.
    layout()->invalidate();
    layout()->activate();
    // The window grows by the lines, where the screen has room, rather than
    // scroll its readings; it gives the room back when they go.
    const int room = lines.isEmpty() ? 0 : failures_->sizeHint().height() + barMargin_;
    if (room != failureRoom_ && isVisible() && !(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
        int h = before + room - failureRoom_;
        h = std::min(h, platform::windowRoom(*this).height());
        resize(width(), h);
        failureRoom_ += height() - before;  // what it gave, which a full screen may not
    }
}

void Form1::focusPicture1()
{
    forecast_->setFocusPolicy(Qt::ClickFocus);
    forecast_->setFocus(Qt::OtherFocusReason);
}

bool Form1::eventFilter(QObject* watched, QEvent* e)
{
    if (qobject_cast<QLineEdit*>(watched)) {
        // The value boxes: hover shows the unit pop-up, a click clears the highlighting.
        const QString box = watched->objectName();
        if (e->type() == QEvent::MouseMove) {
            const auto* w = static_cast<QWidget*>(watched);
            const QScreen* screen = w->screen();
            ValueBox_MouseMove(p_.unitConverter, box, QRect(w->mapToGlobal(QPoint(0, 0)), w->size()),
                               screen ? screen->availableGeometry() : QRect());
            platform::afterEvent();
        } else if (e->type() == QEvent::Leave) {
            // Off the box (often onto a frame, not the window's own surface).
            emit commandTriggered(QStringLiteral("Form_MouseMove"));
        } else if (e->type() == QEvent::MouseButtonRelease
                   && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
            if (ValueBox_Click(p_.unitConverter, box))
                focusPicture1();
            platform::afterEvent();
        }
        return QMainWindow::eventFilter(watched, e);
    }
    if (e->type() == QEvent::MouseButtonRelease && qobject_cast<QLabel*>(watched)) {
        if (static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton)
            emit labelClicked(watched->objectName());
    } else if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F1) {
        if (auto* m = qobject_cast<QMenu*>(watched)) {
            const QAction* a = m->activeAction();
            if ((a && a->property("helpContextId").toInt() > 0) || m->property("helpContextId").toInt() > 0) {
                m->close();
                emit commandTriggered(QStringLiteral("HelpContext"));
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, e);
}
