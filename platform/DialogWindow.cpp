/*
 * Routes closing through the window system: the title bar's close and Escape hide the form or
 * click its escape button, and a show the program makes later calls activated, then changed.
 */
#include "platform/DialogWindow.h"

#include "platform/EventPump.h"
#include "platform/WidgetStyle.h"

#include <QCloseEvent>
#include <QShowEvent>
#include <QTimer>

DialogWindow::DialogWindow(WindowSystem& windows, Form form, QWidget* parent)
    : QDialog(parent), windows_(windows), form_(form)
{
    setObjectName(QString::fromLatin1(formName(form)));
    setModal(false);
    setWindowIcon(ostrelIcon());
}

void DialogWindow::closeEvent(QCloseEvent* e)
{
    e->ignore();
    windows_.hide(form_);
}

void DialogWindow::reject()
{
    if (escape_) {
        if (escape_->isEnabled() && escape_->isVisible())
            escape_->click();
        return;
    }
    windows_.hide(form_);
}

void DialogWindow::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (e->spontaneous())
        return;
    // Deferred to the event loop so the show is processed first; a window hidden meanwhile skips
    // both calls.
    QTimer::singleShot(0, this, [this] {
        if (!isVisible())
            return;
        activated();
        changed();
    });
}

void DialogWindow::changed()
{
    refresh();
    platform::afterEvent();
}
