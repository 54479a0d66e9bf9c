/*
 * Builds the location dialog: six entry boxes, the South, East and decimal-degrees boxes, three
 * buttons and the world map view, all mirroring LocationDialogState. Typing and ticks write
 * straight into that state. The buttons and Enter run the LocationRules functions, then changed()
 * runs the base window's handling and focuses any box a failed check named. refresh copies the
 * state back into the widgets. applyLayout hides the minute and second boxes in decimal mode. The
 * map view paints its pixmap with the cross-hair and marker at the positions GeoPlot stored.
 */
#include "setup/LocationDialog.h"

#include "platform/ScreenFit.h"
#include "platform/TextFit.h"
#include "setup/SetupContext.h"
#include "setup/GeoPlot.h"
#include "setup/LocationRules.h"
#include "setup/WorldMap.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include "platform/AccessibleNames.h"
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

// The map is drawn once, here. The fixed size equals MapWidth by MapHeight, so pixel positions
// from mapPoint land on the widget unscaled.
GeoMapView::GeoMapView(SetupContext& p, QWidget* parent) : QWidget(parent), p_(p), map_(QPixmap::fromImage(drawWorldMap()))
{
    setObjectName(QStringLiteral("Picture1"));
    setFixedSize(ModGeoplot::MapWidth, ModGeoplot::MapHeight);
}

QSize GeoMapView::sizeHint() const
{
    return {ModGeoplot::MapWidth, ModGeoplot::MapHeight};
}

void GeoMapView::paintEvent(QPaintEvent*)
{
    const LocationDialogState& d = p_.locationDialog;
    QPainter painter(this);
    painter.drawPixmap(0, 0, map_);
    painter.setPen(QPen(QColor(0, 160, 0), 1));
    // The lines span the whole widget at the stored column and row.
    painter.drawLine(d.Line1X, 0, d.Line1X, height() - 1);   // Line1
    painter.drawLine(0, d.Line2Y, width() - 1, d.Line2Y);    // Line2
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(QColor(220, 0, 0));
    // With Shape1Left = x-5 and Shape1Top = y-7, the offsets put the 10-pixel circle's centre at
    // (x+0.5, y+0.5). That is the middle of the pixel where the lines cross.
    painter.drawEllipse(QRectF(d.Shape1Left + 0.5, d.Shape1Top + 2.5, 10, 10));  // Shape1
}

Ostrellatlong::Ostrellatlong(SetupContext& p) : DialogWindow(p.windows, Form::Ostrellatlong), p_(p)
{
    setWindowTitle(QStringLiteral("Latitude/Longitude picker"));
    auto* body = new QWidget(this);  // its controls are found as the dialog's
    auto* outer = new QVBoxLayout(body);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    auto* label5 = new QLabel(QStringLiteral("Degrees"));
    label5->setObjectName(QStringLiteral("Label5"));
    grid->addWidget(label5, 0, 1);
    auto* label1 = new QLabel(QStringLiteral("Latitude:"));
    label1->setObjectName(QStringLiteral("Label1"));
    auto* label2 = new QLabel(QStringLiteral("Longitude:"));
    label2->setObjectName(QStringLiteral("Label2"));
    grid->addWidget(label1, 1, 0);
    grid->addWidget(label2, 2, 0);
    // The boxes run 3..8 so that text_ and Text[] share the control numbers; slots 0..2 stay null.
    // textEdited fires only on user edits, so the setText calls in refresh do not write back into
    // the state.
    for (int i = 3; i <= 8; ++i) {
        auto* e = new QLineEdit;
        e->setObjectName(QStringLiteral("Text%1").arg(i));
        e->setAlignment(Qt::AlignRight);
        // The filter selects a box's whole text when it gains focus.
        e->installEventFilter(this);
        text_[i] = e;
        connect(e, &QLineEdit::textEdited, this, [this, i](const QString& t) { p_.locationDialog.Text[i] = t; });
        // Enter in any box verifies, just as the Verify Position button does.
        connect(e, &QLineEdit::returnPressed, this, [this] {
            Ostrellatlong_Command2_Click(p_);
            changed();
        });
    }
    const char* const unitNames[4] = {"Label7", "Label8", "Label9", "Label10"};
    const char* const unitTexts[4] = {"Mins.", "Mins.", "Secs.", "Secs."};
    for (int i = 0; i < 4; ++i) {
        unitLabels_[i] = new QLabel(QString::fromLatin1(unitTexts[i]));
        unitLabels_[i]->setObjectName(QString::fromLatin1(unitNames[i]));
    }
    check1_ = new QCheckBox(QStringLiteral("South"));
    check1_->setObjectName(QStringLiteral("Check1"));
    check2_ = new QCheckBox(QStringLiteral("East"));
    check2_->setObjectName(QStringLiteral("Check2"));
    // Each row: degrees, minutes, "Mins.", seconds, "Secs.", the hemisphere;
    // hidden boxes close up, so in decimal degrees the hemisphere follows
    // the degree box.
    auto row = [&](int r, QLineEdit* deg, QLineEdit* min, QLabel* mins, QLineEdit* sec, QLabel* secs,
                   QCheckBox* hemisphere) {
        auto* h = new QHBoxLayout;
        h->setSpacing(6);
        for (QWidget* w : {static_cast<QWidget*>(deg), static_cast<QWidget*>(min), static_cast<QWidget*>(mins),
                           static_cast<QWidget*>(sec), static_cast<QWidget*>(secs)})
            h->addWidget(w);
        h->addSpacing(8);
        h->addWidget(hemisphere);
        h->addStretch();
        grid->addLayout(h, r, 1);
    };
    // The latitude row uses boxes 3, 5 and 7; the longitude row uses boxes 4, 6 and 8. This
    // matches the boxes that validateDMS reads.
    row(1, text_[3], text_[5], unitLabels_[0], text_[7], unitLabels_[2], check1_);
    row(2, text_[4], text_[6], unitLabels_[1], text_[8], unitLabels_[3], check2_);
    grid->setColumnStretch(1, 1);
    // The boxes are called by their row and column.
    const char* const boxNames[9] = {nullptr, nullptr, nullptr, "Latitude degrees", "Longitude degrees",
                                     "Latitude minutes", "Longitude minutes", "Latitude seconds",
                                     "Longitude seconds"};
    for (int i = 3; i <= 8; ++i)
        platform::nameAs(text_[i], QString::fromLatin1(boxNames[i]));
    label1->setBuddy(text_[3]);
    label2->setBuddy(text_[4]);

    check3_ = new QCheckBox(QStringLiteral("Input in decimal degrees"));
    check3_->setObjectName(QStringLiteral("Check3"));
    auto* buttons = new QVBoxLayout;
    auto* verify = new QPushButton(QStringLiteral("Verify Position"));
    verify->setObjectName(QStringLiteral("Command2"));
    accept_ = new QPushButton(QStringLiteral("Accept && Close"));
    accept_->setObjectName(QStringLiteral("Command1"));
    accept_->setToolTip(QStringLiteral("Store the position last verified"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel && Close"));
    cancel->setObjectName(QStringLiteral("Command3"));
    setEscapeButton(cancel);
    for (QPushButton* b : {verify, accept_, cancel}) {
        // No button becomes one that Enter presses; Enter in a box goes only through
        // returnPressed.
        b->setAutoDefault(false);
        b->setMinimumWidth(120);
        buttons->addWidget(b);
    }

    auto* top = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addLayout(grid);
    left->addWidget(check3_);
    left->addStretch();
    top->addLayout(left, 1);
    top->addLayout(buttons);
    outer->addLayout(top);
    map_ = new GeoMapView(p_);
    outer->addWidget(map_, 0, Qt::AlignHCenter);
    // The body takes its layout's size, so hiding the minute and second boxes shrinks the dialog.
    outer->setSizeConstraint(QLayout::SetFixedSize);
    // On a screen too small for it (a large scale factor) it keeps within
    // the screen and scrolls.
    platform::scrollWhenLargerThanScreen(*this, body);

    // South and East only store the tick; it takes effect at the next Verify.
    connect(check1_, &QCheckBox::toggled, this, [this](bool on) { p_.locationDialog.Check1 = on; });
    connect(check2_, &QCheckBox::toggled, this, [this](bool on) { p_.locationDialog.Check2 = on; });
    // Going through setCheck3 clears all six boxes to "0" when the mode really changes.
    connect(check3_, &QCheckBox::toggled, this, [this](bool on) {
        Ostrellatlong_setCheck3(p_, on);
        changed();
    });
    connect(verify, &QPushButton::clicked, this, [this] {
        Ostrellatlong_Command2_Click(p_);
        changed();
    });
    connect(accept_, &QPushButton::clicked, this, [this] {
        Ostrellatlong_Command1_Click(p_);
        changed();
    });
    connect(cancel, &QPushButton::clicked, this, [this] {
        Ostrellatlong_Command3_Click(p_);
        changed();
    });
    refresh();
}

void Ostrellatlong::activated()
{
    Ostrellatlong_Form_Activate(p_);
}

bool Ostrellatlong::eventFilter(QObject* watched, QEvent* e)
{
    // Selection is deferred to the event loop because the line edit's own focus and mouse handling
    // runs after FocusIn and would undo an immediate selectAll.
    if (e->type() == QEvent::FocusIn)
        if (auto* edit = qobject_cast<QLineEdit*>(watched))
            QTimer::singleShot(0, edit, [edit] { edit->selectAll(); });
    return DialogWindow::eventFilter(watched, e);
}

void Ostrellatlong::changed()
{
    DialogWindow::changed();
    LocationDialogState& d = p_.locationDialog;
    // focusBox is set by a failed check and cleared once used, so focus moves once for each
    // failure.
    if (d.focusBox >= 3 && d.focusBox <= 8) {
        text_[d.focusBox]->setFocus();
        text_[d.focusBox]->selectAll();
        d.focusBox = 0;
    }
}

void Ostrellatlong::applyLayout()
{
    const bool decimal = p_.locationDialog.Check3;
    // Decimal mode needs only boxes 3 and 4.
    for (int i = 5; i <= 8; ++i)
        text_[i]->setVisible(!decimal);
    for (QLabel* l : unitLabels_)
        l->setVisible(!decimal);
    // Wide enough for the longest value each holds: degrees with the six
    // decimals a verified position keeps, or whole degrees, minutes and
    // seconds.
    platform::fitToWidestText({text_[3], text_[4]},
                              {decimal ? QStringLiteral("180.000000") : QStringLiteral("180")});
    platform::fitToWidestText({text_[5], text_[6], text_[7], text_[8]}, {QStringLiteral("60")});
    text_[3]->setToolTip(decimal ? QStringLiteral("Enter your latitude in degrees and decimal degrees (DD.ddddd)")
                                 : QStringLiteral("Enter the degrees part of your latitude (0 to 90)"));
    text_[4]->setToolTip(decimal
                             ? QStringLiteral("Enter your longitude in degrees and decimal degrees (DDD.ddddd)")
                             : QStringLiteral("Enter the degrees part of your longitude (0 to 180)"));
    text_[5]->setToolTip(QStringLiteral("Enter the minutes part of your latitude (0 to 60)"));
    text_[6]->setToolTip(QStringLiteral("Enter the minutes part of your longitude (0 to 60)"));
    text_[7]->setToolTip(QStringLiteral("Enter the seconds part of your latitude (0 to 60)"));
    text_[8]->setToolTip(QStringLiteral("Enter the seconds part of your longitude (0 to 60)"));
}

void Ostrellatlong::refresh()
{
    const LocationDialogState& d = p_.locationDialog;
    for (int i = 3; i <= 8; ++i)
        if (text_[i]->text() != d.Text[i])
            text_[i]->setText(d.Text[i]);
    for (auto [box, on] : {std::pair{check1_, d.Check1}, std::pair{check2_, d.Check2},
                           std::pair{check3_, d.Check3}}) {
        // Signals are blocked so that setting Check3 here does not rerun setCheck3 and clear the
        // entry.
        const QSignalBlocker b(box);
        box->setChecked(on);
    }
    applyLayout();
    // This mirrors the verified guard in Ostrellatlong_Command1_Click.
    accept_->setEnabled(d.verified);
    map_->update();
}
