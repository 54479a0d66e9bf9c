#pragma once
// Tells the windows that what they show of the readings has changed: the
// current conditions and their highlighting, the console's records and clock,
// the caption's and the uptime's numbers. The station link says so at the
// end of each record it decodes and wherever else it changes them (a sensor
// check run by an upload, the end of the alarm display); the windows then
// set each box whose numbers, state or units changed.
#include <QObject>

class ReadingEvents : public QObject {
    Q_OBJECT
public:
    void tell() { emit changed(); }

signals:
    void changed();
};
