#pragma once
// Windows under the styles a desktop may bring, read back from the screen
// (the offscreen platform's backing store, what a window last painted).
#include "ui/DesktopFixture.h"

#include <QColor>
#include <QImage>
#include <QPalette>

#include <utility>

class QLabel;
class QWidget;

// The styles every window must serve (those not installed are passed over).
inline const char* const Styles[] = {"Fusion", "Windows", "Adwaita"};

// The window as the screen shows it, in the window's own pixels.
QImage onScreen(QWidget& window);

// WCAG's contrast ratio of two colours (1 to 21).
double contrast(QColor a, QColor b);

// The text's colour on the screen and its background: the pixel of the
// label's area that stands out most from the colour at its corner.
std::pair<QColor, QColor> shownColours(const QImage& screen, const QLabel& label, QWidget& window);

// A dark palette as a desktop's dark theme gives it.
QPalette darkPalette();

// A program's windows under a style; Fusion and its palette come back after
// each test.
class StyledDesktopTest : public DesktopTest {
protected:
    void TearDown() override;
    // Sets the style before the windows are made; false (and a line saying
    // so) when it is not installed.
    static bool useStyle(const char* name);
};
