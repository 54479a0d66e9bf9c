#pragma once
// The form-resizing component: keeps every control of a window in proportion
// to the window's client size. AttachForm takes the layout at that moment as
// the reference (positions, sizes and font sizes of every child widget);
// each ResizeForm then places every child at its reference geometry scaled
// by the window's width and height ratios, and scales its font by the smaller
// of the two, so texts stay in proportion and fit their boxes.
#include <QFont>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

class clsFormResizer {
public:
    // Takes the window's client size and its children's layout as the reference.
    void AttachForm(QWidget* form);
    // Lays the children out for the window's current client size.
    void ResizeForm(QWidget* form);

    bool attached() const { return !form_.isNull(); }
    QSize designSize() const { return design_; }
    // The scale factors of the last ResizeForm (1 before any).
    double scaleX() const { return sx_; }
    double scaleY() const { return sy_; }

    // A reference rectangle scaled by sx, sy, edges rounded so neighbours
    // stay flush.
    static QRect scaled(const QRect& r, double sx, double sy);

private:
    struct Child {
        QPointer<QWidget> widget;
        QRect geometry;
        double pointSize = -1;  // -1: the font has a pixel size
        int pixelSize = -1;
    };
    QPointer<QWidget> form_;
    QSize design_;
    QList<Child> children_;
    double sx_ = 1, sy_ = 1;
};
