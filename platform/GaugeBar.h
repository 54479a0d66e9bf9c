#pragma once
// A progress bar without text (the main window's gust gauge) whose usual
// repaint draws nothing: the style's bar at every value is its empty bar,
// its full bar up to a few pixels before the fill's end, and the same few
// columns around the end, so three pictures the style drew once, at the
// minimum, one below the maximum and half way, are spliced at the fill's
// end, row by row straight into the image the widget is painted on (a
// window's backing store, a rendering). A fill near either end of the
// groove, text, another direction, a background that is not even across the
// bar or any other paint device is drawn by the style.
#include <QImage>
#include <QProgressBar>

class GaugeBar : public QProgressBar {
    Q_OBJECT
public:
    // A new value always repaints: the progress bar's own test for whether
    // a repaint is due compares with the value it last drew itself, which a
    // spliced paint leaves as it was.
    explicit GaugeBar(QWidget* parent = nullptr);

    // How many repaints the style drew (the others were spliced).
    int styleDrawn() const { return styleDrawn_; }

    QString text() const override;

protected:
    void paintEvent(QPaintEvent* e) override;
    void initStyleOption(QStyleOptionProgressBar* option) const override;

private:
    bool paintSpliced(const QPaintEvent& e);
    bool sameUnder(const QImage& device, const QRect& onImage) const;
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
    mutable bool optionWithoutText_ = false;
};
