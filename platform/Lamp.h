#pragma once
// A lamp of the form runtime (a small picture box used only for its colour):
// a rounded square with a black border, filled with its colour. It paints
// itself, so a new colour costs one repaint of the lamp and no style sheet,
// and the picture of each colour is drawn once (a PictureMemo).
// Its round corners show what its parents paint beneath it; when that is one
// colour the lamp keeps it (keepEvenBackdrop), so a new colour repaints the
// lamp alone, not the window and the container under it.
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

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    Rgb color_ = colors::DarkGrey;
};
