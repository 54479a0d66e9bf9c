#pragma once
// A lamp of the form runtime (a small picture box used only for its colour):
// a rounded square with a black border, filled with its colour. It paints
// itself, so a new colour costs one repaint of the lamp and no style sheet,
// and the picture of each colour is drawn once (a PictureMemo).
//
// Its round corners show what its parents paint beneath it. When that is one
// colour on the window's backing store, the lamp keeps it and paints it
// itself, as an opaque widget: a new colour then repaints the lamp alone,
// not the window and the container under it. A move, a new size, palette,
// style or activation forgets the colour until the parents paint beneath
// the lamp again.
#include "platform/Controls.h"

#include <QWidget>

#include <optional>

class Lamp : public QWidget {
    Q_OBJECT
public:
    explicit Lamp(QWidget* parent = nullptr);
    // Repaints the lamp only when the colour differs from the one it shows.
    void setColor(Rgb c);
    Rgb color() const { return color_; }
    QSize sizeHint() const override { return {14, 14}; }

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void forgetBeneath();

    Rgb color_ = colors::DarkGrey;
    std::optional<QRgb> beneath_;  // the one colour the parents paint beneath, once seen
};
