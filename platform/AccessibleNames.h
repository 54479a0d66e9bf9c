#pragma once
// Names the screen readers give the dialogs' controls: a form's captions
// carry dot leaders ("Alarm if Humidity is more than ......") and padding
// ("   Exit") that are part of its look, not of what the control is called.
#include <QString>

class QLabel;
class QWidget;

namespace platform {

// The caption as a name: mnemonic marks, dot leaders and surrounding blanks
// taken away ("Save files locally in the following path ...." gives "Save
// files locally in the following path").
QString captionName(const QString& caption);

// The control is called by its caption: the caption is its buddy, and the
// caption's text (cleaned) its accessible name.
void nameAfter(QWidget* control, QLabel* caption);

// The control is called name (cleaned as captionName does); the bars of a
// scroll area are called by it too ("name, up and down").
void nameAs(QWidget* control, const QString& name);

// A button whose visible text carries padding or dot leaders is called by
// the text without them.
void nameButtonAfterText(QWidget* button);

}  // namespace platform
