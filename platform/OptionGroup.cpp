#include "platform/OptionGroup.h"

#include <QAbstractButton>
#include <QButtonGroup>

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

}  // namespace

void stopOnCheckedOption(QButtonGroup* group)
{
    placeStop(group);
    // The group tells every toggle, also of a button whose own signals a
    // refresh blocks.
    QObject::connect(group, &QButtonGroup::buttonToggled, group, [group](QAbstractButton* button, bool checked) {
        placeStop(group);
        if (!checked)
            return;
        // The focus (or the focus a hidden window gets back when shown).
        auto* focus = qobject_cast<QAbstractButton*>(button->window()->focusWidget());
        if (focus && focus != button && focus->group() == group)
            button->setFocus(Qt::OtherFocusReason);
    });
}

}  // namespace platform
