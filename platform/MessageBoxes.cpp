/*
 * Shows the program's message boxes either as Qt dialogs or, headless, as one logged line with a
 * fixed answer. The Qt kind maps the button set to standard buttons and turns the closing code
 * back into an MsgResult with answerOf. The headless kind answers with safeAnswer, so callers get
 * the same result types either way. messageBoxIcon gives the Qt boxes their icon, taken from the
 * icon theme or painted at the screen's pixel ratio.
 */
#include "platform/MessageBoxes.h"

#include "platform/WindowOwner.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QTimer>

namespace platform {

QPixmap messageBoxIcon(MsgIcon icon, int size, qreal ratio)
{
    if (icon == MsgIcon::None)
        return {};
    // Indexed by the MsgIcon value, so the order must follow the enum: None, Critical, Question,
    // Exclamation, Information.
    static const char* const themeNames[] = {"", "dialog-error", "dialog-question", "dialog-warning",
                                             "dialog-information"};
    const QIcon themed = QIcon::fromTheme(QLatin1String(themeNames[int(icon)]));
    if (!themed.isNull())
        return themed.pixmap(QSize(size, size), ratio);
    // Sized in device pixels and marked with the ratio, so a 32-pixel icon at ratio 2 is painted
    // on 64 by 64 pixels yet lays out as 32.
    QPixmap picture(QSize(size, size) * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // A one-pixel inset keeps the outline inside the picture.
    const QRectF r(1, 1, size - 2, size - 2);
    QColor sign = Qt::white;
    if (icon == MsgIcon::Exclamation) {
        QPainterPath triangle;
        triangle.moveTo(r.center().x(), r.top());
        triangle.lineTo(r.bottomRight());
        triangle.lineTo(r.bottomLeft());
        triangle.closeSubpath();
        p.setPen(QPen(QColor(150, 110, 0), 1));
        p.setBrush(QColor(250, 200, 30));
        p.drawPath(triangle);
        // A dark mark on the yellow triangle, a white one on the red or blue circle.
        sign = Qt::black;
    } else {
        const QColor colour = icon == MsgIcon::Critical ? QColor(210, 40, 40) : QColor(40, 100, 200);
        p.setPen(QPen(colour.darker(130), 1));
        p.setBrush(colour);
        p.drawEllipse(r);
    }
    // The mark's stroke scales with the icon: 3.2 pixels wide at size 32.
    p.setPen(QPen(sign, size / 10.0, Qt::SolidLine, Qt::RoundCap));
    if (icon == MsgIcon::Critical) {
        // Each arm of the cross reaches 0.2 of the size from the centre along both axes.
        const double d = size * 0.2;
        p.drawLine(r.center() + QPointF(-d, -d), r.center() + QPointF(d, d));
        p.drawLine(r.center() + QPointF(-d, d), r.center() + QPointF(d, -d));
    } else {
        QFont font = QApplication::font();
        font.setBold(true);
        font.setPixelSize(int(size * 0.6));
        p.setFont(font);
        // The "!" is centred lower, 0.2 of the size down, clear of the triangle's narrow top.
        const QRectF place = icon == MsgIcon::Exclamation ? r.adjusted(0, size * 0.2, 0, 0) : r;
        const char* text = icon == MsgIcon::Question ? "?" : icon == MsgIcon::Exclamation ? "!" : "i";
        p.drawText(place, Qt::AlignCenter, QLatin1String(text));
    }
    p.end();
    return picture;
}

namespace {

void setUp(QMessageBox& box, const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title)
{
    box.setWindowTitle(title);
    // Texts may come with CR LF line ends; each pair becomes one LF.
    box.setText(QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    // The icon takes the style's message-box icon size and is drawn for the box's own pixel ratio.
    if (icon != MsgIcon::None)
        box.setIconPixmap(messageBoxIcon(icon, box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box),
                                         box.devicePixelRatioF()));
    // Every MsgButtons value has a case here and in safeAnswer, so a new value needs a case in
    // both.
    switch (buttons) {
    case MsgButtons::OK: box.setStandardButtons(QMessageBox::Ok); break;
    case MsgButtons::OKCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case MsgButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case MsgButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    case MsgButtons::RetryCancel:
        box.setStandardButtons(QMessageBox::Retry | QMessageBox::Cancel);
        break;
    }
}

// The answer a closed box gives (its title bar's close counts as Cancel, or
// as OK where that is the only way out).
MsgResult answerOf(int code, MsgButtons buttons)
{
    switch (code) {
    case QMessageBox::Cancel: return MsgResult::Cancel;
    case QMessageBox::Yes: return MsgResult::Yes;
    case QMessageBox::No: return MsgResult::No;
    case QMessageBox::Retry: return MsgResult::Retry;
    // QMessageBox::Ok has no case of its own and lands here, giving OK for OK and OKCancel boxes.
    default: return buttons == MsgButtons::OK || buttons == MsgButtons::OKCancel ? MsgResult::OK
                                                                                 : MsgResult::Cancel;
    }
}

}  // namespace

MsgResult QtMessageBoxes::show(const QString& text, MsgButtons buttons, MsgIcon icon,
                               const QString& title)
{
    // exec runs its own event loop and returns only when the box closes, so the box can live on
    // the stack.
    QMessageBox box(dialogOwner());
    setUp(box, text, buttons, icon, title);
    return answerOf(box.exec(), buttons);
}

void QtMessageBoxes::ask(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title,
                         std::function<void(MsgResult)> answered)
{
    // On the heap and deleted by Qt once closed, because ask returns before the answer comes.
    auto* box = new QMessageBox(dialogOwner());
    box->setAttribute(Qt::WA_DeleteOnClose);
    setUp(*box, text, buttons, icon, title);
    // The box is the connection's context, so the callback goes away with it; buttons is captured
    // so a close maps the same way as in show.
    if (answered)
        QObject::connect(box, &QDialog::finished, box,
                         [answered = std::move(answered), buttons](int code) { answered(answerOf(code, buttons)); });
    // open returns at once, and finished brings the answer later.
    box->open();
}

MsgResult safeAnswer(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::OK: return MsgResult::OK;
    // Yes/No offers no Cancel, so No is the answer that changes nothing.
    case MsgButtons::YesNo: return MsgResult::No;
    case MsgButtons::OKCancel:
    case MsgButtons::YesNoCancel:
    case MsgButtons::RetryCancel: return MsgResult::Cancel;
    }
    return MsgResult::Cancel;
}

namespace {

QString answerName(MsgResult r)
{
    switch (r) {
    case MsgResult::OK: return QStringLiteral("OK");
    case MsgResult::Cancel: return QStringLiteral("Cancel");
    case MsgResult::Yes: return QStringLiteral("Yes");
    case MsgResult::No: return QStringLiteral("No");
    case MsgResult::Retry: return QStringLiteral("Retry");
    }
    return {};
}

// The box's title and words as one line, and the answer it was given.
QString headlessLine(const QString& text, MsgButtons buttons, const QString& title)
{
    QStringList lines;
    // Blank lines are dropped and the rest trimmed, so "Saved.\r\n\r\nDone" reads "Saved. / Done".
    for (const QString& l : QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")).split(QLatin1Char('\n')))
        if (!l.trimmed().isEmpty())
            lines << l.trimmed();
    QString line = QStringLiteral("Message box \"%1\": %2").arg(title, lines.join(QStringLiteral(" / ")));
    // An OK-only box asks nothing, so its line names no answer; a YesNo box ends "(headless,
    // answered No)".
    if (buttons != MsgButtons::OK)
        line += QStringLiteral(" (headless, answered %1)").arg(answerName(safeAnswer(buttons)));
    return line;
}

}  // namespace

HeadlessMessageBoxes::HeadlessMessageBoxes(std::function<void(const QString&)> tell) : tell_(std::move(tell)) {}

MsgResult HeadlessMessageBoxes::show(const QString& text, MsgButtons buttons, MsgIcon, const QString& title)
{
    // Without tell nothing is written, but the answer is still the safe one.
    if (tell_)
        tell_(headlessLine(text, buttons, title));
    return safeAnswer(buttons);
}

void HeadlessMessageBoxes::ask(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title,
                               std::function<void(MsgResult)> answered)
{
    // The line is written now, during the call, where the box would open.
    const MsgResult answer = show(text, buttons, icon, title);
    // A zero-delay timer on the application delivers the answer from the event loop after ask
    // returns, as a closed box would, never inside the caller's own code.
    if (answered)
        QTimer::singleShot(0, qApp, [answered = std::move(answered), answer] { answered(answer); });
}

}  // namespace platform
