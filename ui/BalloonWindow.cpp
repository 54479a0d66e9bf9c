/*
 * Shows a frameless notice window with a title strip, a wrapped message, an optional icon, an
 * optional close box and an optional auto-close timer. The constructor builds five labels at a
 * design size given in twips. SetBalloon fills them, turns the twips position and size into
 * pixels, picks an icon from a kind code, and redoes the layout and, when the size changed, the
 * rounded mask. The pictures are drawn in code at the device pixel ratio and drawn again when that
 * ratio changes. Mouse events on the labels go through eventFilter; title presses drag the window,
 * and clicks end in HideBalloon, which either hides the window or closes and deletes it.
 */
#include "ui/BalloonWindow.h"

#include "core/NumberText.h"
#include "platform/WidgetStyle.h"

#include <QBitmap>
#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QScreen>
#include <QWindow>

namespace {

// Corner ellipses of the region and the border, pixels.
constexpr double kCorner = 25.0;
// The title strip: red 243, green 245, blue 158.
const QColor kTitleStrip(243, 245, 158);
// Design size 4680 x 1920 twips.
constexpr int kDesignWidthTwips = 4680;
constexpr int kDesignHeightTwips = 1920;
// At 15 twips per pixel, 195 twips gives 13 pixels.
constexpr int kCloseGlyph = 13;  // lblX, 195 x 195 twips

// Divides twips by twips per pixel and rounds with num::roundHalfEven. At 15 twips per pixel the
// design size 4680 x 1920 becomes 312 x 128.
int toPixels(int twips, double factor)
{
    return int(num::roundHalfEven(twips / factor));
}

// The style hint steers font matching toward a sans-serif face when the named family is not
// installed.
QFont designFont(const QString& family, bool bold)
{
    QFont f(family);
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(8.25);
    f.setBold(bold);
    return f;
}

// A 16 x 16 picture drawn at a pixel ratio.
QPixmap blank16(qreal ratio)
{
    // The size is multiplied by the ratio and the ratio is recorded, so painting in 16 x 16
    // logical units stays sharp; a ratio of 2 gives 32 x 32 device pixels.
    QPixmap pm(QSize(16, 16) * ratio);
    pm.setDevicePixelRatio(ratio);
    pm.fill(Qt::transparent);
    return pm;
}

void drawInfoGlyph(QPainter& g, const QColor& c)
{
    g.setPen(Qt::NoPen);
    g.setBrush(c);
    g.drawEllipse(QPointF(8, 4.6), 1.35, 1.35);
    g.drawRoundedRect(QRectF(7.0, 6.9, 2.0, 5.8), 0.6, 0.6);
}

void drawCross(QPainter& g, const QColor& c, QPointF centre, double half, double width)
{
    g.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap));
    g.drawLine(centre + QPointF(-half, -half), centre + QPointF(half, half));
    g.drawLine(centre + QPointF(half, -half), centre + QPointF(-half, half));
}

void drawBang(QPainter& g, const QColor& c)
{
    g.setPen(Qt::NoPen);
    g.setBrush(c);
    g.drawRoundedRect(QRectF(7.15, 5.0, 1.7, 5.4), 0.7, 0.7);
    g.drawEllipse(QPointF(8, 12.3), 1.1, 1.1);
}

// A triangle inside the 16 x 16 logical square, used for kind 2 in both sets.
QPainterPath triangle()
{
    QPainterPath path;
    path.moveTo(8, 1.2);
    path.lineTo(15.2, 14.6);
    path.lineTo(0.8, 14.6);
    path.closeSubpath();
    return path;
}

// The first set: glossy, shaded pictures.
QPixmap drawFirstSet(int kind, qreal ratio)
{
    // Kind 2 is the yellow triangle with a bang and returns early. Kind 0 is a blue circle with
    // the info glyph; any other kind is a red circle with a cross.
    QPixmap pm = blank16(ratio);
    QPainter g(&pm);
    g.setRenderHint(QPainter::Antialiasing);
    if (kind == 2) {
        QLinearGradient fill(0, 1, 0, 15);
        fill.setColorAt(0, QColor(255, 238, 120));
        fill.setColorAt(1, QColor(236, 170, 0));
        g.setBrush(fill);
        g.setPen(QPen(QColor(150, 100, 0), 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        g.drawPath(triangle());
        drawBang(g, QColor(40, 30, 0));
        return pm;
    }
    QRadialGradient fill(QPointF(6, 5), 9);
    if (kind == 0) {
        fill.setColorAt(0, QColor(160, 205, 255));
        fill.setColorAt(1, QColor(20, 85, 200));
        g.setPen(QPen(QColor(10, 55, 140), 1));
    } else {
        fill.setColorAt(0, QColor(255, 150, 140));
        fill.setColorAt(1, QColor(200, 20, 20));
        g.setPen(QPen(QColor(125, 0, 0), 1));
    }
    g.setBrush(fill);
    g.drawEllipse(QRectF(0.8, 0.8, 14.4, 14.4));
    if (kind == 0)
        drawInfoGlyph(g, Qt::white);
    else
        drawCross(g, Qt::white, QPointF(8, 8), 2.7, 2.0);
    return pm;
}

// The second set: flat pictures with a dark outline.
QPixmap drawSecondSet(int kind, qreal ratio)
{
    QPixmap pm = blank16(ratio);
    QPainter g(&pm);
    g.setRenderHint(QPainter::Antialiasing);
    if (kind == 2) {
        g.setBrush(QColor(255, 230, 0));
        g.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        g.drawPath(triangle());
        drawBang(g, Qt::black);
        return pm;
    }
    if (kind == 0) {
        g.setBrush(Qt::white);
        g.setPen(QPen(QColor(0, 0, 150), 1));
    } else {
        g.setBrush(QColor(225, 0, 0));
        g.setPen(QPen(QColor(110, 0, 0), 1));
    }
    g.drawEllipse(QRectF(0.8, 0.8, 14.4, 14.4));
    if (kind == 0)
        drawInfoGlyph(g, QColor(0, 0, 190));
    else
        drawCross(g, Qt::white, QPointF(8, 8), 2.7, 2.0);
    return pm;
}

}  // namespace

// Drawn as a frameless tool window. WA_DeleteOnClose makes close() destroy it, and
// WA_ShowWithoutActivating keeps showing it from taking the focus.
BalloonWindow::BalloonWindow(QWidget* owner) : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint)
{
    setObjectName(QStringLiteral("frmTip"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);

    lblTitle_ = new QLabel(this);
    lblTitle_->setObjectName(QStringLiteral("lblTitle"));
    lblTitle_->setAlignment(Qt::AlignCenter);
    lblTitle_->setTextFormat(Qt::PlainText);
    lblTitle_->setFont(designFont(QStringLiteral("MS Sans Serif"), true));

    txtTip_ = new QLabel(this);
    txtTip_->setObjectName(QStringLiteral("txtTip"));
    txtTip_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    txtTip_->setWordWrap(true);
    txtTip_->setTextFormat(Qt::PlainText);
    txtTip_->setFont(designFont(QStringLiteral("MS Sans Serif"), false));

    imgDisplayIcon_ = new QLabel(this);
    imgDisplayIcon_->setObjectName(QStringLiteral("imgDisplayIcon"));
    imgDisplayIcon_->setFixedSize(16, 16);

    imgX_ = new QLabel(this);
    imgX_->setObjectName(QStringLiteral("imgX"));
    imgX_->setFixedSize(16, 16);

    lblX_ = new QLabel(this);
    lblX_->setObjectName(QStringLiteral("lblX"));
    lblX_->setFixedSize(kCloseGlyph, kCloseGlyph);
    lblX_->setToolTip(QStringLiteral("Close"));
    drawPictures();
    // Moving to a screen with a different pixel ratio redraws every picture at the new ratio.
    whenPixelRatioChanges(this, [this] { drawPictures(); });

    // Windowed pieces above the title, as the platform stacks them.
    lblTitle_->lower();
    // The filter gets the mouse events of all five labels; eventFilter consumes them so they never
    // reach the window's own mouse handlers.
    for (QLabel* l : {lblTitle_, txtTip_, imgDisplayIcon_, imgX_, lblX_})
        l->installEventFilter(this);

    timAutoClose_.setObjectName(QStringLiteral("timAutoClose"));
    // When the auto-close interval runs out the notice is hidden just as if it had been clicked.
    connect(&timAutoClose_, &QTimer::timeout, this, &BalloonWindow::HideBalloon);

    resize(toPixels(kDesignWidthTwips, twipsPerPixelX()), toPixels(kDesignHeightTwips, twipsPerPixelY()));
    layoutControls();
    RoundCorners();
}

// 1440 twips per inch divided by the logical dots per inch: 96 dpi gives 15 and 120 dpi gives 12.
// With no screen it assumes 96 dpi, and a dpi of zero or below gives 15.
double BalloonWindow::twipsPerPixelX()
{
    const QScreen* s = QGuiApplication::primaryScreen();
    const double dpi = s ? s->logicalDotsPerInchX() : 96.0;
    return dpi > 0 ? 1440.0 / dpi : 15.0;
}

double BalloonWindow::twipsPerPixelY()
{
    const QScreen* s = QGuiApplication::primaryScreen();
    const double dpi = s ? s->logicalDotsPerInchY() : 96.0;
    return dpi > 0 ? 1440.0 / dpi : 15.0;
}

void BalloonWindow::drawPictures()
{
    // The close picture follows closePressed_, so a redraw during a press keeps it pressed. The
    // icon is redrawn only when one is chosen.
    const qreal ratio = devicePixelRatioF();
    imgX_->setPixmap(closePicture(closePressed_, ratio));
    // The cross lies on the middle of the close picture.
    QPixmap cross(QSize(kCloseGlyph, kCloseGlyph) * ratio);
    cross.setDevicePixelRatio(ratio);
    cross.fill(Qt::transparent);
    QPainter g(&cross);
    g.setRenderHint(QPainter::Antialiasing);
    // With the layout below, the cross centre (6, 5) in lblX lands on the centre of imgX. For a
    // width of 312, lblX sits at (286, 5) and imgX at (284, 2), so both centres fall at (292, 10).
    drawCross(g, Qt::white, QPointF(6, 5), 2.9, 1.8);
    g.end();
    lblX_->setPixmap(cross);
    if (iconIndex_ >= 0)
        imgDisplayIcon_->setPixmap(iconPicture(iconIndex_ / 3, iconIndex_ % 3, ratio));
}

QPixmap BalloonWindow::iconPicture(int set, int kind, qreal ratio)
{
    // An out-of-range set or kind gives a null picture, which shows nothing.
    if (set < 0 || set > 1 || kind < 0 || kind > 2)
        return {};
    return set == 0 ? drawFirstSet(kind, ratio) : drawSecondSet(kind, ratio);
}

QPixmap BalloonWindow::closePicture(bool pressed, qreal ratio)
{
    QPixmap pm = blank16(ratio);
    QPainter g(&pm);
    g.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, 16);
    // Pressed: a darker gradient with no highlight line along the top.
    if (pressed) {
        fill.setColorAt(0, QColor(150, 25, 15));
        fill.setColorAt(1, QColor(195, 55, 35));
        g.setPen(QPen(QColor(95, 10, 5), 1));
    } else {
        fill.setColorAt(0, QColor(245, 120, 95));
        fill.setColorAt(1, QColor(195, 40, 25));
        g.setPen(QPen(QColor(125, 20, 10), 1));
    }
    g.setBrush(fill);
    g.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3.5, 3.5);
    if (!pressed) {
        g.setPen(QPen(QColor(255, 255, 255, 90), 1));
        g.drawLine(QPointF(3.5, 1.8), QPointF(12.5, 1.8));
    }
    return pm;
}

QLabel* BalloonWindow::control(const char* name) const
{
    // Looks the label up by its object name; an unknown name gives null.
    return findChild<QLabel*>(QString::fromLatin1(name));
}

QString BalloonWindow::title() const
{
    return lblTitle_->text();
}

QString BalloonWindow::message() const
{
    return txtTip_->text();
}

void BalloonWindow::SetBalloon(const QString& TipTitle, const QString& TipMessage, int TipLeft, int TipTop,
                        const QString& IconKind, bool ShowClose, int AutoCloseMs, int TipHeight,
                        int TipWidth, const QString& FontName, const QString& KeepTextFont)
{
    lblTitle_->setText(TipTitle);
    // An empty message leaves the previous text in place. Windows line ends are turned into plain
    // line feeds for the label.
    if (!TipMessage.isEmpty()) {
        QString text = TipMessage;
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        txtTip_->setText(text);
    }
    move(toPixels(TipLeft, twipsPerPixelX()), toPixels(TipTop, twipsPerPixelY()));

    static const QString kinds[] = {QStringLiteral("i"), QStringLiteral("x"), QStringLiteral("!"),
                                    QStringLiteral("i9"), QStringLiteral("x9"), QStringLiteral("!9")};
    // The code is matched without regard to case, and its index i picks set i / 3 and kind i % 3.
    // For example "X9" gives index 4, the second set's red cross. An unknown code sets the index
    // to -1, which hides the icon.
    const QString kind = IconKind.toLower();
    iconIndex_ = -1;
    for (int i = 0; i < 6; ++i)
        if (kind == kinds[i])
            iconIndex_ = i;
    if (iconIndex_ >= 0) {
        imgDisplayIcon_->setPixmap(iconPicture(iconIndex_ / 3, iconIndex_ % 3, devicePixelRatioF()));
        imgDisplayIcon_->show();
    } else {
        imgDisplayIcon_->hide();
    }

    closeBox_ = ShowClose;
    imgX_->setVisible(ShowClose);
    lblX_->setVisible(ShowClose);

    // Zero or less stops any running timer. Otherwise the timer restarts with the new interval, so
    // a repeated call pushes the auto-close back.
    if (AutoCloseMs <= 0) {
        timAutoClose_.stop();
    } else {
        timAutoClose_.setInterval(AutoCloseMs);
        timAutoClose_.start();
    }

    // The width and the height are applied in two steps, each followed by a full layout pass.
    resize(toPixels(TipWidth, twipsPerPixelX()), height());
    layoutControls();
    resize(width(), toPixels(TipHeight, twipsPerPixelY()));
    layoutControls();
    // The region follows the size alone: a window that shows notice after
    // notice at one size keeps the one it has.
    if (size() != maskSize_)
        RoundCorners();
    else
        update();

    QFont windowFont = font();
    windowFont.setFamily(FontName);
    setFont(windowFont);
    // The labels had their own fonts set in the constructor, so the window font alone does not
    // change their family. The message keeps its family whenever KeepTextFont is not empty, while
    // the title always takes FontName.
    if (KeepTextFont.isEmpty()) {
        QFont f = txtTip_->font();
        f.setFamily(FontName);
        txtTip_->setFont(f);
    }
    QFont f = lblTitle_->font();
    f.setFamily(FontName);
    lblTitle_->setFont(f);
}

void BalloonWindow::HideBalloon()
{
    // Stopping the timer first keeps a pending timeout from firing on a notice that is already
    // hidden.
    timAutoClose_.stop();
    // A kept window is only hidden: closing a window destroys its window
    // system window, and making it again for the next notice costs the X
    // server's round trips.
    if (keptWhenClosed_)
        hide();
    else
        close();  // deleted on close
}

void BalloonWindow::RoundCorners()
{
    // A one-bit mask with rounded corners of radius 12.5. The size is recorded so SetBalloon can
    // skip rebuilding the mask when the size is unchanged.
    QBitmap shape(width(), height());
    shape.fill(Qt::color0);
    QPainter g(&shape);
    g.setPen(Qt::NoPen);
    g.setBrush(Qt::color1);
    g.drawRoundedRect(QRectF(0, 0, width(), height()), kCorner / 2, kCorner / 2);
    g.end();
    setMask(shape);
    maskSize_ = size();
    update();
}

void BalloonWindow::layoutControls()
{
    // Worked for a width of 312: the message starts 8 pixels in and 10 below the title, and is W -
    // 20 = 292 wide. The close pieces sit 26 and 28 pixels from the right, and the icon at (10,
    // 2).
    const int W = width(), H = height(), T = kTitleHeight;
    txtTip_->setGeometry(8, T + 10, W - 20, H - T - 20);
    lblX_->move(W - kCloseGlyph - 13, 5);
    imgX_->move(W - kCloseGlyph - 15, 2);
    imgDisplayIcon_->move(10, 2);
    lblTitle_->setGeometry(0, 1, W, T);
}

void BalloonWindow::resizeEvent(QResizeEvent* e)
{
    // Any resize lays the labels out again. The mask is rebuilt only by RoundCorners.
    QWidget::resizeEvent(e);
    layoutControls();
    update();
}

void BalloonWindow::paintEvent(QPaintEvent*)
{
    QPainter g(this);
    const int W = width(), H = height();
    g.fillRect(rect(), palette().color(QPalette::ToolTipBase));
    // The title strip under the transparent title.
    g.fillRect(QRect(0, 1, W, kTitleHeight), kTitleStrip);
    // The border, just inside the region.
    g.setRenderHint(QPainter::Antialiasing);
    g.setBrush(Qt::NoBrush);
    g.setPen(QPen(Qt::black, 2));
    // A 2-pixel pen on a rectangle inset by 1 with radius 11.5 keeps the whole stroke inside the
    // 12.5 mask.
    g.drawRoundedRect(QRectF(1, 1, W - 2, H - 2), kCorner / 2 - 1, kCorner / 2 - 1);
}

void BalloonWindow::mousePressEvent(QMouseEvent* e)
{
    // Only presses on the bare background arrive here, since the filter consumes every mouse event
    // on the labels.
    if (e->button() == Qt::LeftButton)
        backgroundPressed_ = true;
}

void BalloonWindow::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    // It counts as a click only when the left press started on the background and the release
    // falls inside the window.
    const bool click = backgroundPressed_ && rect().contains(e->position().toPoint());
    backgroundPressed_ = false;
    if (click)
        HideBalloon();
}

bool BalloonWindow::overCloseBox(const QPoint& globalPos) const
{
    // The two close pieces overlap, so either one counts. The global position is mapped because
    // the release is delivered to whichever label was pressed.
    const QRect box = imgX_->geometry().united(lblX_->geometry());
    return box.contains(mapFromGlobal(globalPos));
}

bool BalloonWindow::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease
        && type != QEvent::MouseButtonDblClick && type != QEvent::MouseMove)
        return QWidget::eventFilter(watched, event);
    auto* m = static_cast<QMouseEvent*>(event);
    auto* label = qobject_cast<QLabel*>(watched);
    // For move events button() is NoButton, so left is false.
    const bool left = m->button() == Qt::LeftButton;
    const QPoint global = m->globalPosition().toPoint();
    const bool inside = label && label->rect().contains(m->position().toPoint());

    if (watched == lblTitle_) {
        // Any button on the title drags the notice; a click on it does nothing.
        if (type == QEvent::MouseButtonPress && !isMaximized() && !modBalloon::DragForm(this)) {
            dragging_ = true;
            dragOffset_ = global - pos();
        } else if (type == QEvent::MouseMove && dragging_) {
            move(global - dragOffset_);
        } else if (type == QEvent::MouseButtonRelease) {
            dragging_ = false;
        }
        return true;
    }
    if (watched == imgX_ || watched == lblX_) {
        // The press shows the pressed picture. The release restores it and closes only if the
        // press began on the box and the release is over either piece.
        if (type == QEvent::MouseButtonPress && left) {
            closePressed_ = true;
            imgX_->setPixmap(closePicture(true, devicePixelRatioF()));
        } else if (type == QEvent::MouseButtonRelease && left) {
            imgX_->setPixmap(closePicture(false, devicePixelRatioF()));
            const bool click = closePressed_ && overCloseBox(global);
            closePressed_ = false;
            if (click)
                HideBalloon();
        }
        return true;
    }
    if (watched == imgDisplayIcon_) {
        // Closes on a left release inside the icon.
        if (type == QEvent::MouseButtonRelease && left && inside)
            HideBalloon();
        return true;
    }
    if (watched == txtTip_) {
        // Without a close box any click closes; with one, only a double click.
        if (type == QEvent::MouseButtonRelease && left && inside && !closeBox_)
            HideBalloon();
        else if (type == QEvent::MouseButtonDblClick && left)
            HideBalloon();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

namespace modBalloon {

bool DragForm(QWidget* window)
{
    // Returns false for a null or maximised window, for one with no native window, or when the
    // platform refuses the move. True means the platform has taken over the drag.
    if (!window || window->isMaximized())
        return false;
    QWindow* handle = window->windowHandle();
    return handle && handle->startSystemMove();
}

}  // namespace modBalloon
