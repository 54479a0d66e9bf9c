#pragma once
// The gust gauge of the main window: the current gust against the last
// hour's highest, drawn by the style as its progress bar (without text).
// A new value or range only schedules a repaint (update()), so setting it
// within a reading's pass paints nothing there; the screen shows it at the
// next paint, whatever the step.
#include <QWidget>

class QStyleOptionProgressBar;

class GustGauge : public QWidget {
    Q_OBJECT
public:
    explicit GustGauge(QWidget* parent = nullptr);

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

    int maximum_ = 100;
    int value_ = 0;
};
