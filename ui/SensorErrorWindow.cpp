/*
 * Builds the fixed-size sensor-error dialog from a layout given in twips, converted to pixels with
 * the screen's twips-per-pixel on each axis. The text label wraps, so the window's size comes from
 * the laid-out text and button, never going below a minimum size. Its OK button, also bound to
 * Escape, only hides the window. The factory at the bottom is how the window system creates it.
 */
#include "ui/SensorErrorWindow.h"

#include "platform/WindowSystem.h"
#include "platform/EventPump.h"
#include "platform/DialogWindow.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <algorithm>
#include <cmath>

namespace {

// Rounds to the nearest pixel; at 15 twips per pixel, 120 twips give 8.
int px(int twips, double twipsPerPixel)
{
    return int(std::lround(twips / twipsPerPixel));
}

class SensorErrorWindow final : public DialogWindow {
    WindowSystem& windows_;
public:
    explicit SensorErrorWindow(WindowSystem& windows) : DialogWindow(windows, Form::OstrelSensor), windows_(windows)
    {
        setWindowTitle(QStringLiteral("Ostrel Sensor Error Message"));
        setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                       | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
        // Light yellow, &H00C0FFFF.
        setStyleSheet(QStringLiteral("QDialog { background: rgb(255, 255, 192); }"
                                     "QLabel { color: black; background: transparent; }"));
        // X and Y are taken separately because the vertical and horizontal twip sizes may differ.
        const double tx = windows.twipsPerPixelX(), ty = windows.twipsPerPixelY();
        // The label wraps a long text: the window grows with the font so none is cut off.
        auto* icon = new QLabel(this);
        icon->setObjectName(QStringLiteral("Picture1"));
        icon->setPixmap(QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
        icon->setGeometry(px(120, tx), px(120, ty), 32, 32);

        auto* text = new QLabel(OstrelSensor_message(), this);
        text->setObjectName(QStringLiteral("Label1"));
        text->setWordWrap(true);
        text->setTextFormat(Qt::PlainText);
        text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // At 15 twips per pixel 3135 twips give only 209 px, so the 240-pixel floor wins.
        const int textWidth = std::max(px(3135, tx), 240);
        // The height is the wrapped text's own height at that width, so the whole message fits
        // however large the font is.
        text->setGeometry(px(840, tx), px(120, ty), textWidth, text->heightForWidth(textWidth));

        auto* ok = new QPushButton(QStringLiteral("OK"), this);
        ok->setObjectName(QStringLiteral("Command1"));
        ok->setDefault(true);
        // Escape presses OK, so it also just hides the window.
        setEscapeButton(ok);
        const int buttonWidth = 80, buttonHeight = ok->sizeHint().height();
        // QRect::right() is left + width - 1, hence the + 1; at 15 twips per pixel this is 56 +
        // 240 - 1 + 8 + 1 = 304.
        const int width = text->geometry().right() + px(120, tx) + 1;
        // Centred horizontally, 10 px below the text's last row.
        ok->setGeometry((width - buttonWidth) / 2, text->geometry().bottom() + 10, buttonWidth, buttonHeight);
        connect(ok, &QPushButton::clicked, this, [this] {
            OstrelSensor_Command1_Click(windows_);
            platform::afterEvent();
        });
        // The floor is 4110 x 2415 twips (274 x 161 px at 15 twips per pixel); with the 304 px
        // width traced above, the width stays 304.
        setFixedSize(std::max(width, px(4110, tx)), std::max(ok->geometry().bottom() + 10, px(2415, ty)));
    }
};

}  // namespace

QString OstrelSensor_message()
{
    return QStringLiteral(
        "Ostrel has detected invalid data from one or more of your weather station sensors at some point. "
        "This may be due to a faulty or intermittent sensor or there may have been an out of range condition. "
        "The program will have continued but you may have lost some data. "
        "Check the program log for detail of times and sensors involved.");
}

void OstrelSensor_Command1_Click(WindowSystem& windows)
{
    windows.hide(Form::OstrelSensor);
}

QWidget* newSensorErrorWindow(WindowSystem& windows)
{
    return new SensorErrorWindow(windows);
}
