#pragma once
// A layout inside a group box whose inside is one opaque widget, painted in
// the colour the style fills the box with. A control that changes inside it
// then costs the repaint of that fill under it, not of the box's whole frame.
// When the style does not fill the box with one colour the inside paints
// nothing and the box shows through, so the window looks the same either way.
#include <QGridLayout>
#include <QGroupBox>

// Where the box's contents go: the inside.
QWidget* groupBoxInside(QGroupBox* box);

// Lays out like new Layout(box): the same margins and spacing.
template <class Layout>
Layout* groupBoxLayout(QGroupBox* box)
{
    auto* layout = new Layout(groupBoxInside(box));
    layout->setContentsMargins(0, 0, 0, 0);  // the box's own layout keeps them
    return layout;
}

inline QGridLayout* groupBoxGrid(QGroupBox* box)
{
    return groupBoxLayout<QGridLayout>(box);
}
