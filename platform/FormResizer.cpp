/*
 * AttachForm records the form's size and every non-window descendant's geometry and font size as
 * the reference; ResizeForm divides the form's current size by that reference and re-places each
 * recorded child from it, so AttachForm must come first and ResizeForm must be given the same
 * form.
 */
#include "platform/FormResizer.h"

#include <algorithm>
#include <cmath>

void clsFormResizer::AttachForm(QWidget* form)
{
    form_ = form;
    children_.clear();
    sx_ = sy_ = 1;
    if (!form)
        return;
    design_ = form->size();
    for (QWidget* w : form->findChildren<QWidget*>()) {
        // Separate windows inside the form are left out, so a resize never moves them.
        if (w->isWindow())
            continue;
        Child c;
        c.widget = w;
        c.geometry = w->geometry();
        const QFont f = w->font();
        // Qt gives -1 for whichever size the font was not set in, and that is what picks the
        // branch in ResizeForm.
        c.pointSize = f.pointSizeF();
        c.pixelSize = f.pixelSize();
        children_.append(c);
    }
}

// Edges are scaled rather than widths: x 10, width 10 at 1.25 gives left lround(12.5) = 13 and
// right 25, so a neighbour starting at 20 also begins at 25.
QRect clsFormResizer::scaled(const QRect& r, double sx, double sy)
{
    const int left = int(std::lround(r.x() * sx));
    const int top = int(std::lround(r.y() * sy));
    const int right = int(std::lround((r.x() + r.width()) * sx));
    const int bottom = int(std::lround((r.y() + r.height()) * sy));
    return QRect(left, top, std::max(1, right - left), std::max(1, bottom - top));
}

void clsFormResizer::ResizeForm(QWidget* form)
{
    // An empty reference size would divide by zero; another form is ignored.
    if (!form || form != form_ || design_.isEmpty())
        return;
    sx_ = double(form->width()) / design_.width();
    sy_ = double(form->height()) / design_.height();
    // A form twice as wide but no taller keeps its fonts at scale 1.
    const double fontScale = std::min(sx_, sy_);
    for (const Child& c : children_) {
        QWidget* w = c.widget;
        if (!w)
            continue;
        // A child's place is relative to its parent, which scales alike.
        w->setGeometry(scaled(c.geometry, sx_, sy_));
        QFont f = w->font();
        if (c.pointSize > 0)
            f.setPointSizeF(std::max(1.0, c.pointSize * fontScale));
        else if (c.pixelSize > 0)
            f.setPixelSize(std::max(1, int(std::lround(c.pixelSize * fontScale))));
        w->setFont(f);
    }
}
