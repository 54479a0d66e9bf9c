#pragma once
// Drawing helpers shared by the windows: the program's icons, the forecast
// pictures and the style sheets of boxes and labels.
#include "platform/Controls.h"

#include <QIcon>
#include <QPixmap>
#include <QString>

#include <functional>

class QWidget;

// The icons are drawn at several sizes: each screen's pixel ratio finds one
// made for it.
QIcon ostrelIcon();
// The icon of button-bar button i (0 Exit .. 6 Help).
QIcon buttonIcon(int index);
// The forecast picture for the main window's picture flags (empty when none),
// 48 x 36 drawn at the pixel ratio given.
QPixmap forecastPicture(bool sunny, bool partly, bool cloudy, bool rain, bool snow, bool storm, qreal ratio = 1);
// Runs redo() when w's window shows on a screen of a pixel ratio other than
// the one it was drawn at (another screen, another scale), to draw its
// pictures again at the new ratio.
void whenPixelRatioChanges(QWidget* w, std::function<void()> redo);

QString boxStyle(Rgb back, Rgb fore);
QString labelStyle(Rgb fore);
QString cssColor(Rgb c);
