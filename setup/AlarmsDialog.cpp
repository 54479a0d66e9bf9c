/*
 * Builds the Alarms dialog. Each entry of rows gives a check box, and where the row has them, an
 * up-down picker, an editable value box and read-only boxes showing the same threshold in other
 * units. The sound and mail switches and Done sit below. checks_ and boxes_ tie widgets to
 * AlarmSettings and AlarmsDialogState fields through member pointers. A change made by the user
 * goes through the frmAlarms_ rule functions and then changed(). refresh copies the state back
 * into the widgets.
 */
#include "setup/AlarmsDialog.h"

#include "platform/ScreenFit.h"
#include "setup/SetupContext.h"
#include "setup/AlarmKeys.h"
#include "setup/AlarmsDialogRules.h"
#include "platform/AccessibleNames.h"
#include "platform/TextFit.h"
#include "platform/UpDownPicker.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// scroll matches AlarmThresholdKey::scroll (1 to 13). equivalents holds up to three other-unit
// boxes, and a null name ends the list.
struct Row {
    const char* check;
    bool AlarmSettings::*setting;
    const char* caption;  // empty: set by the changeover mode
    int scroll;           // 0: none
    const char* valueBox;
    QString AlarmsDialogState::*value;
    std::pair<const char*, QString AlarmsDialogState::*> equivalents[3];
};

// The order here is the dialog's top-to-bottom order, so the gust row (bar 7) comes last.
// chkADewCur has neither a bar nor a value box. chkARainAm's empty caption is filled in by
// refresh.
const Row rows[] = {
    {"chkAOuTempHi", &AlarmSettings::chkAOuTempHi, "Alarm if Temperature is more than ...................", 1,
     "TxtAOuTempHi", &AlarmsDialogState::TxtAOuTempHi, {{"Text2", &AlarmsDialogState::Text2}}},
    {"chkAOuTempLo", &AlarmSettings::chkAOuTempLo, "Alarm if Temperature is less than ....................", 2,
     "TxtAOuTempLo", &AlarmsDialogState::TxtAOuTempLo, {{"Text4", &AlarmsDialogState::Text4}}},
    {"chkAOuHumHi", &AlarmSettings::chkAOuHumHi, "Alarm if Humidity is more than .........................", 3,
     "TxtAOuHumHi", &AlarmsDialogState::TxtAOuHumHi, {}},
    {"chkAOuHumLo", &AlarmSettings::chkAOuHumLo, "Alarm if Humidity is less than ...........................", 4,
     "TxtAOuHumLo", &AlarmsDialogState::TxtAOuHumLo, {}},
    {"chkABarHi", &AlarmSettings::chkABarHi, "Alarm if Barometric Pressure is more than .......", 5, "TxtABarHi",
     &AlarmsDialogState::TxtABarHi, {{"Text8", &AlarmsDialogState::Text8}}},
    {"chkABarLo", &AlarmSettings::chkABarLo, "Alarm if Barometric Pressure is less than .........", 6, "TxtABarLo",
     &AlarmsDialogState::TxtABarLo, {{"Text10", &AlarmsDialogState::Text10}}},
    {"chkARainHi", &AlarmSettings::chkARainHi, "Alarm if Peak Rainfall Rate is more than .........", 8, "TxtARainHi",
     &AlarmsDialogState::TxtARainHi, {{"Text16", &AlarmsDialogState::Text16}}},
    {"chkARainAm", &AlarmSettings::chkARainAm, "", 13, "TxtARainAm", &AlarmsDialogState::TxtARainAm,
     {{"Text3", &AlarmsDialogState::Text3}}},
    {"chkADewHi", &AlarmSettings::chkADewHi, "Alarm if Dew Point is more than ......................", 9, "TxtADewHi",
     &AlarmsDialogState::TxtADewHi, {{"Text18", &AlarmsDialogState::Text18}}},
    {"chkADewLo", &AlarmSettings::chkADewLo, "Alarm if Dew Point is less than .......................", 10, "TxtADewLo",
     &AlarmsDialogState::TxtADewLo, {{"Text20", &AlarmsDialogState::Text20}}},
    {"chkADewCur", &AlarmSettings::chkADewCur, "Alarm if Temperature = Dew Point", 0, nullptr, nullptr, {}},
    {"chkAInTempHi", &AlarmSettings::chkAInTempHi, "Alarm if Indoor Temperature is more than .......", 11,
     "TxtAInTempHi", &AlarmsDialogState::TxtAInTempHi, {{"Text22", &AlarmsDialogState::Text22}}},
    {"chkAInTempLo", &AlarmSettings::chkAInTempLo, "Alarm if Indoor Temperature is less than .........", 12,
     "TxtAInTempLo", &AlarmsDialogState::TxtAInTempLo, {{"Text24", &AlarmsDialogState::Text24}}},
    {"chkAWindHi", &AlarmSettings::chkAWindHi, "Alarm if Wind Gust Speed is more than ..........", 7, "TxtAWindHi",
     &AlarmsDialogState::TxtAWindHi,
     {{"Text12", &AlarmsDialogState::Text12},
      {"Text13", &AlarmsDialogState::Text13},
      {"Text14", &AlarmsDialogState::Text14}}},
};

// Created read-only and unfocusable, which suits the equivalent boxes. The constructor makes the
// main value boxes editable again.
QLineEdit* valueBox(const char* name)
{
    auto* e = new QLineEdit;
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignCenter);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

}  // namespace

frmAlarms::frmAlarms(SetupContext& p) : DialogWindow(p.windows, Form::frmAlarms), p_(p)
{
    setWindowTitle(QStringLiteral("Ostrel Alarms"));
    auto* body = new QWidget(this);  // its controls are found as the dialog's
    auto* outer = new QVBoxLayout(body);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(4);
    // The boxes of a column are as wide as the widest threshold any of them
    // shows (the value boxes first, then each column of equivalents).
    constexpr int ValueColumn = 2;
    // Index 0 is the value-box column and 1 to 3 are the equivalents' columns. Each list collects
    // the boxes and the texts that set that column's width.
    QList<QLineEdit*> columnBoxes[4];
    QStringList columnTexts[4];
    int r = 0;
    for (const Row& row : rows) {
        auto* check = new QCheckBox(QString::fromUtf8(row.caption));
        check->setObjectName(QString::fromLatin1(row.check));
        platform::nameButtonAfterText(check);
        checks_.append({check, row.setting});
        // Kept so that refresh can set this row's caption from the changeover mode.
        if (row.setting == &AlarmSettings::chkARainAm)
            chkARainAm_ = check;
        grid->addWidget(check, r, 0);
        if (row.scroll) {
            // Every scroll number used in rows (1 to 13) appears in the key table, so key is
            // found. A new row with a new number needs a key as well.
            const AlarmThresholdKey* key = nullptr;
            for (const AlarmThresholdKey& k : alarmThresholdKeys())
                if (k.scroll == row.scroll)
                    key = &k;
            auto* bar = new UpDownPicker(key->bottom, key->top);
            // With tenths, ten positions make one unit. ATempHi's -400..590 is therefore -40.0 to
            // 59.0.
            bar->setPositionsPerUnit(key->tenths ? 10 : 1);
            bar->setObjectName(QStringLiteral("VScroll%1").arg(row.scroll));
            bar->setFixedHeight(row.scroll == 7 ? 40 : 24);
            scroll_[row.scroll] = bar;
            grid->addWidget(bar, r, 1);
            const int n = row.scroll;
            // A move of the picker stores the position through frmAlarms_setScroll, then reports
            // the change.
            connect(bar, &UpDownPicker::positionChanged, this, [this, n](int v) {
                frmAlarms_setScroll(p_, n, v);
                changed();
            });
        }
        // Index 0 is the value box's range text and 1 onward are the equivalents'. They are used
        // only to size the columns, and an empty result sizes nothing.
        const std::vector<QStringList> texts = frmAlarms_rangeTexts(row.scroll);
        if (row.valueBox) {
            auto* box = valueBox(row.valueBox);
            boxes_.append({box, row.value, check, false});
            grid->addWidget(box, r, ValueColumn);
            columnBoxes[0] << box;
            if (!texts.empty())
                columnTexts[0] << texts[0];
            // A threshold can be typed as well; a text that is none of the
            // row's gives the box its threshold back.
            box->setReadOnly(false);
            box->setFocusPolicy(Qt::StrongFocus);
            if (scroll_[row.scroll])
                scroll_[row.scroll]->driveFrom(box);
            const int n = row.scroll;
            connect(box, &QLineEdit::editingFinished, this, [this, n, box] {
                // editingFinished also fires on Return or on leaving the box without an edit. Only
                // a text the user changed is passed on. Clearing the flag stops a second finish
                // from sending it again.
                if (!box->isModified())
                    return;
                box->setModified(false);
                frmAlarms_typeThreshold(p_, n, box->text());
                changed();
            });
        }
        int col = 1;
        // Unused entries of the three-element array are value-initialised with a null name. The
        // humidity rows stop at once, while the gust row fills three columns.
        for (const auto& [name, text] : row.equivalents) {
            if (!name)
                break;
            auto* box = valueBox(name);
            // true marks the box as an equivalent for its accessible name.
            boxes_.append({box, text, check, true});
            grid->addWidget(box, r, ValueColumn + col);
            columnBoxes[col] << box;
            if (size_t(col) < texts.size())
                columnTexts[col] << texts[size_t(col)];
            ++col;
        }
        ++r;
    }
    // Repeated range texts are counted once. Each column is then sized to the widest text any of
    // its boxes can show.
    for (int c = 0; c < 4; ++c) {
        columnTexts[c].removeDuplicates();
        platform::fitToWidestText(columnBoxes[c], columnTexts[c]);
    }
    // Columns 2 to 5 hold the value and equivalent boxes. Stretching column 6 puts any spare width
    // to the right of them.
    grid->setColumnStretch(6, 1);
    outer->addLayout(grid);

    // The switches and Done stay in view under the thresholds.
    auto* buttonRow = new QWidget(this);
    auto* bottom = new QHBoxLayout(buttonRow);
    auto* switches = new QVBoxLayout;
    auto* chkASound = new QCheckBox(QStringLiteral("Play a sound on alarm conditions"));
    chkASound->setObjectName(QStringLiteral("chkASound"));
    chkASound->setToolTip(QStringLiteral(
        "If you check this box then Ostrel will play a sound whenever an alarm condition exists"));
    checks_.append({chkASound, &AlarmSettings::chkASound});
    chkAlarmMail_ = new QCheckBox(QStringLiteral("Send Email on alarm conditions"));
    chkAlarmMail_->setObjectName(QStringLiteral("chkAlarmMail"));
    chkAlarmMail_->setToolTip(QStringLiteral("Tick to allow sending of email messages when alarms occur"));
    checks_.append({chkAlarmMail_, &AlarmSettings::chkAlarmMail});
    switches->addWidget(chkASound);
    switches->addWidget(chkAlarmMail_);
    bottom->addLayout(switches);
    bottom->addStretch();
    auto* done = new QPushButton(QStringLiteral("Done"));
    done->setObjectName(QStringLiteral("Command1"));
    done->setToolTip(QStringLiteral("Save the settings and close this window"));
    done->setMinimumWidth(90);
    done->setDefault(true);
    bottom->addWidget(done, 0, Qt::AlignBottom);
    setEscapeButton(done);
    // On a screen too small for it (a large scale factor) it keeps within
    // the screen and its thresholds scroll.
    platform::scrollWhenLargerThanScreen(*this, body, buttonRow);

    // Connected only after every check box exists, including sound and mail. A toggle writes
    // straight into the AlarmSettings field its link names.
    for (const CheckLink& c : checks_) {
        const auto setting = c.setting;
        connect(c.box, &QCheckBox::toggled, this, [this, setting](bool on) {
            p_.alarms.*setting = on;
            changed();
        });
    }
    // Done runs the dialog's Command1 rule, then reports the change.
    connect(done, &QPushButton::clicked, this, [this] {
        frmAlarms_Command1_Click(p_);
        changed();
    });
    // Fills every widget from the current state before the dialog is first shown.
    refresh();
}

void frmAlarms::activated()
{
    frmAlarms_Form_Activate(p_);
    // Focus goes to Done on each activation, found by its object name.
    if (auto* done = findChild<QPushButton*>(QStringLiteral("Command1")))
        done->setFocus();
}

void frmAlarms::refresh()
{
    const AlarmsDialogState& d = p_.alarmsDialog;
    for (const CheckLink& c : checks_) {
        // Blocking signals keeps the toggled handler from writing the value back and calling
        // changed() again.
        const QSignalBlocker b(c.box);
        c.box->setChecked(p_.alarms.*c.setting);
    }
    // The rain-amount caption depends on the changeover mode, so the button's accessible name is
    // set again after it.
    chkARainAm_->setText(d.chkARainAmCaption);
    platform::nameButtonAfterText(chkARainAm_);
    // A threshold is called by its row's alarm, its equivalents too.
    for (const BoxLink& b : boxes_) {
        const QString alarm = platform::captionName(b.row->text());
        platform::nameAs(b.box, b.equivalent ? alarm + QStringLiteral(", in another unit") : alarm);
    }
    // The mail switch can be used only when the state allows it.
    chkAlarmMail_->setEnabled(d.chkAlarmMailEnabled);
    // scroll_ is indexed by bar number; bars 1 to 13 each exist, and slot 0 stays empty.
    for (int n = 1; n <= 13; ++n)
        if (scroll_[n])
            scroll_[n]->showPosition(d.VScroll[n]);
    for (const BoxLink& b : boxes_) {
        // A threshold being typed stays as typed until it is finished.
        if (b.box->isModified() && b.box->hasFocus())
            continue;
        // Text is set only when it differs. setText clears the modified flag, so a box left
        // modified without focus takes the state's text.
        if (b.box->text() != d.*b.text)
            b.box->setText(d.*b.text);
    }
}
