/*
 * Builds a notice with no close box that shuts after autoCloseMs, hands it to the window system to
 * show, then refocuses the main window.
 */
#include "ui/Notices.h"

#include "core/Program.h"

void raiseNotice(Program& p, const QString& anchor, const QString& title, const QString& text,
                 const QString& icon, int autoCloseMs)
{
    BalloonNotice n;
    n.anchor = anchor;
    n.title = title;
    n.text = text;
    n.icon = icon;
    n.showClose = false;
    n.autoCloseMs = autoCloseMs;
    p.windows().balloon(n);
    p.windows().focusMain();
}
