#pragma once
// A widget drawn on a plain window background at an odd place, as a window's
// backing store holds it: the pictures the pixel comparisons of the
// picture-keeping widgets are made on.
#include <QColor>
#include <QImage>
#include <QPalette>
#include <QWidget>

inline QImage pictureOnWindow(QWidget& w)
{
    QWidget window;
    QPalette pal = window.palette();
    pal.setColor(QPalette::Window, QColor(200, 190, 170));
    window.setPalette(pal);
    window.setAutoFillBackground(true);
    window.resize(w.width() + 10, w.height() + 9);
    w.setParent(&window);
    w.move(7, 5);
    QImage image(window.size(), QImage::Format_RGB32);
    window.render(&image);
    w.setParent(nullptr);
    return image;
}
