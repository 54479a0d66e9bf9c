#pragma once
// A read-only value box: a line edit coloured by its style sheet (boxStyle),
// which it keeps, so it lays out, selects, copies and reports itself as the
// line edit it is. Its usual repaint -- a new text that fits, no focus, no
// selection -- is cheap: a remembered picture of its empty panel (drawn anew
// when the pixels its round corners let show change) with the text drawn on
// it where and as the line edit draws it, kept for the box's last few texts.
// Any other repaint is the line edit's own.
//
// While the box draws its texts itself, a text shown through showText is
// held by the line edit with its echo off, so the line edit does not lay
// out every new reading as well. Before anything of the line edit's own
// looks at the laid text (its own repaint, a click, a key, focus, an
// assistive tool) its echo is on again, and the text laid out once.
#include "platform/Controls.h"

#include <QFont>
#include <QImage>
#include <QLineEdit>
#include <QTextLayout>

#include <array>
#include <vector>

class DisplayBox : public QLineEdit {
    Q_OBJECT
public:
    explicit DisplayBox(QWidget* parent = nullptr);

    // The box's colours, set as its style sheet.
    void setColors(Rgb back, Rgb fore);
    // A new text, as the windows show their readings (see above).
    void showText(const QString& text);
    // How many repaints were the line edit's own (the others were quick).
    int fullPaints() const { return fullPaints_; }

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    // The panel as the style draws it in a state, and where its text goes.
    struct Panel {
        QSize size;
        int state = 0;
        qint64 palette = 0;
        int sheet = -1;
        std::vector<QPoint> open;  // its pixels that show what lies beneath (round corners)
        std::vector<QRgb> beneath;  // what lay there when the picture was drawn
        QImage picture;             // drawn on those pixels
        QRect contents;             // the text's room, clipped to
        int drawing = 0;            // which drawing of a panel the picture is
    };
    // The box with a text drawn on a panel's picture.
    struct Face {
        QString text;
        QImage picture;
    };
    bool paintQuick(const QPaintEvent& e);
    // Coloured by its own sheet, centred, read-only, unfocused, nothing
    // selected, and its last own repaint's text fitted.
    bool stateLetsItDraw() const;
    std::array<Face, 4>::iterator faceOf(const QString& t);  // the kept picture of the text
    Panel& panelFor(const class QStyleOptionFrame& option);
    bool fits(const Panel& panel) const;  // the laid text in the panel's room
    bool layText(const QString& t);
    bool drawsOwnText(const QString& t);  // a quick repaint may draw t, as far as can be told now
    void echoOn();                        // the line edit's text laid out again
    void lineEditStateBack();             // and where it last drew it, for a click

    Rgb fore_{};
    int sheet_ = -1;  // which colours the style sheet holds (counts changes)
    std::array<Panel, 4> panels_;  // the latest states first
    std::array<Face, 4> faces_;    // the latest texts first, all on one drawing of a panel
    int facesOn_ = 0;              // that drawing
    QFont facesFont_;
    int drawings_ = 0;
    QTextLayout layout_;
    QString laidText_;
    QFont laidFont_;
    bool laid_ = false, laidOk_ = false;
    int textHeight_ = 0, ascentShift_ = 0, widthUsed_ = 0;
    bool scrollStale_ = false;  // a quick repaint left the line edit's own scroll as it was
    bool ownPaint_ = false;     // the next repaint is the line edit's own
    bool fullAgain_ = false;    // the last own repaint's text did not fit: so is the next
    int fullPaints_ = 0;
};
