/*
 * Runs the days-since-rain editor dialog. Its two line edits mirror EditDsrModel: user edits copy
 * into txtEDSR and txtALR, and refresh copies the model back into the edits. When refresh runs
 * while the window is hidden, the stored rain values are loaded first. Done checks both texts with
 * OstrelEditDSR_check. Valid entries are stored, the additional-data boxes are rewritten, the day
 * records are saved and the editor is hidden. Invalid entries show a message and change nothing.
 */
#include "ui/DaysSinceRainEditor.h"

#include "core/NumberText.h"
#include "platform/EventPump.h"
#include "core/UtilityModules.h"
#include "platform/MessageBoxes.h"
#include "platform/Services.h"
#include "records/DayRecords.h"
#include "platform/DialogWindow.h"
#include "platform/TextFit.h"
#include "ui/AdditionalDataWindow.h"

#include <QGridLayout>
#include "platform/AccessibleNames.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

namespace {

class DaysSinceRainEditor final : public DialogWindow {
    DsrEditorContext& p_;
public:
    explicit DaysSinceRainEditor(DsrEditorContext& p) : DialogWindow(p.windows, Form::OstrelEditDSR), p_(p)
    {
        setWindowTitle(QStringLiteral("Ostrel Edit Days Since rain"));
        setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                       | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
        auto* g = new QGridLayout(this);
        auto* done = new QPushButton(QStringLiteral("Done"));
        done->setObjectName(QStringLiteral("cmdDone"));
        done->setDefault(true);
        auto* l1 = new QLabel(QStringLiteral("Days Since Rain"));
        l1->setObjectName(QStringLiteral("Label1"));
        auto* l2 = new QLabel(QStringLiteral("Amount of Last Rain"));
        l2->setObjectName(QStringLiteral("Label2"));
        days_ = new QLineEdit;
        days_->setObjectName(QStringLiteral("txtEDSR"));
        amount_ = new QLineEdit;
        amount_->setObjectName(QStringLiteral("txtALR"));
        for (QLineEdit* e : {days_, amount_})
            e->setMaxLength(20);
        // Wide enough for a long dry spell and a day's rain of the rain
        // counter's largest figures.
        platform::fitToWidestText({days_, amount_}, {QStringLiteral("9999"), QStringLiteral("9999.99")});
        platform::nameAfter(days_, l1);
        platform::nameAfter(amount_, l2);
        g->addWidget(l1, 0, 0);
        g->addWidget(days_, 0, 1);
        g->addWidget(l2, 1, 0);
        g->addWidget(amount_, 1, 1);
        g->addWidget(done, 2, 0, 1, 2, Qt::AlignCenter);
        setEscapeButton(done);
        // Done comes first in the tab order.
        setTabOrder(done, days_);
        setTabOrder(days_, amount_);
        // textEdited fires only for user edits and not for setText, so refresh writing the edits
        // does not feed back into the model.
        connect(days_, &QLineEdit::textEdited, this, [this](const QString& t) { p_.editDSR.txtEDSR = t; });
        connect(amount_, &QLineEdit::textEdited, this, [this](const QString& t) { p_.editDSR.txtALR = t; });
        connect(done, &QPushButton::clicked, this, [this] {
            OstrelEditDSR_cmdDone_Click(p_);
            platform::afterEvent();
        });
        refresh();
    }

    void refresh() override
    {
        // Refreshed while hidden: the editor is being opened; it shows the stored values.
        if (!isVisible())
            OstrelEditDSR_Form_Load(p_);
        // setText is skipped when the text already matches, which leaves the caret where the user
        // put it.
        if (days_->text() != p_.editDSR.txtEDSR)
            days_->setText(p_.editDSR.txtEDSR);
        if (amount_->text() != p_.editDSR.txtALR)
            amount_->setText(p_.editDSR.txtALR);
    }

private:
    QLineEdit* days_ = nullptr;
    QLineEdit* amount_ = nullptr;
};

}  // namespace

void OstrelEditDSR_Form_Load(DsrEditorContext& p)
{
    p.editDSR.txtEDSR = num::display(p.rain.DaySinceRain);
    // The amount is shown at single precision, matching the float it is stored as.
    p.editDSR.txtALR = num::display(p.rain.LastRain, num::Precision::Single);
}

DsrEntry OstrelEditDSR_check(const QString& days, const QString& amount)
{
    DsrEntry out;
    const auto d = num::parse(days);
    // When parsing fails or the value is not finite, rounded becomes -1 so that the range test
    // below rejects it.
    const double rounded = d && std::isfinite(*d) ? num::roundHalfEven(*d) : -1;
    // The range is tested on the rounded value: 32767.4 is accepted, but 32767.5 rounds half to
    // even to 32768 and is refused.
    if (!d || !std::isfinite(*d) || rounded < 0 || rounded > 32767) {
        out.message = QStringLiteral("The days since rain must be a number from 0 to 32767.");
        return out;
    }
    const auto a = num::parse(amount);
    // The amount is not rounded; the raw value is range-checked and then narrowed to float.
    if (!a || !std::isfinite(*a) || *a < 0 || *a > kMaxLastRain) {
        out.message = QStringLiteral("The amount of the last rain must be a number from 0 to %1.")
                          .arg(num::display(kMaxLastRain));
        return out;
    }
    out.ok = true;
    // The range check above keeps this value inside qint16's range.
    out.days = qint16(rounded);
    out.amount = float(*a);
    return out;
}

bool OstrelEditDSR_cmdDone_Click(DsrEditorContext& p)
{
    // The click sound plays before validation, so it plays even when the entries are refused.
    ModPlaySound::Click();
    const DsrEntry e = OstrelEditDSR_check(p.editDSR.txtEDSR, p.editDSR.txtALR);
    if (!e.ok) {
        platform::boxes().show(e.message + QStringLiteral("\r\nNothing has been changed."), platform::MsgButtons::OK,
                               platform::MsgIcon::Exclamation, QStringLiteral("Ostrel"));
        return false;
    }
    // The new values are stored before the boxes are rewritten and the records saved, so both of
    // those steps see them.
    p.rain.DaySinceRain = e.days;
    p.rain.LastRain = e.amount;
    OstrelAdditional_showLastRain(p.additional, p.rain, p.units);
    SaveExtremes(p.records);
    // The editor is hidden only on success, so after a refusal it stays open for a correction.
    p.windows.hide(Form::OstrelEditDSR);
    return true;
}

QWidget* newDaysSinceRainEditor(DsrEditorContext& p)
{
    return new DaysSinceRainEditor(p);
}
