#pragma once
// A progress bar without text (the main window's gust gauge) whose usual
// repaint draws nothing: the style's bar at every value is its empty bar,
// its full bar up to a few pixels before the fill's end, and the same few
// columns around the end, so three pictures the style drew once, at the
// minimum, one below the maximum and half way, are spliced at the fill's
// end. A fill near either end of the groove, text, another direction or a
// background that is not even across the bar is drawn by the style.
#include <QImage>
#include <QProgressBar>

class GaugeBar : public QProgressBar {
    Q_OBJECT
public:
    using QProgressBar::QProgressBar;

    // How many repaints the style drew (the others were spliced).
    int styleDrawn() const { return styleDrawn_; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    bool paintSpliced(const QPaintEvent& e);
    // The bar as the style draws it at a value, on the given pixels.
    QImage drawnAt(int value, const QImage& under) const;

    struct Key {
        QSize size;
        int minimum = 0, maximum = 0, state = 0;
        qint64 palette = 0;
        bool operator==(const Key&) const = default;
    };
    Key key_;
    QImage under_;                 // the pixels the pictures were drawn on
    QImage empty_, full_, middle_;  // at the minimum, one below the maximum, half way
    int middleFill_ = 0;
    bool even_ = false;            // the pixels beneath are alike across each row
    int styleDrawn_ = 0;
};
