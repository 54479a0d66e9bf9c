#pragma once
// A vertical scroll bar with its highest value at the top, as the setup
// dialogs' pickers have it: the top arrow, a click above the slider and the
// Up key raise the value by one step.
#include <QScrollBar>

class UpScrollBar : public QScrollBar {
    Q_OBJECT
public:
    UpScrollBar(int lowest, int highest, QWidget* parent = nullptr);
    int position() const { return -value(); }
    // Moves the bar without reporting a change (the program's state is shown).
    void showPosition(int v);

signals:
    // The user moved the bar.
    void positionChanged(int position);

protected:
    void keyPressEvent(QKeyEvent* e) override;
};
