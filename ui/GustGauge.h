#pragma once
// The gust gauge of the main window: the current gust against the last
// hour's highest, drawn by the style as its progress bar (without text).
// A new value or range only schedules a repaint (update()), so setting it
// within a reading's pass paints nothing there; the screen shows it at the
// next paint, whatever the step. Its value and range count tenths of the
// speed shown; a screen reader reads it as a progress bar in the speed shown
// (14.4 of 0 to 21.6), told of each new value.
#include <QWidget>

class QStyleOptionProgressBar;

class GustGauge : public QWidget {
    Q_OBJECT
public:
    explicit GustGauge(QWidget* parent = nullptr);

    // Steps of the value and the range to one unit of the speed shown.
    static constexpr int StepsPerUnit = 10;

    // The range is 0 .. maximum (at least 1); a value is kept within it.
    void setRange(int maximum);
    void setValue(int value);
    int minimum() const { return 0; }
    int maximum() const { return maximum_; }
    int value() const { return value_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void initStyleOption(QStyleOptionProgressBar* o) const;
    // Tells a screen reader the value shown.
    void tellValue();

    int maximum_ = 100;
    int value_ = 0;
};
