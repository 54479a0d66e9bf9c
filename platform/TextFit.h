#pragma once
// Boxes and labels that show their values whole under any style, font and
// scale factor. A box is as wide as the style's own size for a line edit
// holding the widest text it can show (the frame and padding the style
// draws around a line edit's text differ from style to style); a label as
// wide as its widest text and its margins. (A sentence whose length has no
// bound goes over more lines instead: platform/SentenceBox.)
#include <QString>
#include <QList>
#include <QStringList>
#include <QStyleOptionFrame>

class QLabel;
class QLineEdit;

namespace platform {

// The width the box needs to show each of texts whole, without scrolling.
int boxWidthFor(const QLineEdit& box, const QStringList& texts);
// The width the label needs to show each of texts (one line each) whole.
int labelWidthFor(const QLabel& label, const QStringList& texts);
// The widest text a box of that width shows whole.
int textRoomAt(const QLineEdit& box, int width);
// The box's frame as its style is asked to draw it.
QStyleOptionFrame frameOptionOf(const QLineEdit& box);

enum class Fit {
    Exactly,  // that width and no other
    AtLeast,  // that width or more, as its layout gives
};

// Gives the box (label) the width its widest text needs, now and again after
// every change of its style, style sheet or font. A later call replaces the
// texts.
void fitToWidestText(QLineEdit& box, const QStringList& texts, Fit fit = Fit::Exactly);
void fitToWidestText(QLabel& label, const QStringList& texts, Fit fit = Fit::Exactly);
// The boxes of a column, each as wide as the widest of all their texts
// needs (the texts are measured once for all of them).
void fitToWidestText(const QList<QLineEdit*>& boxes, const QStringList& texts, Fit fit = Fit::Exactly);

// A box fitted AtLeast may go as narrow as share (0 to 1) of the width its
// widest text needs (a sentence box then shows more lines); the share holds
// across changes of style and font.
void setWidthShare(QLineEdit& box, qreal share);
// The width the box's widest text needs, as last fitted (0: never fitted).
int fittedWidth(const QLineEdit& box);

}  // namespace platform
