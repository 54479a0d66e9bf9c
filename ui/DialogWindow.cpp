/*
 * Makes every close of a dialog a hide through the program's window system, so the form's recorded
 * state and the widget agree, and runs activated() then changed() after each show the program
 * makes.
 */
#include "ui/DialogWindow.h"

#include "core/Program.h"
#include "platform/EventPump.h"
#include "ui/WidgetStyle.h"

#include <QCloseEvent>
#include <QShowEvent>
#include <QTimer>

DialogWindow::DialogWindow(Program& p, Form form, QWidget* parent) : QDialog(parent), p_(p), form_(form)
{
    setObjectName(QString::fromLatin1(formName(form)));
    setModal(false);
    setWindowIcon(ostrelIcon());
}

void DialogWindow::closeEvent(QCloseEvent* e)
{
    e->ignore();
    p_.windows().hide(form_);
}

void DialogWindow::reject()
{
    p_.windows().hide(form_);
}

void DialogWindow::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A show that comes from the window system rather than from the program runs nothing more.
    if (e->spontaneous())
        return;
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
