#pragma once
// Form frmTip.
// A balloon notice: a small borderless window with rounded corners, a title
// with an icon on a coloured strip, one or two lines of text, an optional
// close box and an optional time after which it closes by itself. Each notice
// is a window of its own that owns itself once shown: a click (anywhere but on
// the title) or its timer closes and destroys it; the title drags it.
#include <QPixmap>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QTimer>
#include <QWidget>

class QLabel;

class BalloonWindow : public QWidget {
    Q_OBJECT
public:
    // Loads a notice (design size 4680 x 1920 twips), not yet shown; owner:
    // the window it stays above (the main window).
    explicit BalloonWindow(QWidget* owner = nullptr);

    // Configures the notice; positions and sizes are screen twips. IconKind
    // "i", "x", "!" (a trailing "9": the second icon set), any case; anything
    // else shows no icon. AutoCloseMs 0: no automatic close. KeepTextFont
    // empty: the text takes FontName as well. Does not show the window.
    void SetBalloon(const QString& TipTitle, const QString& TipMessage, int TipLeft, int TipTop,
                    const QString& IconKind, bool ShowClose, int AutoCloseMs, int TipHeight, int TipWidth,
                    const QString& FontName, const QString& KeepTextFont);
    // Closes the notice: the window is destroyed, its timer with it (a kept
    // one is hidden, its window system window kept for the next notice).
    void HideBalloon();
    // Closing hides the window instead of destroying it, so that its owner
    // can show the next notice in it.
    void keepWhenClosed()
    {
        setAttribute(Qt::WA_DeleteOnClose, false);
        keptWhenClosed_ = true;
    }
    // The window's region: a rounded rectangle with 25 x 25 pixel corners.
    void RoundCorners();

    // What the notice shows (for the program's checks and tests).
    QString title() const;
    QString message() const;
    // -1 none; 0 information, 1 error, 2 exclamation; 3..5 the same of the second set.
    int iconIndex() const { return iconIndex_; }
    bool hasCloseBox() const { return closeBox_; }
    bool autoCloseActive() const { return timAutoClose_.isActive(); }
    int autoCloseInterval() const { return timAutoClose_.interval(); }
    bool closeBoxPressed() const { return closePressed_; }
    QLabel* control(const char* name) const;

    // The pictures stored with the window: set 0 or 1, kind 0 information,
    // 1 error, 2 exclamation; and the close box, normal or pressed.
    // Each 16 x 16, drawn at the pixel ratio given.
    static QPixmap iconPicture(int set, int kind, qreal ratio = 1);
    static QPixmap closePicture(bool pressed, qreal ratio = 1);
    // The screen's twips per pixel (15 at 96 dots per inch).
    static double twipsPerPixelX();
    static double twipsPerPixelY();

    static constexpr int kTitleHeight = 17;

private:
    // The close box, its cross and the notice's icon at the window's pixel ratio.
    void drawPictures();

protected:
    void resizeEvent(QResizeEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layoutControls();
    bool overCloseBox(const QPoint& globalPos) const;

    QLabel* lblTitle_ = nullptr;
    QLabel* txtTip_ = nullptr;
    QLabel* imgDisplayIcon_ = nullptr;
    QLabel* imgX_ = nullptr;
    QLabel* lblX_ = nullptr;
    QTimer timAutoClose_;
    int iconIndex_ = -1;
    bool closeBox_ = true;
    bool closePressed_ = false;
    bool backgroundPressed_ = false;
    bool dragging_ = false;
    bool keptWhenClosed_ = false;
    QPoint dragOffset_;
    QSize maskSize_;  // the size the region was made for
};

namespace modBalloon {
// Starts a drag of the window by the mouse (the platform moves it until the
// button is released); false when the platform cannot, or the window is
// maximised.
bool DragForm(QWidget* window);
}  // namespace modBalloon
