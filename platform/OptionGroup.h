#pragma once
// An exclusive group of option buttons is one stop of the tab chain (the
// arrow keys move within it). That stop is the option chosen, so Tab, and a
// window whose first control the group is, land on the checked option, never
// on one a press of Space would choose instead.
class QButtonGroup;

namespace platform {

// Keeps the group's tab stop on its checked option (on its first while none
// is checked), whoever checks it; a focus left on an option of the group
// follows the check to the option checked, and an arrow key that moved to an
// option whose check was refused (a change the user cancelled) leaves the
// focus on the option checked. The focus moves with a check before the
// window's own handlers of the option run, so the window, active again after
// a box one of them showed, gives the keyboard back to the option checked,
// and the last focus screen readers are told of is the option that has it.
// Called once the group holds its buttons, before the window connects to
// their toggled signals.
void stopOnCheckedOption(QButtonGroup* group);

}  // namespace platform
