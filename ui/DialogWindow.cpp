#include "ui/DialogWindow.h"

#include "core/Program.h"
#include "ui/WidgetStyle.h"

#include <QCloseEvent>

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
