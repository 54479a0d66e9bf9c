#pragma once
// Boxes and labels that show their values whole under any style, font and
// scale factor. A box is as wide as the style's own size for a line edit
// holding the widest text it can show (the frame and padding the style
// draws around a line edit's text differ from style to style); a label as
// wide as its widest text and its margins. A sentence whose length has no
// bound is elided instead, its whole text in its tooltip and accessible name.
#include <QString>
#include <QList>
#include <QStringList>

class QLabel;
class QLineEdit;

namespace platform {

// The width the box needs to show each of texts whole, without scrolling.
int boxWidthFor(const QLineEdit& box, const QStringList& texts);
// The width the label needs to show each of texts (one line each) whole.
int labelWidthFor(const QLabel& label, const QStringList& texts);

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
// widest text needs, its sentence then elided; the share holds across
// changes of style and font.
void setWidthShare(QLineEdit& box, qreal share);
// The width the box's widest text needs, as last fitted (0: never fitted).
int fittedWidth(const QLineEdit& box);

// Shows the sentence in the read-only box: whole where the box is wide
// enough, otherwise elided in its middle (its start and its end, where the
// value stands, stay), and then whole in its tooltip and accessible name
// ("caption: sentence"); its accessible name is the caption while it shows
// whole. The box shows it again whenever its width, style or font changes.
void showSentence(QLineEdit& box, const QString& caption, const QString& sentence);
// The sentence showSentence() last gave the box (its text otherwise).
QString sentenceOf(const QLineEdit& box);

}  // namespace platform
