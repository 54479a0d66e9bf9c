#pragma once
// The application's style, remembering the pictures of a few costly elements
// it drew (a PictureMemo): the frame of a value box, a progress bar without
// text and the groove of any progress bar. A value box whose text changes
// every second then costs the copy of its frame, not the stroking of its
// rounded outline again. A picture is keyed on all it is drawn from (element,
// size, state, every colour of the palette, the bar's numbers, the pixels
// beneath), so a new colour, size, focus, value or background draws it anew.
// Anything else is drawn by the application's style as it is.
#include "platform/PictureMemo.h"

#include <QProxyStyle>

class PictureCacheStyle : public QProxyStyle {
    Q_OBJECT
public:
    // Over a new instance of the application's style (the proxy owns its base).
    PictureCacheStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;

    // How many pictures were drawn by the base style since the start.
    int picturesDrawn() const { return pictures_.drawn(); }

private:
    mutable PictureMemo pictures_;
};

// The one instance the windows give their value boxes and gauges; it lives as
// long as the program.
PictureCacheStyle* pictureCacheStyle();
