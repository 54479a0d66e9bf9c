#include "ui/StatusMessageWindow.h"

#include "core/StatusMessage.h"

#include <QLabel>
#include <QPainter>

namespace {
// Client area 6420 x 1590 twips; Label1 at 120, 240, 6135 x 1095 twips
// (at 15 twips per pixel).
constexpr int kWidth = 428, kHeight = 106;
constexpr QRect kLabel(8, 16, 409, 73);
}  // namespace

StatusMessageWindow::StatusMessageWindow(WindowSystem& windows, const StatusWindowModel& model)
    : DialogWindow(windows, Form::OstrelDisplay), model_(model)
{
    setWindowTitle(QStringLiteral("Ostrel Status Message"));
    // Above the other windows for the few seconds it is up: a window shown
    // meanwhile (the Internet settings coming back after a forced job that
    // showed it) or a click on the main window leaves it in sight.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::CustomizeWindowHint | Qt::WindowStaysOnTopHint);
    setFixedSize(kWidth, kHeight);
    label1_ = new QLabel(this);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setGeometry(kLabel);
    label1_->setAlignment(Qt::AlignCenter);
    label1_->setWordWrap(true);
    label1_->setTextFormat(Qt::PlainText);
    QFont f(QStringLiteral("Arial"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(9.75);
    f.setBold(true);
    label1_->setFont(f);
    refresh();
}

void StatusMessageWindow::refresh()
{
    QString text = model_.Label1;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    label1_->setText(text);
}

void StatusMessageWindow::paintEvent(QPaintEvent*)
{
    // A soft rounded panel behind the message.
    QPainter g(this);
    g.setRenderHint(QPainter::Antialiasing);
    g.fillRect(rect(), palette().window());
    const QRectF panel = QRectF(kLabel).adjusted(-4, -8, 4, 8);
    g.setPen(QPen(palette().mid().color(), 1));
    g.setBrush(palette().base());
    g.drawRoundedRect(panel.adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
}
