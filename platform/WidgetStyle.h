#pragma once
// Drawing helpers shared by the windows: the program's icons, the forecast
// pictures and the style sheets of boxes and labels.
#include "platform/Controls.h"

#include <QIcon>
#include <QPixmap>
#include <QString>

QIcon ostrelIcon();
// The icon of button-bar button i (0 Exit .. 6 Help).
QIcon buttonIcon(int index);
// The forecast picture for the main window's picture flags (empty when none).
QPixmap forecastPicture(bool sunny, bool partly, bool cloudy, bool rain, bool snow, bool storm);

QString boxStyle(Rgb back, Rgb fore);
QString labelStyle(Rgb fore);
QString cssColor(Rgb c);
