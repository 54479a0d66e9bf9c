/*
 * Builds the additional-data dialog and keeps its widgets in step with the models in the context.
 * The box and label helpers record each widget next to the model it mirrors, and refresh copies
 * text and visibility across; refresh runs at the end of construction and on each activation.
 * Boxes bound through readingBox are instead set by ReadingBoxes whenever the readings' changed
 * signal fires. Loading and activation share fillOnceStarted, which does nothing until start-up is
 * complete. Every way of closing (the button, the title bar, reject) goes through mnuHide_Click,
 * which hides the window and never destroys it.
 */
#include "ui/AdditionalDataWindow.h"

#include "platform/ScreenFit.h"
#include "platform/TextFit.h"
#include "core/NumberText.h"
#include "platform/EventPump.h"
#include "core/UtilityModules.h"
#include "platform/DialogWindow.h"
#include "platform/WidgetStyle.h"
#include "formatting/ReadingFormat.h"
#include "ui/ReadingBoxes.h"
#include "ui/WidestTexts.h"

#include <QCloseEvent>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>
#include <functional>
#include <vector>

namespace {

// The fills that both the load and each activation make, once start-up is
// complete.
void fillOnceStarted(AdditionalWindowContext& p)
{
    // Before start-up is complete the main window's two buttons are left alone and nothing is
    // copied.
    if (!p.run.fullystarted)
        return;
    // These are the same two buttons that mnuHide_Click enables again, so the pair stays disabled
    // only while the window is up.
    p.buttons.fmb[4].Enabled = false;
    p.buttons.fmb[5].Enabled = false;
    // The copied captions and the rain texts reach the widgets only at the next refresh. The
    // constructor and the activation handler each make that refresh right after calling here.
    p.additionalWindow.Label7.Caption = p.rainCaptions.Label33.Caption;
    p.additionalWindow.Label8.Caption = p.rainCaptions.Label34.Caption;
    OstrelAdditional_showLastRain(p.additional, p.rain, p.units);
}

class AdditionalDataWindow final : public DialogWindow {
    // Held by reference: the lambdas, refresh and every handler read through it, so the context
    // must outlive the window.
    AdditionalWindowContext& p_;
public:
    explicit AdditionalDataWindow(AdditionalWindowContext& p) : DialogWindow(p.windows, Form::OstrelAdditional), p_(p)
    {
        setWindowTitle(QStringLiteral("Ostrel Additional Data"));
        AdditionalTexts& m = p.additional;
        auto* body = new QWidget(this);  // its boxes are found as the window's
        auto* outer = new QVBoxLayout(body);

        auto* top = new QHBoxLayout;
        auto* extremes = new QGroupBox(QStringLiteral("Extreme Conditions"));
        auto* g = new QGridLayout(extremes);
        g->addWidget(label(QStringLiteral("Label7"), p.additionalWindow.Label7, Qt::AlignCenter), 0, 1);
        g->addWidget(label(QStringLiteral("Label8"), p.additionalWindow.Label8, Qt::AlignCenter), 0, 2);
        static const char* const captions[] = {"Maximum Dew Point", "Minimum Dew Point", "Minimum Wind Chill",
                                               "Maximum Heat Index", "Maximum Indoor Temp", "Minimum Indoor Temp"};
        // Today's (Text1..Text6) and yesterday's (Text7..Text12) boxes.
        using records::Box;
        // This array is indexed together with captions, so the two must keep the same order. Index
        // i pairs a caption with its record box, for example i = 2 gives "Minimum Wind Chill" with
        // Box::ChillMin.
        static const Box boxes[] = {Box::DewMax, Box::DewMin, Box::ChillMin, Box::HiMax, Box::InMax, Box::InMin};
        const DayExtremes& e = p.readings.ext;
        for (int i = 0; i < 6; ++i) {
            const QString caption = QString::fromLatin1(captions[i]);
            const qty::ShownExtreme& today = e.today[boxes[i]];
            const qty::ShownExtreme& yesterday = e.yesterday[boxes[i]];
            g->addWidget(new QLabel(caption), i + 1, 0);
            // The lambda captures a reference into p.readings, not a copy, so each update
            // reformats the current extreme.
            g->addWidget(named(readingBox(QStringLiteral("Text%1").arg(i + 1), [&today] { return fmt::extreme(today); }, ExtremeTexts),
                               caption + QStringLiteral(" since the changeover")),
                         i + 1, 1);
            g->addWidget(named(readingBox(QStringLiteral("Text%1").arg(i + 7),
                                          [&yesterday] { return fmt::extreme(yesterday); }, ExtremeTexts),
                               caption + QStringLiteral(" the day before")),
                         i + 1, 2);
        }
        // Stretch factors 4 and 2 split the extra width between the extremes and the rain group in
        // that proportion.
        top->addWidget(extremes, 4);

        auto* rain = new QGroupBox(QStringLiteral("Rainfall Statistics"));
        auto* r = new QGridLayout(rain);
        r->addWidget(new QLabel(QStringLiteral("Days Since rain")), 0, 0);
        r->addWidget(named(box(QStringLiteral("txtDSR"), m.txtDSR, DayCountTexts), QStringLiteral("Days since rain")), 0, 1);
        r->addWidget(new QLabel(QStringLiteral("Last Rain Amount")), 1, 0);
        r->addWidget(named(box(QStringLiteral("txtAmtLastRain"), m.txtAmtLastRain, RainAmountTexts), QStringLiteral("Last rain amount")), 1, 1);
        auto* monthly = new QLabel(QStringLiteral("Monthly Rainfall"));
        monthly->setAlignment(Qt::AlignCenter);
        r->addWidget(monthly, 2, 0, 1, 2);
        r->addWidget(new QLabel(QStringLiteral("Number of rain days")), 3, 0);
        r->addWidget(named(box(QStringLiteral("txtRainDays"), m.txtRainDays, DayCountTexts), QStringLiteral("Number of rain days this month")), 3, 1);
        r->addWidget(new QLabel(QStringLiteral("Total This Month")), 4, 0);
        r->addWidget(named(box(QStringLiteral("txtMnthTotal"), m.txtMnthTotal, RainAmountTexts), QStringLiteral("Rain total this month")), 4, 1);
        // The empty row below the last box takes any extra height, so the rain rows stay packed at
        // the top of the group.
        r->setRowStretch(5, 1);
        top->addWidget(rain, 2);
        outer->addLayout(top);

        auto* middle = new QHBoxLayout;
        auto* calc = new QGroupBox(QStringLiteral("Additional Current Conditions (calculated)"));
        auto* c = new QGridLayout(calc);
        const qty::WetBulb& w = p.readings.cc.wetBulb;
        // part is captured by value because the lambda outlives this call. The cloud base is sized
        // for CloudBaseTexts, and the other two parts for TemperatureTexts.
        auto wetBulb = [&](int i, fmt::WetBulbPart part, const QString& name) {
            return named(readingBox(QStringLiteral("Text%1").arg(i),
                                    [&w, part] { return fmt::wetBulb(w, part, fmt::Purpose::Box); },
                                    part == fmt::WetBulbPart::CloudBase ? CloudBaseTexts : TemperatureTexts),
                         name);
        };
        c->addWidget(new QLabel(QStringLiteral("Wet Bulb Temperature")), 0, 0);
        c->addWidget(wetBulb(13, fmt::WetBulbPart::WetBulb, QStringLiteral("Wet bulb temperature")), 0, 1);
        c->addWidget(new QLabel(QStringLiteral("Wet Bulb Depression")), 1, 0);
        c->addWidget(wetBulb(14, fmt::WetBulbPart::Depression, QStringLiteral("Wet bulb depression")), 1, 1);
        c->addWidget(new QLabel(QStringLiteral("Base height of convective (Cu) cloud")), 2, 0);
        c->addWidget(wetBulb(15, fmt::WetBulbPart::CloudBase, QStringLiteral("Base height of convective (Cu) cloud")),
                     2, 1);
        // Stretch factors 3 and 2 split the extra width between the calculated values and the
        // program group.
        middle->addWidget(calc, 3);

        auto* run = new QGroupBox(QStringLiteral("Program"));
        auto* u = new QGridLayout(run);
        u->addWidget(new QLabel(QStringLiteral("Ostrel was started at")), 0, 0);
        u->addWidget(named(box(QStringLiteral("Text16"), m.started, startTexts()), QStringLiteral("Ostrel was started at")), 1, 0);
        u->addWidget(new QLabel(QStringLiteral("and has been running for")), 2, 0);
        const Uptime& uptime = p.readings.uptime;
        u->addWidget(named(readingBox(QStringLiteral("Text17"),
                                      [&uptime] {
                                          // With no running time known the box is left blank
                                          // rather than showing zero.
                                          const std::optional<qint64> m = uptime.minutes();
                                          return m ? uptimeText(*m) : QString();
                                      },
                                      UptimeTexts),
                           QStringLiteral("Ostrel has been running for")),
                     3, 0);
        middle->addWidget(run, 2);
        outer->addLayout(middle);

        auto* sun = new QGroupBox(QStringLiteral("Sunrise and Sunset"));
        auto* sunOuter = new QVBoxLayout(sun);
        // The sun rows sit in their own widget so that refresh can hide them all at once when the
        // Label26 note is shown.
        sunRows_ = new QWidget;
        auto* s = new QGridLayout(sunRows_);
        s->setContentsMargins(0, 0, 0, 0);
        const SunDisplay& d = p.sunDisplay;
        s->addWidget(label(QStringLiteral("Label22"), d.Label22), 0, 0);
        s->addWidget(named(box(QStringLiteral("TxtSunrise"), d.TxtSunrise, TimeTexts), QStringLiteral("Sunrise today")), 0, 1);
        s->addWidget(label(QStringLiteral("Label23"), d.Label23), 0, 2);
        s->addWidget(named(box(QStringLiteral("TxtSunset"), d.TxtSunset, TimeTexts), QStringLiteral("Sunset today")), 0, 3);
        s->addWidget(label(QStringLiteral("Label27"), d.Label27), 1, 0);
        s->addWidget(named(box(QStringLiteral("txtTwiStart"), d.txtTwiStart, TimeTexts), QStringLiteral("Civil twilight starts")), 1, 1);
        s->addWidget(label(QStringLiteral("Label28"), d.Label28), 1, 2);
        s->addWidget(named(box(QStringLiteral("txtTwiEnd"), d.txtTwiEnd, TimeTexts), QStringLiteral("Civil twilight ends")), 1, 3);
        s->addWidget(label(QStringLiteral("Label29"), d.Label29), 2, 0);
        s->addWidget(named(box(QStringLiteral("Text18"), d.Text18, TimeTexts), QStringLiteral("Solar noon")), 2, 1);
        s->addWidget(label(QStringLiteral("Label30"), d.Label30), 2, 2);
        s->addWidget(named(box(QStringLiteral("Text19"), d.Text19, DayLengthTexts), QStringLiteral("Length of the day")), 2, 3);
        s->addWidget(label(QStringLiteral("Label31"), d.Label31), 3, 0);
        s->addWidget(named(box(QStringLiteral("Text20"), d.Text20, DayLengthTexts), QStringLiteral("Length of visible light")), 3, 1);
        s->addWidget(label(QStringLiteral("Label24"), d.Label24), 4, 0);
        s->addWidget(named(box(QStringLiteral("TxtSunriseTom"), d.TxtSunriseTom, TimeTexts), QStringLiteral("Sunrise tomorrow")), 4, 1);
        s->addWidget(label(QStringLiteral("Label25"), d.Label25), 4, 2);
        s->addWidget(named(box(QStringLiteral("TxtSunsetTom"), d.TxtSunsetTom, TimeTexts), QStringLiteral("Sunset tomorrow")), 4, 3);
        sunOuter->addWidget(sunRows_);
        QLabel* note = label(QStringLiteral("Label26"), d.Label26, Qt::AlignCenter);
        note->setWordWrap(true);
        sunOuter->addWidget(note);
        outer->addWidget(sun);

        // The button stays in view under the boxes.
        auto* buttonRow = new QWidget(this);
        auto* bottom = new QHBoxLayout(buttonRow);
        // A 9 x 9 focusable widget: activation puts the keyboard focus here when Form_Activate
        // returns true. The read-only boxes and the button take no focus.
        picture1_ = new QWidget;
        picture1_->setObjectName(QStringLiteral("Picture1"));
        picture1_->setFixedSize(9, 9);
        picture1_->setFocusPolicy(Qt::StrongFocus);
        bottom->addWidget(picture1_);
        bottom->addStretch(1);
        auto* fb1 = new QPushButton(QStringLiteral("Close Window"));
        fb1->setObjectName(QStringLiteral("fb1"));
        fb1->setIcon(buttonIcon(0));
        fb1->setFlat(true);
        fb1->setFocusPolicy(Qt::NoFocus);
        connect(fb1, &QPushButton::clicked, this, [this] {
            OstrelAdditional_fb1_Click(p_);
            platform::afterEvent();
        });
        bottom->addWidget(fb1);
        bottom->addStretch(1);

        // At 15 twips per pixel this is 9735 / 15 = 649 and 6930 / 15 = 462.
        resize(649, 462);  // 9735 x 6930 twips
        // On a screen too small for it (a large scale factor) it keeps within
        // the screen and its boxes scroll.
        platform::scrollWhenLargerThanScreen(*this, body, buttonRow);
        // The fills run before the first update and refresh, so the widgets are first set with the
        // captions and rain texts already copied.
        OstrelAdditional_Form_Load(p);
        readings_.update();
        refresh();
        // Later reading changes update only the bound boxes. Model-backed boxes and labels wait
        // for the next refresh.
        connect(&p.readings.events, &ReadingEvents::changed, this, [this] { readings_.update(); });
    }

    void refresh() override
    {
        // A box is written only when its text differs, while its visibility is set each time.
        for (const auto& [widget, model] : boxes_) {
            if (widget->text() != model->Text)
                widget->setText(model->Text);
            widget->setVisible(model->Visible);
        }
        for (const auto& [widget, model] : labels_) {
            if (widget->text() != model->Caption)
                widget->setText(model->Caption);
            widget->setVisible(model->Visible);
        }
        // Without a location the note stands in place of the sun rows.
        sunRows_->setVisible(!p_.sunDisplay.Label26.Visible);
    }

protected:
    bool event(QEvent* e) override
    {
        // Form_Activate sets the open flag and the fills, and refresh then shows what it wrote.
        // The event still goes on to the base class.
        if (e->type() == QEvent::WindowActivate) {
            if (OstrelAdditional_Form_Activate(p_))
                picture1_->setFocus(Qt::OtherFocusReason);
            refresh();
        }
        return DialogWindow::event(e);
    }

    void closeEvent(QCloseEvent* e) override
    {
        // The title bar's close does what the window's own button does.
        e->ignore();
        reject();
    }

    void reject() override
    {
        // Each handler here is followed by platform::afterEvent.
        OstrelAdditional_mnuHide_Click(p_);
        platform::afterEvent();
    }

private:
    // A box never narrower than the widest of its texts needs (its column
    // may make it wider).
    QLineEdit* box(const QString& name, const TextBox& model, const QStringList& widest)
    {
        auto* e = new QLineEdit;
        e->setObjectName(name);
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        // Fit::AtLeast sets only a lower bound, so the grid column can still widen the box.
        platform::fitToWidestText(*e, widest, platform::Fit::AtLeast);
        // The pointer to the model is kept for refresh, so the model must outlive the window.
        boxes_.push_back({e, &model});
        return e;
    }
    // A box of the readings, set when they change.
    QLineEdit* readingBox(const QString& name, std::function<QString()> text, const QStringList& widest)
    {
        auto* e = new QLineEdit;
        e->setObjectName(name);
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        platform::fitToWidestText(*e, widest, platform::Fit::AtLeast);
        // The box is captured as a raw pointer; the layout's widget tree owns it.
        readings_.bind(std::move(text), [e](const QString& t) { e->setText(t); });
        return e;
    }
    // The box, named for an assistive tool.
    static QLineEdit* named(QLineEdit* box, const QString& name)
    {
        box->setAccessibleName(name);
        return box;
    }
    QLabel* label(const QString& name, const Label& model, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter)
    {
        auto* l = new QLabel;
        l->setObjectName(name);
        l->setAlignment(align);
        l->setTextFormat(Qt::PlainText);
        labels_.push_back({l, &model});
        return l;
    }

    // Pairs walked by refresh: each widget with the model whose Text or Caption and Visible it
    // mirrors.
    std::vector<std::pair<QLineEdit*, const TextBox*>> boxes_;
    std::vector<std::pair<QLabel*, const Label*>> labels_;
    ReadingBoxes readings_;
    QWidget* sunRows_ = nullptr;
    QWidget* picture1_ = nullptr;
};

}  // namespace

// Splits the minutes by floor division into days, hours and minutes. A unit word is singular only
// for exactly 1, so 0 reads "Minutes". Example: 2941 gives floor(2941 / 1440) = 2 days; 2941 -
// 2880 = 61 gives 1 hour; 2941 - (60 + 2880) = 1 minute. The result is "2 Days 1 Hour 1 Minute".
// Because the division floors, -1 gives "-1 Days 23 Hours 59 Minutes".
QString uptimeText(qint64 minutes)
{
    const auto floorDiv = [](qint64 a, qint64 b) { return qint64(std::floor(double(a) / double(b))); };
    const qint64 udays = floorDiv(minutes, 1440);
    const qint64 uhours = floorDiv(minutes - udays * 1440, 60);
    const qint64 uminutes = minutes - (uhours * 60 + udays * 1440);
    const QString tddisp = udays == 1 ? QStringLiteral("Day") : QStringLiteral("Days");
    const QString thdisp = uhours == 1 ? QStringLiteral("Hour") : QStringLiteral("Hours");
    const QString tmdisp = uminutes == 1 ? QStringLiteral("Minute") : QStringLiteral("Minutes");
    return QStringLiteral("%1 %2 %3 %4 %5 %6")
        .arg(udays)
        .arg(tddisp)
        .arg(uhours)
        .arg(thdisp)
        .arg(uminutes)
        .arg(tmdisp);
}

void OstrelAdditional_showLastRain(AdditionalTexts& additional, const RainAccounting& rain, const UnitState& units)
{
    // The days count uses the default precision. The amount uses single precision followed by a
    // blank and the rain unit.
    additional.txtDSR.Text = num::display(rain.DaySinceRain);
    additional.txtAmtLastRain.Text =
        num::display(rain.LastRain, num::Precision::Single) + QLatin1Char(' ') + units.runit;
}

void OstrelAdditional_Form_Load(AdditionalWindowContext& p)
{
    fillOnceStarted(p);
}

bool OstrelAdditional_Form_Activate(AdditionalWindowContext& p)
{
    // The flag is set even before start-up is complete; only the fills wait for it.
    p.additional.Additional_Open = true;
    fillOnceStarted(p);
    // The focus moves only after start-up and only while the window is actually shown.
    return p.run.fullystarted && p.windows.isVisible(Form::OstrelAdditional);
}

void OstrelAdditional_mnuHide_Click(AdditionalWindowContext& p)
{
    // Plays the click, enables the two buttons again, clears the open flag and hides the window.
    // The window and its models are kept.
    ModPlaySound::Click();
    p.buttons.fmb[4].Enabled = true;
    p.buttons.fmb[5].Enabled = true;
    p.additional.Additional_Open = false;
    p.windows.hide(Form::OstrelAdditional);
}

void OstrelAdditional_fb1_Click(AdditionalWindowContext& p)
{
    // The Close Window button behaves exactly like the menu's Hide.
    OstrelAdditional_mnuHide_Click(p);
}

QWidget* newAdditionalDataWindow(AdditionalWindowContext& p)
{
    return new AdditionalDataWindow(p);
}
