/*
 * Reads back what styled windows actually show on screen, and switches styles around a test.
 * onScreen gives an image in the window's own coordinates, which shownColours needs to locate a
 * label's area. shownColours takes the label's background from one pixel and its text colour from
 * the pixel that contrasts most with it. StyledDesktopTest applies a style and its palette before
 * the windows are made, and restores Fusion afterwards.
 */
#include "ui/StyledScreen.h"

#include "platform/RedText.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>

#include <iostream>
#include <QWidget>

QImage onScreen(QWidget& window)
{
    QImage shot = window.screen()->grabWindow(window.winId()).toImage();
    // The grab can come in device pixels; scaling it to the window's size puts it in logical
    // pixels, so label rectangles line up (a 2x grab is halved).
    return shot.scaled(window.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

double contrast(QColor a, QColor b)
{
    return platform::contrastRatio(a, b);
}

std::pair<QColor, QColor> shownColours(const QImage& screen, const QLabel& label, QWidget& window)
{
    const QRect r(label.mapTo(&window, QPoint()), label.size());
    // The background is sampled one pixel inside the label's top-left corner.
    const QColor back = screen.pixelColor(r.topLeft() + QPoint(1, 1));
    QColor text = back;
    // Starting at ratio 1 means a label with no pixel different from its background returns that
    // background as both colours.
    double best = 1;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = screen.pixelColor(x, y);
            const double k = contrast(c, back);
            if (k > best) {
                best = k;
                text = c;
            }
        }
    return {text, back};
}

QPalette darkPalette()
{
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(40, 42, 46));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    dark.setColor(QPalette::Disabled, QPalette::WindowText, QColor(130, 130, 130));
    dark.setColor(QPalette::Base, QColor(25, 26, 28));
    dark.setColor(QPalette::Text, QColor(240, 240, 240));
    dark.setColor(QPalette::Button, QColor(50, 52, 56));
    dark.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    return dark;
}

void StyledDesktopTest::TearDown()
{
    // Fusion with its own standard palette is restored so later tests start from the default.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(QApplication::style()->standardPalette());
    DesktopTest::TearDown();
}

bool StyledDesktopTest::useStyle(const char* name)
{
    QStyle* s = QStyleFactory::create(QString::fromLatin1(name));
    // A null style means it is not installed; the caller then passes over it.
    if (!s) {
        std::cout << "style " << name << " is not installed: not tried\n";
        return false;
    }
    QApplication::setStyle(s);
    QApplication::setPalette(s->standardPalette());
    return true;
}
