#pragma once
// Drawing helpers shared by the windows: the program's icons, the forecast
// pictures and the style sheets of boxes, labels and lamps.
#include "core/Controls.h"

#include <QIcon>
#include <QPixmap>
#include <QString>

struct MainWindowModel;

QIcon ostrelIcon();
// The icon of button-bar button i (0 Exit .. 6 Help).
QIcon buttonIcon(int index);
// The forecast picture that the model's Pic* flags select (empty when none).
QPixmap forecastPicture(const MainWindowModel& m);

QString boxStyle(Rgb back, Rgb fore);
QString labelStyle(Rgb fore);
QString lampStyle(Rgb color);
QString cssColor(Rgb c);
