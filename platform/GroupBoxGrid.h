#pragma once
// A grid inside a group box whose inside is one opaque widget, painted in the
// colour the style fills the box with. A control that changes inside it then
// costs the repaint of that fill under it, not of the box's whole frame. When
// the style does not fill the box with one colour the inside stays
// transparent, so the window looks the same either way.
class QGridLayout;
class QGroupBox;

// Lays out like new QGridLayout(box): the same margins and spacing.
QGridLayout* groupBoxGrid(QGroupBox* box);
