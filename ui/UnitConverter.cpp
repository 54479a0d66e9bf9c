/*
 * Runs the unit-conversion pop-up Ostrelconv, with UnitConverterModel as the state its functions
 * share. Hovering a value box computes a screen place beside it and stores that place with the
 * texts. If the pop-up is hidden, the hover activates it, so Ostrelconv_MakeBalloonShape derives a
 * window geometry and a rounded shape from the place. The window class, reachable only through
 * newUnitConverter, just reads the model: refresh copies texts, geometry and mask, and paintEvent
 * fills the back and draws the outline. Clicking a box clears alarm marks and then tells the
 * reading events.
 */
#include "ui/UnitConverter.h"

#include "platform/DialogWindow.h"
#include "core/WindowActions.h"
#include "ui/UnitPopup.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <algorithm>
#include <cmath>

namespace {

// Light yellow, &H00C0FFFF.
constexpr Rgb kBack = Rgb::fromBgr(0xC0FFFF);
// Corner ellipses: the outline's 24 x 24, the region's 26 x 25 pixels.
constexpr double kOutlineCorner = 24.0;
constexpr double kRegionCornerX = 26.0, kRegionCornerY = 25.0;
// The visible rounded rectangle: its size and its place in the window.
constexpr QSize kShown(200, 125);
constexpr QPoint kShownAt(10, 10);
// Between a box and its pop-up.
constexpr int kGap = 6;

// Twips to pixels, rounded to nearest: 3270 twips at 15 twips per pixel gives 218.
int px(int twips, double twipsPerPixel)
{
    return int(std::lround(twips / twipsPerPixel));
}

// All Text2_ boxes share one click rule in ValueBox_Click.
bool isText2(const QString& box)
{
    return box.startsWith(QLatin1String("Text2_"));
}

class UnitConverterWindow final : public DialogWindow {
    UnitConverterContext& p_;
public:
    explicit UnitConverterWindow(UnitConverterContext& p) : DialogWindow(p.windows, Form::Ostrelconv), p_(p)
    {
        // Only a display: the pointer passes through it to the box beneath.
        // The keys stay with the main window (F1 while pointing at a box).
        setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint
                       | Qt::WindowTransparentForInput);
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAutoFillBackground(false);
        // Every size is given in twips, so the window follows the screen's twips per pixel: at 15
        // it is 218 x 140.
        const double tx = p.windows.twipsPerPixelX(), ty = p.windows.twipsPerPixelY();
        resize(px(3270, tx), px(2100, ty));

        title_ = new QLabel(this);
        title_->setObjectName(QStringLiteral("Label2"));
        title_->setGeometry(px(120, tx), px(240, ty), px(3015, tx), px(255, ty));
        values_ = new QLabel(this);
        values_->setObjectName(QStringLiteral("Label1"));
        values_->setGeometry(px(240, tx), px(720, ty), px(2775, tx), px(1215, ty));
        // Both labels get the same bold sans-serif set-up, differing only in point size: 8.25 for
        // the title, 12 for the values.
        for (auto [label, size] : {std::pair{title_, 8.25}, std::pair{values_, 12.0}}) {
            QFont f(QStringLiteral("MS Sans Serif"));
            f.setStyleHint(QFont::SansSerif);
            f.setPointSizeF(size);
            f.setBold(true);
            label->setFont(f);
            label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
            label->setTextFormat(Qt::PlainText);
            // A transparent label back lets the yellow fill of paintEvent show behind the text.
            label->setStyleSheet(QStringLiteral("QLabel { color: black; background: transparent; }"));
        }
        refresh();
    }

    void refresh() override
    {
        const UnitConverterModel& m = p_.conv;
        QString lines = m.Label1.Caption;
        lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        // A trailing break would leave an empty last line, so "a\r\nb\r\n" ends as "a\nb".
        if (lines.endsWith(QLatin1Char('\n')))
            lines.chop(1);
        title_->setText(m.Label2.Caption);
        values_->setText(lines);
        // An invalid geometry means Activate has not run yet; until then the window keeps its own
        // size.
        if (m.geometry.isValid() && geometry() != m.geometry)
            setGeometry(m.geometry);
        // The mask is rebuilt only on a changed shape, with corner radii half the corner ellipse
        // sizes.
        if (m.shape.isValid() && shape_ != m.shape) {
            shape_ = m.shape;
            QPainterPath path;
            path.addRoundedRect(QRectF(shape_), kRegionCornerX / 2, kRegionCornerY / 2);
            setMask(QRegion(path.toFillPolygon().toPolygon()));
            update();
        }
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter g(this);
        g.setRenderHint(QPainter::Antialiasing);
        g.fillRect(rect(), QColor(kBack.r, kBack.g, kBack.b));
        // Before any shape is set, only the back is painted.
        if (!shape_.isValid())
            return;
        // The outline, 2 pixels wide in the text colour, just inside the region.
        g.setPen(QPen(Qt::black, 2));
        g.setBrush(Qt::NoBrush);
        const QRectF outline(shape_.left(), shape_.top(), shape_.width() - 1, shape_.height() - 1);
        g.drawRoundedRect(outline.adjusted(0.5, 0.5, -0.5, -0.5), kOutlineCorner / 2, kOutlineCorner / 2);
    }

    void hideEvent(QHideEvent* e) override
    {
        // Hidden while it held the focus: the main window takes it back.
        if (isActiveWindow())
            Ostrelconv_Form_LostFocus(p_);
        DialogWindow::hideEvent(e);
    }

private:
    QLabel* title_ = nullptr;
    QLabel* values_ = nullptr;
    QRect shape_;
};

}  // namespace

QPoint unitPopupPlace(const QRect& box, const QSize& shown, const QRect& area)
{
    if (!area.isValid())  // no screen known: beside the box
        return {box.right() + 1 + kGap, box.center().y() - shown.height() / 2};
    // rightmost and lowest are the last left and top positions at which the shown rectangle still
    // fits. max keeps them at the area's edge when the area is smaller than the pop-up.
    const int rightmost = std::max(area.left(), area.right() + 1 - shown.width());
    const int lowest = std::max(area.top(), area.bottom() + 1 - shown.height());
    int x = box.right() + 1 + kGap;
    // Example: area 1920 x 1080, shown 200 x 125, box from x 1700 to 1799. Right gives 1806, past
    // rightmost 1720. Left gives 1700 - 6 - 200 = 1494, which fits, so x is 1494.
    if (x > rightmost && box.left() - kGap - shown.width() >= area.left())
        x = box.left() - kGap - shown.width();
    const int y = box.center().y() - shown.height() / 2;
    // The clamps still hold it on the area when neither side has room.
    return {std::clamp(x, area.left(), rightmost), std::clamp(y, area.top(), lowest)};
}

void ValueBox_MouseMove(UnitConverterContext& p, const QString& box, const QRect& boxOnScreen,
                        const QRect& screenArea)
{
    if (!p.settings.display.Cpop)
        return;
    if (!hasUnitPopupHandler(box))
        return;
    UnitConverterModel& m = p.conv;
    // unitPopupPlace places the visible rectangle. The window starts kShownAt (10, 10) above and
    // left of it, so that offset is taken off.
    const QPoint place = unitPopupPlace(boxOnScreen, kShown, screenArea) - kShownAt;
    m.bleft = place.x();
    m.btop = qint16(place.y());
    m.placed = true;
    const auto text = unitPopupText(p, box);
    if (!text)
        return;  // Text2 1, 4, 7 and 9: the place is set, nothing shows
    m.Label2.Caption = text->title;
    m.Label1.Caption = text->lines;
    WindowSystem& w = p.windows;
    if (w.isVisible(Form::Ostrelconv))
        return;  // a pop-up on show keeps its place; the next refresh shows the texts
    // Showing a hidden pop-up makes it the active window, which places it.
    Ostrelconv_Form_Activate(p);
    w.show(Form::Ostrelconv);
}

bool ValueBox_Click(UnitConverterContext& p, const QString& box)
{
    CurrentConditions& c = p.cc;
    if (isText2(box)) {
        // The boxes the threshold alarms mark (rain last hour and wind
        // direction keep theirs).
        for (int i : {ValueBox::OutdoorTemp, ValueBox::OutdoorHum, ValueBox::AverageWind, ValueBox::Barometer, ValueBox::DewPoint, ValueBox::Gust, ValueBox::IndoorTemp, ValueBox::IndoorHum})
            c.marks[i].alarm = AlarmMark::None;
        c.peakRainMarks.alarm = AlarmMark::None;
    } else if (box == QLatin1String("TxtPeakRain")) {
        c.peakRainMarks.alarm = AlarmMark::None;
    } else if (box == QLatin1String("TxtRainToday")) {
        p.ext.rainTodayAlarm = AlarmMark::None;
    } else if (box != QLatin1String("TxtBarTrend") && box != QLatin1String("TxtDate")
               && box != QLatin1String("TxtRainTot")) {
        return false;
    }
    // Told for every recognised box, even where no mark changed.
    p.events.tell();
    return p.windows.mainState() == WindowState::Normal && p.graph.activity.GraphsDisplayed;
}

void Ostrelconv_Form_Activate(UnitConverterContext& p)
{
    UnitConverterModel& m = p.conv;
    // Without a hover the fixed place is used. After a hover, the last hover's place is reused.
    if (!m.placed) {
        m.bleft = 220;
        m.btop = 120;
    }
    Ostrelconv_MakeBalloonShape(p, int(m.bleft), m.btop, kShown.width(), kShown.height());
}

void Ostrelconv_MakeBalloonShape(UnitConverterContext& p, int left, int top, int width, int height)
{
    const double tx = p.windows.twipsPerPixelX(), ty = p.windows.twipsPerPixelY();
    UnitConverterModel& m = p.conv;
    // At 15 twips per pixel, the 200 x 125 visible part gets a 213 x 178 window: 200 + 13 and 125
    // + 53.
    m.geometry = QRect(left, top, width + px(200, tx), height + px(800, ty));
    // The shape is relative to the window and always starts at kShownAt, so moving the window
    // leaves the mask unchanged.
    m.shape = QRect(kShownAt, QSize(width, height));
}

void Ostrelconv_Form_LostFocus(UnitConverterContext& p)
{
    FocusMainWindow(p.windows);
}

QWidget* newUnitConverter(UnitConverterContext& p)
{
    return new UnitConverterWindow(p);
}
