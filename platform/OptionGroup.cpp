#include "platform/OptionGroup.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QFocusEvent>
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

// Keeps the keyboard's focus off an option the arrow keys reached but that
// was not checked: the arrows check the option they move to, unless the
// change was refused (a confirmation box cancelled), and then the focus goes
// back to the option still checked, also when it arrives only as the window
// is active again (after the box, which had the keyboard).
class ArrowFocusKeeper : public QObject {
public:
    explicit ArrowFocusKeeper(QButtonGroup* group) : QObject(group), group_(group) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() != QEvent::FocusIn)
            return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(e)->reason();
        if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason && reason != Qt::ActiveWindowFocusReason)
            return false;
        auto* button = qobject_cast<QAbstractButton*>(watched);
        QAbstractButton* checked = checkedOf(group_);
        if (!button || button->isChecked() || !group_->exclusive() || !checked || !checked->isEnabled()
            || !checked->isVisibleTo(button->window()))
            return false;
        checked->setFocus(reason);
        // The focus has gone on: the option passed over must not take it as
        // its own, for a button given the focus makes itself its group's tab
        // stop, and Tab would then lead from the checked option back to it.
        placeStop(group_);
        return true;
    }

private:
    QButtonGroup* group_;
};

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
    auto* keeper = new ArrowFocusKeeper(group);
    for (QAbstractButton* b : group->buttons())
        b->installEventFilter(keeper);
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
        if (!checked)
            return;
        // The focus (or the focus a hidden window gets back when shown).
        auto* focus = qobject_cast<QAbstractButton*>(button->window()->focusWidget());
        if (focus && focus != button && focus->group() == group)
            button->setFocus(Qt::OtherFocusReason);
    });
}

}  // namespace platform
