#pragma once
// Form OstrelSensor.
// The sensor-error window: a fixed explanation, shown by the sensor checks
// when a sensor delivers invalid data (unless such messages are suppressed).
#include <QString>

class QWidget;
class WindowSystem;

// The window's fixed text.
QString OstrelSensor_message();
// "OK": hides the window (no sound).
void OstrelSensor_Command1_Click(WindowSystem& windows);

QWidget* newSensorErrorWindow(WindowSystem& windows);
