/*
 * Shows the FTP trace held in the FtpDebugWindowModel in a read-only, unwrapped text box, and
 * routes its two buttons to the free click functions, which act on the model and the window
 * system. refresh() compares the model's text with the copy last shown and appends only a grown
 * tail, so frequent refreshes stay cheap; the window itself never edits the trace.
 */
#include "ui/FtpDebugWindow.h"

#include "platform/DialogWindow.h"
#include "platform/EventPump.h"
#include "publish/FtpDebugModel.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

class FrmFTPdebugWindow final : public DialogWindow {
public:
    explicit FrmFTPdebugWindow(FtpDebugContext& p) : DialogWindow(p.windows, Form::frmFTPdebug), p_(p)
    {
        setWindowTitle(QStringLiteral("Ostrel FTP Debug Window"));
        setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
        text_ = new QPlainTextEdit;
        text_->setObjectName(QStringLiteral("Text1"));
        text_->setReadOnly(true);
        text_->setLineWrapMode(QPlainTextEdit::NoWrap);
        text_->setMinimumSize(520, 300);
        auto* clear = new QPushButton(QStringLiteral("Clear"));
        clear->setObjectName(QStringLiteral("Command2"));
        auto* close = new QPushButton(QStringLiteral("Close"));
        close->setObjectName(QStringLiteral("Command1"));
        auto* buttons = new QHBoxLayout;
        buttons->addStretch();
        buttons->addWidget(clear);
        buttons->addWidget(close);
        setEscapeButton(close);
        auto* v = new QVBoxLayout(this);
        v->addWidget(text_);
        v->addLayout(buttons);
        // Clear resets the model first, then changed() refreshes this window so the box shows the
        // reset trace at once, and lets the other windows catch up.
        connect(clear, &QPushButton::clicked, this, [this] {
            frmFTPdebug_Command2_Click(p_);
            changed();
        });
        // Close only hides the form, so there is nothing of this window to refresh.
        connect(close, &QPushButton::clicked, this, [this] {
            frmFTPdebug_Command1_Click(p_);
            platform::afterEvent();
        });
        refresh();
    }

    void refresh() override
    {
        const QString& t = p_.ftpDebug.Text1.Text;
        if (t == shown_)
            return;
        // The trace mostly grows at its end: only the new text is added.
        if (!shown_.isEmpty() && t.startsWith(shown_)) {
            QTextCursor end(text_->document());
            end.movePosition(QTextCursor::End);
            end.insertText(lines(t.mid(shown_.size())));
        } else {
            // Any other change, such as a Clear that shortened the trace, replaces the whole text.
            text_->setPlainText(lines(t));
        }
        shown_ = t;
        QTextCursor c = text_->textCursor();
        c.movePosition(QTextCursor::End);  // the caret follows the trace
        text_->setTextCursor(c);
        // Scrolled to the bottom so the newest reply stays in view.
        text_->verticalScrollBar()->setValue(text_->verticalScrollBar()->maximum());
    }

private:
    static QString lines(QString text) { return text.replace(QLatin1String("\r\n"), QLatin1String("\n")); }

    FtpDebugContext& p_;
    QPlainTextEdit* text_ = nullptr;
    QString shown_;
};

}  // namespace

void frmFTPdebug_Command2_Click(FtpDebugContext& p)
{
    resetFtpTrace(p.ftpDebug);
}

void frmFTPdebug_Command1_Click(FtpDebugContext& p)
{
    p.windows.hide(Form::frmFTPdebug);
}

QWidget* newFrmFTPdebug(FtpDebugContext& p)
{
    return new FrmFTPdebugWindow(p);
}
