#pragma once
// A lamp of the form runtime (a small picture box used only for its colour):
// a rounded square with a black border, filled with its colour.
#include "platform/Controls.h"

#include <QWidget>

class Lamp : public QWidget {
    Q_OBJECT
public:
    explicit Lamp(QWidget* parent = nullptr);
    // Repaints the lamp only when the colour differs from the one it shows.
    void setColor(Rgb c);
    // A lamp that stands for something lit or unlit: the colour, and the
    // state told to screen readers (its accessible description) when it
    // changes. Called after every event with what the program holds: a lamp
    // that stays as it is costs two compares.
    void setLit(bool lit, Rgb c);
    Rgb color() const { return color_; }
    QSize sizeHint() const override { return {14, 14}; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    Rgb color_ = colors::DarkGrey;
    bool lit_ = false;
};
