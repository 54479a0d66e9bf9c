#pragma once
// A lamp of the form runtime (a small picture box used only for its colour):
// a rounded square with a black border, filled with its colour. It paints
// itself, so a new colour costs one repaint of the lamp and no style sheet,
// and the picture of each colour is drawn once (a PictureMemo).
// Its round corners show what its parents paint beneath it; when that is one
// colour the lamp keeps it (keepEvenBackdrop), so a new colour repaints the
// lamp alone, not the window and the container under it. Such a repaint
// copies the picture for the colour, that backdrop and the size straight
// into the rows of the image the window is painted on, without a painter;
// any other paint (another kind of device, a scaled one, a backdrop not
// known) draws the picture with a painter.
#include "platform/Controls.h"

#include <QWidget>

class Lamp : public QWidget {
    Q_OBJECT
public:
    explicit Lamp(QWidget* parent = nullptr);
    // Repaints the lamp only when the colour differs from the one it shows.
    void setColor(Rgb c);
    Rgb color() const { return color_; }
    QSize sizeHint() const override { return {14, 14}; }

    // How many repaints went through a painter (the others were copied).
    int painterDrawn() const { return painterDrawn_; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    bool paintCopied(const QRegion& parts);

    Rgb color_ = colors::DarkGrey;
    int painterDrawn_ = 0;
};
