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
    // The box beside the bar that shows its value stands for it at the
    // keyboard: it takes the focus (in the tab chain), and Up, Down, Page Up
    // and Page Down in it move the bar as the bar's own keys do. The bar
    // itself stays a mouse control.
    void driveFrom(QWidget* box);

signals:
    // The user moved the bar.
    void positionChanged(int position);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // Moves the bar for a key; false when the key is not one of its own.
    bool stepFor(int key);
};
