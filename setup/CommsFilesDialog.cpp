/*
 * Builds the Comms/Files dialog and ties each control to the rule functions that act on the shared
 * SetupContext. Each control's handler runs its rule and then calls changed(), while refresh()
 * redraws every control from the settings and dialog state. Signals are blocked while refresh sets
 * the check boxes, options and list, so drawing never re-enters the rules. Most edit controls
 * follow the dialog state's EditEnabled flag, which the client rule clears when data comes from
 * the network. The device labels beside the COM options are redrawn on every show.
 */
#include "setup/CommsFilesDialog.h"

#include "setup/SetupContext.h"
#include "setup/CommsFiles.h"
#include "setup/CommsFilesRules.h"
#include "platform/CommPort.h"
#include "platform/AccessibleNames.h"
#include "platform/OptionGroup.h"
#include "platform/TextFit.h"
#include "platform/UpDownPicker.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

Form2::Form2(SetupContext& p) : DialogWindow(p.windows, Form::Form2), p_(p)
{
    setWindowTitle(QStringLiteral("Ostrel Setup"));
    auto* outer = new QVBoxLayout(this);

    // Serial port and LAN role.
    auto* top = new QHBoxLayout;
    auto* ports = new QGroupBox(QStringLiteral("Station serial port"));
    auto* pg = new QGridLayout(ports);
    auto* group = new QButtonGroup(this);
    // Options are numbered 1 to 4 in the settings, so index i stands for port i + 1.
    for (int i = 0; i < 4; ++i) {
        option_[i] = new QRadioButton(QStringLiteral("COM %1").arg(i + 1));
        option_[i]->setObjectName(QStringLiteral("Option%1").arg(i + 1));
        group->addButton(option_[i]);
        pg->addWidget(option_[i], i, 0);
        device_[i] = new QLabel;
        device_[i]->setObjectName(QStringLiteral("lblDevice%1").arg(i + 1));
        pg->addWidget(device_[i], i, 1);
        connect(option_[i], &QRadioButton::toggled, this, [this, i](bool on) {
            // The button being unchecked also emits toggled(false); ignoring it makes selectPort
            // run once per choice.
            if (!on)
                return;
            p_.settings.comms.selectPort(i + 1);
            changed();
        });
    }
    platform::stopOnCheckedOption(group);
    auto* hint = new QLabel(QStringLiteral("Another device, such as a USB adapter: start Ostrel\n"
                                           "with OSTREL_COM1=/dev/ttyUSB0 (OSTREL_COM2..4 likewise)"));
    hint->setObjectName(QStringLiteral("lblDeviceHint"));
    pg->addWidget(hint, 4, 0, 1, 2);
    pg->setColumnStretch(1, 1);
    // Needs the device labels created in the loop above.
    showDevices();
    top->addWidget(ports);

    auto* lan = new QGroupBox(QStringLiteral("Local network"));
    auto* lv = new QVBoxLayout(lan);
    check1_ = new QCheckBox(QStringLiteral("Broadcast data on network"));
    check1_->setObjectName(QStringLiteral("Check1"));
    check1_->setToolTip(QStringLiteral("Check this box if you want Ostrel to transmit data on your LAN."));
    check2_ = new QCheckBox(QStringLiteral("Get data from the network"));
    check2_->setObjectName(QStringLiteral("Check2"));
    check2_->setToolTip(
        QStringLiteral("Check this box if you want to get Ostrel data from a remote network host"));
    lv->addWidget(check1_);
    lv->addWidget(check2_);
    lv->addStretch();
    top->addWidget(lan, 1);
    outer->addLayout(top);
    connect(check1_, &QCheckBox::toggled, this, [this](bool on) {
        // Goes through the setter, which acts only on a real change and may untick the box again
        // when no network is found.
        Form2_setCheck1(p_, on);
        changed();
    });
    connect(check2_, &QCheckBox::toggled, this, [this](bool on) {
        Form2_setCheck2(p_, on);
        changed();
    });

    // Data log.
    auto* log = new QGroupBox(QStringLiteral("Data log"));
    auto* lh = new QHBoxLayout(log);
    check3_ = new QCheckBox(QStringLiteral("Write a data log file at"));
    check3_->setObjectName(QStringLiteral("Check3"));
    check3_->setToolTip(QStringLiteral("Check this box to add the current readings to the data log file "
                                       "(ostrel.dat) at the interval shown"));
    txtLogMins_ = new QLineEdit;
    txtLogMins_->setObjectName(QStringLiteral("TxtLogMins"));
    // The box is read-only and takes no focus, so the interval changes only through the picker; it
    // is sized to the widest of the texts 1 to 60.
    txtLogMins_->setReadOnly(true);
    txtLogMins_->setAlignment(Qt::AlignCenter);
    platform::fitToWidestText(*txtLogMins_, Form2_logMinutesTexts());
    txtLogMins_->setFocusPolicy(Qt::NoFocus);
    txtLogMins_->setToolTip(QStringLiteral(
        "Use the up/down arrows to select how often you want Ostrel to add an entry in the log file"));
    // The picker's range 1..60 matches the clamp in Form2_setVScroll1.
    vscroll1_ = new UpDownPicker(1, 60);
    vscroll1_->setObjectName(QStringLiteral("VScroll1"));
    // Matches the picker's height to the text box beside it.
    vscroll1_->setFixedHeight(txtLogMins_->sizeHint().height() + 4);
    auto* label1 = new QLabel(QStringLiteral("Minute intervals"));
    label1->setObjectName(QStringLiteral("Label1"));
    vscroll1_->driveFrom(txtLogMins_);
    platform::nameAs(txtLogMins_, QStringLiteral("Data log interval, minutes"));
    lh->addWidget(check3_);
    lh->addWidget(txtLogMins_);
    lh->addWidget(vscroll1_);
    lh->addWidget(label1);
    lh->addStretch();
    outer->addWidget(log);
    connect(check3_, &QCheckBox::toggled, this, [this](bool on) {
        p_.settings.comms.fwrtlog = on;
        changed();
    });
    connect(vscroll1_, &UpDownPicker::positionChanged, this, [this](int v) {
        // The rule clamps the value and updates the settings' LogMin text.
        Form2_setVScroll1(p_, v);
        changed();
    });

    // LAN addresses.
    auto* peers = new QGroupBox(QStringLiteral("LAN addresses to send data to"));
    auto* g = new QGridLayout(peers);
    auto* label2 = new QLabel(QStringLiteral("Remote IP Address to add"));
    label2->setObjectName(QStringLiteral("Label2"));
    txtIP_ = new QLineEdit;
    txtIP_->setObjectName(QStringLiteral("txtIP"));
    txtIP_->setToolTip(QStringLiteral("Type the valid IP address of a remote system on the LAN"));
    txtIP_->setPlaceholderText(QStringLiteral("nnn.nnn.nnn.nnn"));
    add_ = new QPushButton(QStringLiteral("Add ->"));
    add_->setObjectName(QStringLiteral("Command2"));
    add_->setToolTip(QStringLiteral("Click to add an IP address to the list"));
    // Auto-default is off so Enter does not press Add or Remove when they have focus; Done stays
    // the default.
    add_->setAutoDefault(false);
    remove_ = new QPushButton(QStringLiteral("<- Remove"));
    remove_->setObjectName(QStringLiteral("Command3"));
    remove_->setToolTip(QStringLiteral("Click to remove a highlighted address from the list"));
    remove_->setAutoDefault(false);
    ipList_ = new QListWidget;
    ipList_->setObjectName(QStringLiteral("IPList"));
    ipList_->setMinimumHeight(90);
    platform::nameAfter(txtIP_, label2);
    platform::nameAs(ipList_, peers->title());
    g->addWidget(label2, 0, 0);
    g->addWidget(txtIP_, 1, 0);
    g->addWidget(add_, 2, 0);
    g->addWidget(remove_, 3, 0);
    g->setRowStretch(4, 1);
    g->addWidget(ipList_, 0, 1, 5, 1);
    g->setColumnStretch(1, 1);
    outer->addWidget(peers);
    // textEdited fires only on the user's typing, so refresh's setText does not write back into
    // the state that the Add rule reads.
    connect(txtIP_, &QLineEdit::textEdited, this, [this](const QString& t) { p_.commsDialog.txtIP = t; });
    // Enter in the address box adds the address (elsewhere it presses Done).
    auto* enterAdds = new QShortcut(txtIP_);
    enterAdds->setKeys({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    // WidgetShortcut limits this Enter to the address box having focus.
    enterAdds->setContext(Qt::WidgetShortcut);
    connect(enterAdds, &QShortcut::activated, add_, &QPushButton::click);
    connect(add_, &QPushButton::clicked, this, [this] {
        Form2_Command2_Click(p_);
        changed();
    });
    connect(remove_, &QPushButton::clicked, this, [this] {
        Form2_Command3_Click(p_);
        changed();
    });
    connect(ipList_, &QListWidget::currentRowChanged, this,
            [this](int row) { p_.commsDialog.IPListIndex = row; });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* done = new QPushButton(QStringLiteral("Done"));
    done->setObjectName(QStringLiteral("Command1"));
    done->setToolTip(QStringLiteral("Save settings and close this window"));
    done->setDefault(true);  // Enter, as Escape, leaves by Done
    done->setMinimumWidth(90);
    buttons->addWidget(done);
    setEscapeButton(done);
    outer->addLayout(buttons);
    connect(done, &QPushButton::clicked, this, [this] {
        Form2_Command1_Click(p_);
        changed();
    });
    // Controls show the settings before the window is first shown.
    refresh();
}

void Form2::showDevices()
{
    for (int i = 0; i < 4; ++i) {
        const QString device = platform::commDevicePath(i + 1);
        // Middle elision to 260 pixels keeps the start and end of a long path; the full path goes
        // to the tooltip.
        const QString shown = device_[i]->fontMetrics().elidedText(device, Qt::ElideMiddle, 260);
        // Existence is checked at this moment, so a missing device is marked "(not found)".
        device_[i]->setText(QFileInfo::exists(device) ? shown : shown + QStringLiteral(" (not found)"));
        device_[i]->setToolTip(device);
    }
}

void Form2::showEvent(QShowEvent* e)
{
    showDevices();  // a USB adapter may have been plugged in since
    DialogWindow::showEvent(e);
}

void Form2::activated()
{
    Form2_Form_Activate(p_);
}

void Form2::refresh()
{
    const CommsSettings& c = p_.settings.comms;
    const CommsDialogState& d = p_.commsDialog;
    // The title and whole-window enable come from the comms dialog lock.
    setWindowTitle(p_.dialogLocks.comms.Caption);
    setEnabled(p_.dialogLocks.comms.Enabled);
    const int port = c.selectedPort();
    for (int i = 0; i < 4; ++i) {
        // Blocking signals keeps setChecked from running selectPort again.
        const QSignalBlocker b(option_[i]);
        option_[i]->setChecked(port == i + 1);
        option_[i]->setEnabled(d.EditEnabled);
    }
    for (auto [box, on] : {std::pair{check1_, c.bcastnet}, std::pair{check2_, c.fromnet},
                           std::pair{check3_, c.fwrtlog}}) {
        const QSignalBlocker b(box);
        box->setChecked(on);
    }
    // Check2 is left enabled, so a LAN client, whose edits are locked, can still untick "Get data
    // from the network".
    check1_->setEnabled(d.EditEnabled);
    check3_->setEnabled(d.EditEnabled);
    txtLogMins_->setText(c.LogMin);
    txtLogMins_->setEnabled(d.EditEnabled);
    vscroll1_->showPosition(d.VScroll1);
    // The picker also needs the data log's own enable flag.
    vscroll1_->setEnabled(d.EditEnabled && p_.dataLog.VScroll1Enabled);  // the data log switches it too
    // Setting text only on a difference keeps the cursor where the user left it.
    if (txtIP_->text() != d.txtIP)
        txtIP_->setText(d.txtIP);
    for (QWidget* w : {static_cast<QWidget*>(txtIP_), static_cast<QWidget*>(add_),
                       static_cast<QWidget*>(remove_), static_cast<QWidget*>(ipList_)})
        w->setEnabled(d.EditEnabled);
    // The blocker stops clear() and setCurrentRow from writing IPListIndex back through
    // currentRowChanged.
    const QSignalBlocker b(ipList_);
    QStringList shown;
    for (int i = 0; i < ipList_->count(); ++i)
        shown << ipList_->item(i)->text();
    // The list is rebuilt only when its items differ from the settings, so selection and scrolling
    // otherwise survive.
    if (shown != c.iplist) {
        ipList_->clear();
        ipList_->addItems(c.iplist);
    }
    ipList_->setCurrentRow(d.IPListIndex);
    // A row of -1 leaves no current item; any selection is also cleared.
    if (d.IPListIndex < 0)
        ipList_->clearSelection();
}
