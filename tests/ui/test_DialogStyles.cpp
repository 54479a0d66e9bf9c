// The setup dialogs under the styles a desktop may bring, read back from the
// screen (the offscreen platform's backing store): each up/down picker shows
// two arrows, the upper pointing up and the lower down, and a click on each
// (where the screen shows it, through the window system) steps the value; on
// a dark palette the dialogs' captions and hints read at 4.5:1 at least and
// grey as the palette does while the dialog is disabled.
#include "ui/StyledScreen.h"

#include "platform/UpDownPicker.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

using DialogStyles = StyledDesktopTest;

const QByteArray Settings = "[Main]\r\nHasRun=True\r\nLatitude=51.5\r\nLongitude=-0.12\r\n[FTP]\r\nFTPen=True\r\n"
                            "EMailEn=True\r\nWUactive=True\r\nnumofentries=1\r\nMailList(0)=18:00\r\n";

QWidget* open(Program& p, DesktopWindows& desktop, Form form)
{
    p.windows().show(form);
    QWidget* w = desktop.widget(form);
    if (!w)
        return nullptr;
    w->setEnabled(true);  // a locked dialog is looked at as the unlocked one
    EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
    QApplication::processEvents();
    return w;
}

// What the screen shows in an area (its border left out, where a style draws
// a button's edges): the pixels that stand out from the button colour, the
// strokes of an arrow.
struct Ink {
    int pixels = 0;
    int topRow = 0;     // the stand-out pixels in the highest row that has any
    int bottomRow = 0;  // and in the lowest
    QPoint centre;      // their middle, in the window
};

Ink inkIn(const QImage& screen, QRect area, QColor button)
{
    area = area.adjusted(2, 2, -2, -2);
    Ink ink;
    QPoint sum;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        int row = 0;
        for (int x = area.left(); x <= area.right(); ++x)
            if (contrast(screen.pixelColor(x, y), button) >= 2.5) {
                ++row;
                sum += QPoint(x, y);
            }
        if (row == 0)
            continue;
        if (ink.pixels == 0)
            ink.topRow = row;
        ink.bottomRow = row;
        ink.pixels += row;
    }
    if (ink.pixels)
        ink.centre = sum / ink.pixels;
    return ink;
}

// The areas of the picker that a click reaches as one control each (the
// window system's hit test down its middle), in the window.
QList<QRect> clickAreas(QWidget& window, const UpDownPicker& picker)
{
    QList<QRect> areas;
    QWidget* last = nullptr;
    for (int y = 0; y < picker.height(); ++y) {
        QWidget* hit = window.childAt(picker.mapTo(&window, QPoint(picker.width() / 2, y)));
        if (!hit || hit == &picker)
            continue;
        if (hit != last)
            areas << QRect(hit->mapTo(&window, QPoint()), hit->size());
        last = hit;
    }
    return areas;
}

void click(QWidget& window, QPoint at)
{
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
}

TEST_F(DialogStyles, EachPickerShowsTwoArrowsThatStepItsValueUnderEveryStyle)
{
    for (const char* style : {"Fusion", "Windows", "Adwaita", "Adwaita-Dark"}) {
        SCOPED_TRACE(style);
        if (!useStyle(style))
            continue;
        start(Settings);
        int pickers = 0;
        for (Form form : {Form::Form2, Form::frmAlarms, Form::OstrelFTPSetup}) {
            SCOPED_TRACE(formName(form));
            QWidget* dialog = open(*p, *desktop, form);
            ASSERT_TRUE(dialog);
            for (UpDownPicker* picker : dialog->findChildren<UpDownPicker*>()) {
                SCOPED_TRACE(picker->objectName().toStdString());
                ASSERT_TRUE(picker->isEnabled() && picker->box());
                // In view, where a dialog larger than the screen scrolls.
                for (QWidget* w = picker->parentWidget(); w; w = w->parentWidget())
                    if (auto* area = qobject_cast<QScrollArea*>(w))
                        area->ensureWidgetVisible(picker);
                QApplication::processEvents();
                const QImage screen = onScreen(*dialog);
                const QList<QRect> areas = clickAreas(*dialog, *picker);
                ASSERT_EQ(areas.size(), 2);
                const QColor button = picker->palette().color(QPalette::Button);
                const Ink up = inkIn(screen, areas[0], button);
                const Ink down = inkIn(screen, areas[1], button);
                EXPECT_GE(up.pixels, 3) << "no arrow on the screen";
                EXPECT_GE(down.pixels, 3) << "no arrow on the screen";
                EXPECT_LT(up.topRow, up.bottomRow) << "the upper arrow points up";
                EXPECT_GT(down.topRow, down.bottomRow) << "the lower arrow points down";
                const int before = picker->position();
                const QString shown = picker->box()->text();
                click(*dialog, up.pixels ? up.centre : areas[0].center());
                const int raised = picker->position();
                EXPECT_GT(raised, before);
                EXPECT_NE(picker->box()->text(), shown);
                click(*dialog, down.pixels ? down.centre : areas[1].center());
                EXPECT_LT(picker->position(), raised);
                EXPECT_EQ(picker->box()->text(), shown);
                ++pickers;
            }
            shoot(*dialog, (std::string(formName(form)) + "-pickers-" + style).c_str());
            p->windows().hide(form);
            QApplication::processEvents();
        }
        EXPECT_EQ(pickers, 1 + 13 + 6);
        p.reset();
    }
}

TEST_F(DialogStyles, UnderADarkPaletteTheDialogsCaptionsAndHintsAreReadable)
{
    const QPalette dark = darkPalette();
    QApplication::setPalette(dark);
    start(Settings);
    QStringList hints = {"lblDevice1", "lblDevice2", "lblDevice3", "lblDevice4", "lblDeviceHint"};
    for (Form form : {Form::Form2, Form::frmSetupUnits, Form::Ostrellatlong, Form::OstrelFTPSetup}) {
        SCOPED_TRACE(formName(form));
        QWidget* dialog = open(*p, *desktop, form);
        ASSERT_TRUE(dialog);
        const QImage screen = onScreen(*dialog);
        int labels = 0;
        for (QLabel* l : dialog->findChildren<QLabel*>()) {
            // Those the screen shows; the Units dialog's warning keeps the
            // red of its design.
            const bool warning = form == Form::frmSetupUnits && l->objectName() == QLatin1String("Label1");
            if (!l->isVisible() || l->text().isEmpty() || warning
                || !screen.rect().contains(QRect(l->mapTo(dialog, QPoint()), l->size())))
                continue;
            SCOPED_TRACE(l->objectName().toStdString() + " " + l->text().toStdString());
            ++labels;
            hints.removeAll(l->objectName());
            const auto [text, back] = shownColours(screen, *l, *dialog);
            EXPECT_GE(contrast(text, back), 4.5) << text.name().toStdString() << " on " << back.name().toStdString();
        }
        EXPECT_GE(labels, 1);
        // Disabled (while the program holds it), the hints grey as the palette does.
        if (form == Form::Form2) {
            dialog->setEnabled(false);
            QApplication::processEvents();
            const QImage disabled = onScreen(*dialog);
            for (const char* name : {"lblDevice1", "lblDeviceHint"}) {
                SCOPED_TRACE(name);
                auto* l = dialog->findChild<QLabel*>(QLatin1String(name));
                ASSERT_TRUE(l);
                EXPECT_EQ(shownColours(disabled, *l, *dialog).first, dark.color(QPalette::Disabled, QPalette::WindowText));
            }
        }
        shoot(*dialog, (std::string(formName(form)) + "-dark").c_str());
        p->windows().hide(form);
        QApplication::processEvents();
    }
    EXPECT_EQ(hints, QStringList()) << "hints not looked at";
}

}  // namespace
