/*
 * Builds the large-text dialog, a black window whose buttons, read-only boxes and labels are laid
 * out in twips and converted to pixels with the screen's twips per pixel. Each box is bound to a
 * formatter through ReadingBoxes. When the readings' changed signal fires, showReadings updates
 * the boxes and refits the fonts only if some text changed. refresh copies the BigWindowModel
 * state (Label9's caption, button visibility, enabled) onto the widgets, and the free OstrelBIG_
 * functions change that model on load, mouse moves and button clicks. On every resize the resizer
 * scales the controls, and fitTexts then shrinks any font that no longer fits its widget.
 */
#include "ui/LargeTextWindow.h"

#include "platform/EventPump.h"
#include "core/UtilityModules.h"
#include "platform/DialogWindow.h"
#include "platform/FormResizer.h"
#include "platform/WidgetStyle.h"
#include "formatting/ReadingFormat.h"
#include "ui/ReadingBoxes.h"

#include <QCloseEvent>
#include <QFontMetricsF>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <algorithm>
#include <functional>
#include <cmath>
#include <vector>

namespace {

// Rounds to the nearest pixel. For example, 1530 twips at 15 twips per pixel gives 102, and 10
// twips gives 0.667, which rounds to 1.
int px(int twips, double twipsPerPixel)
{
    return int(std::lround(twips / twipsPerPixel));
}

const QColor kYellow(255, 255, 0);
const QColor kGreen(0, 255, 0);

class LargeTextWindow final : public DialogWindow {
    LargeTextContext& p_;
public:
    explicit LargeTextWindow(LargeTextContext& p) : DialogWindow(p.windows, Form::OstrelBIG), p_(p)
    {
        setWindowTitle(QStringLiteral("Ostrel Text Display"));
        setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint
                       | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
        setStyleSheet(QStringLiteral("QDialog { background: black; }"));
        setMouseTracking(true);
        // tx_ and ty_ must be set before resize and before any place call, because both divide by
        // them.
        tx_ = p.windows.twipsPerPixelX();
        ty_ = p.windows.twipsPerPixelY();
        resize(px(kBigDesignWidthTwips, tx_), px(kBigDesignHeightTwips, ty_));

        const CurrentConditions& c = p.readings.cc;
        const StationClock& clock = p.readings.clock;
        using fmt::Purpose;
        static const char* const captions[] = {"      Close Window", "      Cyclic Display"};
        // Both buttons share one setup; the click lambda captures the index, and
        // platform::afterEvent runs once the handler returns.
        for (int i = 0; i < 2; ++i) {
            fbb_[i] = new QPushButton(QString::fromLatin1(captions[i]), this);
            fbb_[i]->setObjectName(QStringLiteral("fbb_%1").arg(i));
            fbb_[i]->setFocusPolicy(Qt::NoFocus);
            fbb_[i]->setStyleSheet(QStringLiteral(
                "QPushButton { color: white; border: 1px solid rgb(90, 110, 160); border-radius: 3px; text-align: left;"
                " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 rgb(110, 140, 210), stop:1 rgb(20, 40, 110)); }"
                "QPushButton:hover { border-color: white; }"));
            fbb_[i]->setFont(arial(8.25));
            // Button captions are fitted like the boxes, from a design size of 8.25 points.
            texts_.push_back({fbb_[i], 8.25});
            connect(fbb_[i], &QPushButton::clicked, this, [this, i] {
                OstrelBIG_fbb_Click(p_, i);
                platform::afterEvent();
            });
        }
        place(fbb_[0], 10, 10, 1530, 315);
        place(fbb_[1], 1570, 10, 1530, 315);

        // The formatter captures the clock and month names from p.readings by reference and reads
        // them on every readings_ update, so those fields must outlive the window.
        place(box(QStringLiteral("txtDisTimDat"), [&clock, &months = p.readings.fields.MonthNames] { return fmt::clockDateTime(clock, months); }, kYellow, 36,
                  QStringLiteral("Time and date")),
              240, 360, 11295, 855);
        auto* line = new QFrame(this);
        line->setObjectName(QStringLiteral("Line1"));
        line->setStyleSheet(QStringLiteral("QFrame { background: rgb(0, 0, 192); border: none; }"));
        place(line, 0, 1440, 11760, 30);
        place(box(QStringLiteral("txtDisTemp"), [&c] { return fmt::outdoorTemperature(c.outdoorTemp, Purpose::Large); },
                  kGreen, 36, QStringLiteral("Temperature")),
              1440, 1680, 9015, 975);
        place(box(QStringLiteral("txtDisHum"), [&c] { return fmt::outdoorHumidity(c.outdoorHum, Purpose::Large); },
                  kGreen, 36, QStringLiteral("Humidity")),
              1920, 2520, 8055, 855);

        // One row per wind or barometer line: a label, a box, a joiner word and a second box, all
        // at the same top and 780 twips high.
        struct Row {
            int top;
            const char* label;
            const char* labelName;
            const char* box;
            std::function<QString()> boxText;
            int boxWidth;
            const char* joiner;
            const char* joinerName;
            const char* box2;
            std::function<QString()> box2Text;
            const char* box2Name;
        };
        const Row rows[] = {
            {3720, "Wind Gust", "Label3", "txtDisWGS", [&c] { return fmt::gust(c.gust, Purpose::Large); }, 3375,
             "from", "Label7", "txtDisWGD", [&c] { return fmt::gustDirection(c.gustDirection, Purpose::Large); },
             "Wind gust direction"},
            {4560, "Wind Avg.", "Label4", "txtWAS", [&c] { return fmt::average(c.averageWind, Purpose::Large); }, 3375,
             "from", "Label8", "txtWAD", [&c] { return fmt::averageDirection(c.averageDirection, Purpose::Large); },
             "Average wind direction"},
            {5400, "Barometer", "Label5", "txtDisBar", [&c] { return fmt::pressure(c.pressure, Purpose::Large); }, 3495,
             "and", "Label6", "txtDisBarTrend", [&c] { return fmt::trend(c.pressureTrend, Purpose::Large); },
             "Barometer trend"},
        };
        // Each row places its four widgets at the fixed lefts 360, 3480, 7080 and 8520 twips.
        for (const Row& r : rows) {
            place(label(QString::fromLatin1(r.labelName), QString::fromLatin1(r.label), 27.75), 360, r.top, 3060, 780);
            place(box(QString::fromLatin1(r.box), r.boxText, kGreen, 27.75, QString::fromLatin1(r.label)), 3480, r.top,
                  r.boxWidth, 780);
            place(label(QString::fromLatin1(r.joinerName), QString::fromLatin1(r.joiner), 27.75), 7080, r.top, 1400, 780);
            place(box(QString::fromLatin1(r.box2), r.box2Text, kGreen, 27.75, QString::fromLatin1(r.box2Name)), 8520,
                  r.top, 3135, 780);
        }

        // Label9 starts empty; refresh fills it from the model's caption.
        label9_ = label(QStringLiteral("Label9"), QString(), 27.75);
        label9_->setAlignment(Qt::AlignCenter);
        label9_->setWordWrap(true);
        place(label9_, 1560, 6480, 8655, 1455);

        // Picture1 is a small focusable widget with nothing on it; showEvent gives it the focus so
        // that no box holds a caret.
        picture1_ = new QWidget(this);
        picture1_->setObjectName(QStringLiteral("Picture1"));
        picture1_->setFocusPolicy(Qt::StrongFocus);
        place(picture1_, 60, 7860, 135, 135);

        // AttachForm runs only after every control has been placed at its design geometry and
        // before the load geometry is applied; ResizeForm then runs against the loaded size.
        resizer_.AttachForm(this);
        OstrelBIG_Form_Load(p);
        // Falls back to the primary screen when the window has none yet; with no screen at all the
        // window keeps its design size.
        QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
        if (s)
            setGeometry(OstrelBIG_loadGeometry(s->availableGeometry(), tx_, ty_));
        resizer_.ResizeForm(this);
        readings_.update();
        fitTexts();
        refresh();
        // From here on, every change of the readings reaches showReadings.
        connect(&p.readings.events, &ReadingEvents::changed, this, [this] { showReadings(); });
    }

    // Copies the model onto the widgets and touches only what differs. The caption's CRLF becomes
    // LF so that fitTexts, which splits on '\n', counts each line; the fonts are refitted only
    // when the caption changed.
    void refresh() override
    {
        bool changed = false;
        QString line = p_.bigWindow.Label9.Caption;
        line.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        if (label9_->text() != line) {
            label9_->setText(line);
            changed = true;
        }
        if (changed)
            fitTexts();
        for (int i = 0; i < 2; ++i)
            if (fbb_[i]->isVisibleTo(this) != p_.bigWindow.fbbVisible[i])
                fbb_[i]->setVisible(p_.bigWindow.fbbVisible[i]);
        if (isEnabled() != p_.bigWindow.Enabled)
            setEnabled(p_.bigWindow.Enabled);
    }

    const clsFormResizer& resizer() const { return resizer_; }

    // The boxes whose readings changed, their letters made to fit.
    void showReadings()
    {
        // The flag is set only by the setter that box() gives readings_, so fitTexts runs only
        // when this update passed a new text to at least one box.
        textsChanged_ = false;
        readings_.update();
        if (textsChanged_)
            fitTexts();
    }

protected:
    // The base handler runs first, then ResizeForm scales the controls; fitTexts must come last
    // because it measures the new widget sizes.
    void resizeEvent(QResizeEvent* e) override
    {
        DialogWindow::resizeEvent(e);
        resizer_.ResizeForm(this);
        fitTexts();
    }

    // The position is relative to the window. Moving to (0,0) or to (-3,-1) hides both buttons,
    // while (0,5) shows them; refresh applies the result.
    void mouseMoveEvent(QMouseEvent* e) override
    {
        const QPoint at = e->position().toPoint();
        OstrelBIG_Form_MouseMove(p_, at.x(), at.y());
        refresh();
        DialogWindow::mouseMoveEvent(e);
    }

    void showEvent(QShowEvent* e) override
    {
        DialogWindow::showEvent(e);
        // No caret in the large text: the focus rests on Picture1.
        picture1_->setFocus(Qt::OtherFocusReason);
    }

    // Ignoring the event keeps Qt from closing the window; reject decides instead.
    void closeEvent(QCloseEvent* e) override
    {
        // The title bar's close hides the window as its own Hide does, so the
        // main window comes back.
        e->ignore();
        reject();
    }
    // Does nothing while the window is disabled, for example while the cyclic-display settings
    // window is open, so the window cannot be hidden then.
    void reject() override
    {
        if (isEnabled()) {
            OstrelBIG_mnuBigHide_Click(p_);
            platform::afterEvent();
        }
    }

private:
    // Bold Arial, with a sans-serif hint used when Arial is not installed.
    static QFont arial(double points)
    {
        QFont f(QStringLiteral("Arial"));
        f.setStyleHint(QFont::SansSerif);
        f.setPointSizeF(points);
        f.setBold(true);
        return f;
    }

    // All four arguments are in twips: left and width go through tx_, top and height through ty_.
    void place(QWidget* w, int left, int top, int width, int height)
    {
        w->setGeometry(px(left, tx_), px(top, ty_), px(width, tx_), px(height, ty_));
    }

    // accessibleName: what the box shows, for an assistive tool.
    QLineEdit* box(const QString& name, std::function<QString()> text, const QColor& color, double points,
                   const QString& accessibleName)
    {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        e->setAccessibleName(accessibleName);
        e->setReadOnly(true);
        e->setFrame(false);
        e->setAlignment(Qt::AlignCenter);
        e->setFocusPolicy(Qt::NoFocus);
        e->setContextMenuPolicy(Qt::NoContextMenu);
        e->setTextMargins(0, 0, 0, 0);
        e->setStyleSheet(QStringLiteral("QLineEdit { background: black; color: %1; border: none; padding: 0px; }")
                             .arg(color.name()));
        e->setFont(arial(points));
        // readings_ pairs the formatter with this setter, which records that a box got a new text.
        readings_.bind(std::move(text), [this, e](const QString& t) {
            e->setText(t);
            textsChanged_ = true;
        });
        texts_.push_back({e, points});
        return e;
    }

    QLabel* label(const QString& name, const QString& text, double points)
    {
        // Plain text, so a caption is never read as rich text.
        auto* l = new QLabel(text, this);
        l->setObjectName(name);
        l->setTextFormat(Qt::PlainText);
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        l->setStyleSheet(QStringLiteral("QLabel { background: transparent; color: %1; }").arg(kGreen.name()));
        l->setFont(arial(points));
        texts_.push_back({l, points});
        return l;
    }

    // Every text at the size the window's scale gives it, made smaller where
    // this desktop's font is too wide for its box, so nothing is cut off.
    void fitTexts()
    {
        // Uses the smaller of the two scales, so text never outgrows its widget in the tighter
        // direction.
        const double scale = std::min(resizer_.scaleX(), resizer_.scaleY());
        for (const auto& [widget, designPoints] : texts_) {
            QString text;
            if (auto* e = qobject_cast<QLineEdit*>(widget))
                text = e->text();
            else if (auto* l = qobject_cast<QLabel*>(widget))
                text = l->text();
            else if (auto* b = qobject_cast<QPushButton*>(widget))
                text = b->text();
            const QStringList lines = text.split(QLatin1Char('\n'));
            // Leaves a margin of 8 pixels for buttons and 4 for other widgets.
            const double width = widget->width() - (qobject_cast<QPushButton*>(widget) ? 8 : 4);
            const double height = widget->height();
            QFont f = widget->font();
            // For example, 27.75 points at a scale of 0.8 starts at 22.2; if that is too wide, it
            // tries 21.09, then 20.04, and so on.
            double points = std::max(1.0, designPoints * scale);
            // The loop stops after 40 tries (0.95^40 is about 0.13 of the start) or once the size
            // reaches 4 points or less, whichever comes first.
            for (int i = 0; i < 40 && points > 4; ++i) {
                f.setPointSizeF(points);
                const QFontMetricsF m(f);
                double widest = 0;
                for (const QString& l : lines)
                    widest = std::max(widest, m.horizontalAdvance(l));
                if (widest <= width && m.height() * lines.size() <= height)
                    break;
                points *= 0.95;
            }
            f.setPointSizeF(points);
            // The font is set only when it differs, which avoids an extra relayout.
            if (widget->font() != f)
                widget->setFont(f);
        }
    }

    // Twips per pixel; every place call uses these values.
    double tx_ = 15, ty_ = 15;
    clsFormResizer resizer_;
    QPushButton* fbb_[2] = {};
    QLabel* label9_ = nullptr;
    QWidget* picture1_ = nullptr;
    ReadingBoxes readings_;
    bool textsChanged_ = false;  // a box of the readings got a new text
    std::vector<std::pair<QWidget*, double>> texts_;  // with the design size of its font, points
};

}  // namespace

// The cycle begins at item 1, its timer starts, and both buttons are marked visible.
void OstrelBIG_Form_Load(LargeTextContext& p)
{
    p.bigWindow.DisCount = 1;
    p.BIGTimer1.start();
    p.bigWindow.fbbVisible[0] = true;
    p.bigWindow.fbbVisible[1] = true;
}

// At 15 twips per pixel on a 1920x1080 screen: narrower is 7, shorter is 30 and the top offset is
// 1, which gives (x+3, y+1, 1913, 1050).
QRect OstrelBIG_loadGeometry(const QRect& screen, double tx, double ty)
{
    const int narrower = px(100, tx), shorter = px(450, ty);
    // Centred across the screen; 10 twips from its top.
    return QRect(screen.x() + narrower / 2, screen.y() + px(10, ty), screen.width() - narrower,
                 screen.height() - shorter);
}

// The main window is brought back from the tray (and marked restored) or from the minimised state
// before this window is hidden.
void OstrelBIG_mnuBigHide_Click(LargeTextContext& p)
{
    ModPlaySound::Click();
    if (p.TrayIcon && p.TrayIcon->IsInTray()) {
        p.manrestored = true;
        p.TrayIcon->RestoreWindow();
    }
    if (p.windows.mainState() == WindowState::Minimized)
        p.windows.setMainState(WindowState::Normal);
    p.windows.hide(Form::OstrelBIG);
}

void OstrelBIG_mnuMarquee_Click(LargeTextContext& p)
{
    ModPlaySound::Click();
    // The window is disabled through the model; refresh applies it to the widgets.
    p.bigWindow.Enabled = false;
    p.windows.show(Form::FrmMarquee);
}

void OstrelBIG_fbb_Click(LargeTextContext& p, int index)
{
    if (index == 0)
        OstrelBIG_mnuBigHide_Click(p);
    else if (index == 1)
        OstrelBIG_mnuMarquee_Click(p);
}

void OstrelBIG_Form_MouseMove(LargeTextContext& p, int x, int y)
{
    // The buttons are hidden only when both coordinates are 0 or less; for example, (-2,0) hides
    // them and (-2,1) shows them.
    const bool show = !(x <= 0 && y <= 0);
    p.bigWindow.fbbVisible[0] = show;
    p.bigWindow.fbbVisible[1] = show;
}

QWidget* newLargeTextWindow(LargeTextContext& p)
{
    // The class lives in an anonymous namespace, so this function is the only way other files can
    // create the window.
    return new LargeTextWindow(p);
}
