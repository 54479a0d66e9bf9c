#pragma once
// The up/down picker of the setup dialogs: two arrow buttons drawn by the
// style beside a box that shows a whole number. The top arrow raises the
// number by one step, the bottom one lowers it; held down, they repeat.
#include <QWidget>

class QLineEdit;
class QToolButton;

class UpDownPicker : public QWidget {
    Q_OBJECT
public:
    UpDownPicker(int lowest, int highest, QWidget* parent = nullptr);
    int position() const { return position_; }
    // Moves the picker without reporting a change (the program's state is
    // shown); a value out of the range shows its nearest end.
    void showPosition(int v);
    // How far one step moves (1 unless set).
    void setStep(int step);
    // The positions to one unit of the value the box shows (10 where it
    // shows tenths; 1 unless set): a screen reader reads the value, its
    // minimum and its maximum in that unit.
    void setPositionsPerUnit(int positions);
    int lowest() const { return lowest_; }
    int highest() const { return highest_; }
    // The position in the unit the box shows.
    double valueShown(int position) const { return double(position) / perUnit_; }
    // The box beside the picker that shows its value stands for it at the
    // keyboard and for screen readers: it takes the focus (in the tab
    // chain), Up and Down in it step the picker, Page Up and Page Down move
    // it ten steps (as far as its range goes), as a spin box's do; the
    // picker is called by the box's name and tells the box's text as its
    // value (and its position as a number, in the unit shown). The picker
    // itself stays a mouse control.
    void driveFrom(QLineEdit* box);
    QLineEdit* box() const { return box_; }
    // One step up (direction +1) or down (-1), reported as the user's; false
    // at the end of the range or while the picker is disabled.
    bool step(int direction) { return stepBy(direction); }
    // That many steps up (negative: down) in one move, stopping at the end
    // of the range, reported once.
    bool stepBy(int steps);

    QSize sizeHint() const override;

signals:
    // The user moved the picker.
    void positionChanged(int position);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    QToolButton* arrow(Qt::ArrowType type, const QString& name, int direction);
    // Tells a screen reader the value now shown.
    void tellValue();

    int lowest_;
    int highest_;
    int position_;
    int step_ = 1;
    int perUnit_ = 1;
    QToolButton* up_ = nullptr;
    QToolButton* down_ = nullptr;
    QLineEdit* box_ = nullptr;
    int wheel_ = 0;  // the wheel's turn not yet stepped, in eighths of a degree
};
