/*
 * Shows the LAN sync log held in lan::SyncProgress. The constructor builds one read-only,
 * unwrapped text box and fills it at once. Each refresh copies Text1 in and scrolls to the last
 * line, and hiding the window clears progress_.shown.
 */
#include "ui/SyncProgressWindow.h"

#include "lan/SyncProgress.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QVBoxLayout>

SyncProgressWindow::SyncProgressWindow(WindowSystem& windows, lan::SyncProgress& progress)
    : DialogWindow(windows, Form::frmSync), progress_(progress)
{
    setObjectName(QStringLiteral("frmSync"));
    setWindowTitle(QString::fromLatin1(lan::SyncProgress::Caption));
    resize(460, 300);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    Text1_ = new QPlainTextEdit(this);
    Text1_->setObjectName(QStringLiteral("Text1"));
    Text1_->setReadOnly(true);
    Text1_->setLineWrapMode(QPlainTextEdit::NoWrap);
    layout->addWidget(Text1_);
    refresh();
}

void SyncProgressWindow::refresh()
{
    QString text = progress_.Text1;
    // CR LF pairs become LF, the box's own line break, so "a\r\nb" shows as two lines.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // The document is rebuilt only when the log changed, not on every refresh.
    if (Text1_->toPlainText() != text)
        Text1_->setPlainText(text);
    Text1_->moveCursor(QTextCursor::End);
    Text1_->verticalScrollBar()->setValue(Text1_->verticalScrollBar()->maximum());
}

void SyncProgressWindow::hideEvent(QHideEvent* e)
{
    // Closed by the user or by the block processing: the next line of an
    // exchange still running shows it again.
    progress_.shown = false;
    DialogWindow::hideEvent(e);
}
