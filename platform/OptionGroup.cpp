#include "platform/OptionGroup.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QTimer>

namespace platform {

namespace {

QAbstractButton* checkedOf(const QButtonGroup* group)
{
    for (QAbstractButton* b : group->buttons())
        if (b->isChecked())
            return b;
    return nullptr;
}

void placeStop(const QButtonGroup* group)
{
    const QList<QAbstractButton*> buttons = group->buttons();
    if (buttons.isEmpty())
        return;
    QAbstractButton* stop = checkedOf(group);
    if (!stop)
        stop = buttons.first();
    for (QAbstractButton* b : buttons)
        b->setFocusPolicy(Qt::FocusPolicy(b == stop ? b->focusPolicy() | Qt::TabFocus : b->focusPolicy() & ~Qt::TabFocus));
}

// A focus left on another option of the group moves to the option checked
// (or, the window being inactive, is the focus it gets back when active).
void focusFollowsCheck(QButtonGroup* group, QAbstractButton* checked)
{
    auto* focus = qobject_cast<QAbstractButton*>(checked->window()->focusWidget());
    if (focus && focus != checked && focus->group() == group)
        checked->setFocus(Qt::OtherFocusReason);
}

// The arrow key that checked an option moves the focus to it once its check
// is told, refused or not. A refused option hands that focus on to the
// option still checked (its focus proxy) until the key is done with, so the
// focus, and what screen readers are told of it last, never lands on the
// option the user did not keep.
void keepFocusOffRefused(QAbstractButton* refused, QAbstractButton* checked)
{
    if (!checked || refused->focusProxy())
        return;
    refused->setFocusProxy(checked);
    QTimer::singleShot(0, refused, [refused] { refused->setFocusProxy(nullptr); });
}

}  // namespace

void stopOnCheckedOption(QButtonGroup* group)
{
    placeStop(group);
    for (QAbstractButton* b : group->buttons()) {
        // The focus goes with the check before the window's own handlers of
        // the option run (connected after this): one of them may ask about
        // the change in a box, and the window, active again once the box
        // has closed, gives the focus back to its focus widget, which is
        // then the option checked. (Handed on from an option no longer
        // checked as it arrived, the focus would be told to screen readers
        // out of order, the option left last.)
        QObject::connect(b, &QAbstractButton::toggled, group, [group, b](bool checked) {
            if (checked)
                focusFollowsCheck(group, b);
        });
    }
    // The group tells every toggle, also of a button whose own signals a
    // refresh blocks.
    QObject::connect(group, &QButtonGroup::buttonToggled, group, [group](QAbstractButton* button, bool checked) {
        placeStop(group);
        // A check told after the button's own handlers ran: one of them may
        // have refused it already (a change the user cancelled).
        if (checked && !button->isChecked()) {
            keepFocusOffRefused(button, checkedOf(group));
            return;
        }
        // The focus (or the focus a hidden window gets back when shown),
        // also for a check made with the button's signals blocked.
        if (checked)
            focusFollowsCheck(group, button);
    });
}

}  // namespace platform
