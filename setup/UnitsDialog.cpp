/*
 * Builds the Units dialog as radio options in titled frames, a wind-chill check box, and a warning
 * row holding Done that stays outside the scrolling body. When an option toggles on, it runs its
 * rule function on the shared SetupContext and then changed(); when it toggles off, nothing runs.
 * refresh() works the other way: it copies the context's settings and UnitsDialogState back into
 * the controls with signals blocked, so redrawing never re-runs a rule. activated() hands the
 * show-time step to frmSetupUnits_Form_Activate.
 */
#include "setup/UnitsDialog.h"

#include "setup/SetupContext.h"
#include "platform/OptionGroup.h"
#include "platform/RedText.h"
#include "platform/ScreenFit.h"
#include "setup/UnitsRules.h"
#include "setup/UnitsSave.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Puts the options into one titled box with one button group, so the options of a frame form one
// group. The group's parent is owner, so it lives as long as the dialog. The box gets its parent
// only when the caller adds it to a layout.
QGroupBox* frame(const char* name, const QString& caption, std::initializer_list<QRadioButton*> options,
                 QObject* owner)
{
    auto* box = new QGroupBox(caption);
    box->setObjectName(QString::fromLatin1(name));
    auto* v = new QVBoxLayout(box);
    auto* group = new QButtonGroup(owner);
    for (QRadioButton* o : options) {
        group->addButton(o);
        v->addWidget(o);
    }
    platform::stopOnCheckedOption(group);
    v->addStretch();
    return box;
}

}  // namespace

// The object name lets the control be found by name. A tooltip is set only when one is given, so
// an empty tip leaves none.
QRadioButton* frmSetupUnits::option(const char* name, const QString& caption, const QString& tip)
{
    auto* o = new QRadioButton(caption);
    o->setObjectName(QString::fromLatin1(name));
    if (!tip.isEmpty())
        o->setToolTip(tip);
    return o;
}

frmSetupUnits::frmSetupUnits(SetupContext& p) : DialogWindow(p.windows, Form::frmSetupUnits), p_(p)
{
    setWindowTitle(QStringLiteral("Ostrel Units Setup"));
    // The options are created first because the frames and the signal connections below need their
    // pointers.
    optWindms_ = option("optWindms", QStringLiteral("m/S"));
    optWindkph_ = option("optWindkph", QStringLiteral("km/h"));
    optWindmph_ = option("optWindmph", QStringLiteral("MPH"));
    optWindknots_ = option("optWindknots", QStringLiteral("Knots"));
    optBarmb_ = option("optBarmb", QStringLiteral("mB"));
    optBarhpa_ = option("optBarhpa", QStringLiteral("hPa"));
    optBarinhg_ = option("optBarinhg", QStringLiteral("In.Hg"));
    optTempC_ = option("optTempC", QStringLiteral("Deg. Celsius"));
    optTempF_ = option("optTempF", QStringLiteral("Deg. Farenheit"));
    optRainmm_ = option("optRainmm", QStringLiteral("mm"));
    optRainin_ = option("optRainin", QStringLiteral("Inches"));
    optNineam_ = option("optNineam", QStringLiteral("Daily records run 9:00am to 9:00am"),
                        QStringLiteral("Check this item if you want your \"meteorological day\" to run from "
                                       "9.00am to 9.00am"));
    optMidnight_ = option("optMidnight", QStringLiteral("Daily records run  midnight to midnight"),
                          QStringLiteral("Check this item if you want your \"meteorological day\" to run from "
                                         "midnight to midnight"));
    optonehour_ = option("optonehour", QStringLiteral("Add 1 hour offset (change at 10.00am)"));
    OptFirst_ = option("OptFirst", QStringLiteral("Rollover almanac on first day of month"),
                       QStringLiteral("Check this item if you want your almanc to roll over and archive on "
                                      "the first day of each month"));
    OptLast_ = option("OptLast", QStringLiteral("Rollover almanac on last day of month"),
                      QStringLiteral("Check this item if you want your almanc to roll over and archive on the "
                                     "last day of each month"));

    auto* body = new QWidget(this);  // its controls are found as the dialog's
    auto* outer = new QVBoxLayout(body);
    auto* units = new QGridLayout;
    units->addWidget(frame("Frame1", QStringLiteral("Wind Speed Units"),
                           {optWindms_, optWindkph_, optWindmph_, optWindknots_}, this), 0, 0);
    units->addWidget(frame("Frame3", QStringLiteral("Barometer Units"), {optBarmb_, optBarhpa_, optBarinhg_}, this),
                     0, 1);
    units->addWidget(frame("Frame2", QStringLiteral("Temperature Units"), {optTempC_, optTempF_}, this), 1, 0);
    units->addWidget(frame("Frame4", QStringLiteral("Rain Units"), {optRainmm_, optRainin_}, this), 1, 1);
    outer->addLayout(units);

    chkNewWC_ = new QCheckBox(QStringLiteral("Use \"New\" wind chill formula"));
    chkNewWC_->setObjectName(QStringLiteral("chkNewWC"));
    chkNewWC_->setToolTip(QStringLiteral("Check the box if you wish to use the new wind chill formula or leave "
                                         "unchecked to use the original formula from the weather station."));
    outer->addWidget(chkNewWC_);

    frame5_ = frame("Frame5", QStringLiteral("Daily Record Times"), {optNineam_, optMidnight_}, this);
    outer->addWidget(frame5_);
    // The one-hour option stands alone: a click selects it, only the dialog
    // clears it (an exclusive group of one refuses the user's unticking).
    auto* oneHourGroup = new QButtonGroup(this);
    oneHourGroup->addButton(optonehour_);
    auto* oneHourRow = new QHBoxLayout;
    oneHourRow->setContentsMargins(12, 0, 0, 0);
    oneHourRow->addWidget(optonehour_);
    outer->addLayout(oneHourRow);
    frame6_ = frame("Frame6", QStringLiteral("Almanac Rollover"), {OptFirst_, OptLast_}, this);
    outer->addWidget(frame6_);

    // The warning and Done stay in view under the options.
    auto* buttonRow = new QWidget(this);
    auto* warning = new QHBoxLayout(buttonRow);
    auto* label1 = new QLabel(QStringLiteral("WARNING !!"));
    label1->setObjectName(QStringLiteral("Label1"));
    QFont bold = label1->font();
    bold.setBold(true);
    label1->setFont(bold);
    platform::showInRed(label1, QColor(0xc0, 0, 0));
    auto* label2 = new QLabel(QStringLiteral("Changing settings will reset the graphs"));
    label2->setObjectName(QStringLiteral("Label2"));
    warning->addWidget(label1);
    warning->addWidget(label2);
    warning->addStretch();
    auto* done = new QPushButton(QStringLiteral("Done"));
    done->setObjectName(QStringLiteral("Command1"));
    done->setToolTip(QStringLiteral("Save the settings and close this window"));
    done->setAutoDefault(false);
    done->setMinimumWidth(90);
    warning->addWidget(done);
    setEscapeButton(done);
    // On a screen too small for it (a large scale factor) it keeps within
    // the screen and its options scroll.
    platform::scrollWhenLargerThanScreen(*this, body, buttonRow);

    // The rule runs only on the toggle to checked. When the user picks a neighbour, the option
    // being cleared emits toggled(false) and is ignored, so one click runs exactly one rule. The
    // generic rule parameter lets each call pass its own lambda type.
    auto onSelect = [this](QRadioButton* o, auto rule) {
        connect(o, &QRadioButton::toggled, this, [this, rule](bool on) {
            if (!on)
                return;
            rule();
            changed();
        });
    };
    SetupContext& q = p_;
    // For example, clicking km/h while the wind unit is m/s turns optWindkph_ on, which runs
    // frmSetupUnits_selectWind(kph) and then changed(); optWindms_ turns off and runs nothing.
    onSelect(optWindms_, [&q] { frmSetupUnits_selectWind(q, WindUnit::ms); });
    onSelect(optWindkph_, [&q] { frmSetupUnits_selectWind(q, WindUnit::kph); });
    onSelect(optWindmph_, [&q] { frmSetupUnits_selectWind(q, WindUnit::mph); });
    onSelect(optWindknots_, [&q] { frmSetupUnits_selectWind(q, WindUnit::knots); });
    onSelect(optBarmb_, [&q] { frmSetupUnits_selectBar(q, PressureUnit::mb); });
    onSelect(optBarhpa_, [&q] { frmSetupUnits_selectBar(q, PressureUnit::hpa); });
    onSelect(optBarinhg_, [&q] { frmSetupUnits_selectBar(q, PressureUnit::inhg); });
    onSelect(optTempC_, [&q] { frmSetupUnits_selectTemp(q, TempUnit::C); });
    onSelect(optTempF_, [&q] { frmSetupUnits_selectTemp(q, TempUnit::F); });
    onSelect(optRainmm_, [&q] { frmSetupUnits_selectRain(q, RainUnit::mm); });
    onSelect(optRainin_, [&q] { frmSetupUnits_selectRain(q, RainUnit::in); });
    onSelect(optMidnight_, [&q] { frmSetupUnits_selectMidnight(q); });
    onSelect(optNineam_, [&q] { frmSetupUnits_selectNineam(q); });
    // This option only ever selects the offset; it is cleared through
    // frmSetupUnits_setOneHour(false) from the rules and through refresh.
    onSelect(optonehour_, [&q] { frmSetupUnits_setOneHour(q, true); });
    // OptFirst selects the first-day roll-over and runs its 24-hour guard; OptLast passes false,
    // which runs no guard.
    onSelect(OptFirst_, [&q] { frmSetupUnits_selectRollover(q, true); });
    onSelect(OptLast_, [&q] { frmSetupUnits_selectRollover(q, false); });
    // The wind-chill box has no rule: it writes the setting directly and marks the dialog changed.
    connect(chkNewWC_, &QCheckBox::toggled, this, [this](bool on) {
        p_.settings.units.newchill = on;
        changed();
    });
    // Done saves [Main], sets the rain captions and hides the dialog (see UnitsSave), then
    // changed() runs as for any other control.
    connect(done, &QPushButton::clicked, this, [this] {
        frmSetupUnits_Command1_Click(p_);
        changed();
    });
    // The signals are already connected, but refresh blocks them, so the first fill shows the
    // stored settings without running any rule.
    refresh();
}

void frmSetupUnits::activated()
{
    frmSetupUnits_Form_Activate(p_);
}

void frmSetupUnits::refresh()
{
    // The dialog's title and enabled state come from dialogLocks, not from the dialog itself, so
    // each refresh re-applies them.
    const UnitSettings& u = p_.settings.units;
    const ChangeoverSettings& c = p_.settings.changeover;
    const UnitsDialogState& d = p_.unitsDialog;
    setWindowTitle(p_.dialogLocks.units.Caption);
    setEnabled(p_.dialogLocks.units.Enabled);
    // OptLast is the negation of OptFirst, so exactly one roll-over option is on. Nine am and
    // midnight come from two separate flags, so that frame may end up with both or neither on.
    const std::pair<QRadioButton*, bool> states[] = {
        {optWindms_, u.wind == WindUnit::ms},     {optWindkph_, u.wind == WindUnit::kph},
        {optWindmph_, u.wind == WindUnit::mph},   {optWindknots_, u.wind == WindUnit::knots},
        {optBarmb_, u.pressure == PressureUnit::mb},        {optBarhpa_, u.pressure == PressureUnit::hpa},
        {optBarinhg_, u.pressure == PressureUnit::inhg},    {optTempC_, u.temp == TempUnit::C},
        {optTempF_, u.temp == TempUnit::F},       {optRainmm_, u.rain == RainUnit::mm},
        {optRainin_, u.rain == RainUnit::in},     {optNineam_, c.tnineam},
        {optMidnight_, c.tmidnight},              {optonehour_, c.AddOneHour},
        {OptFirst_, c.OptFirst},                  {OptLast_, !c.OptFirst},
    };
    // Clear first so an option group may show none selected.
    for (const auto& [o, on] : states) {
        // Blocking signals keeps the toggled handlers, and so the rules, from running while the
        // controls are redrawn.
        const QSignalBlocker b(o);
        auto* group = o->group();
        const bool exclusive = group && group->exclusive();
        if (!on && o->isChecked()) {
            // A selected option refuses to clear itself while it is exclusive.
            const bool autoExclusive = o->autoExclusive();
            // Both the group's exclusivity and the button's own auto-exclusivity are switched off
            // for this one uncheck and then restored, so the user's later clicks stay exclusive.
            if (group)
                group->setExclusive(false);
            o->setAutoExclusive(false);
            o->setChecked(false);
            o->setAutoExclusive(autoExclusive);
            if (group)
                group->setExclusive(exclusive);
        }
    }
    // Only the wanted options are set here. For example, with mph stored while m/s shows, the
    // first pass cleared m/s and this pass checks mph.
    for (const auto& [o, on] : states) {
        const QSignalBlocker b(o);
        if (on)
            o->setChecked(true);
    }
    {
        const QSignalBlocker b(chkNewWC_);
        chkNewWC_->setChecked(u.newchill);
    }
    // These enabled states are worked out by Form_Activate and writeMain; refresh only shows them.
    frame5_->setEnabled(d.Frame5Enabled);
    frame6_->setEnabled(d.Frame6Enabled);
    optonehour_->setEnabled(d.optonehourEnabled);
    OptFirst_->setEnabled(d.OptFirstEnabled);
    OptLast_->setEnabled(d.OptLastEnabled);
}
