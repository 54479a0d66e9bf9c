/*
 * Gives the main window the focus under three conditions, and builds balloon notices anchored to a
 * main-window box, sized and placed in twips from the box's pixel rectangle. Both notice kinds
 * share one builder and differ only in the lift and in reusing an open window. Job failures are
 * written to the main window, or cleared from it, by job name.
 */
#include "core/WindowActions.h"

#include "core/NumberText.h"
#include "core/ProgramLog.h"

void FocusMainWindow(WindowSystem& w)
{
    if (w.isVisible(Form::Form1) && w.mainState() == WindowState::Normal && w.mainEnabled())
        w.focusMain();
}

namespace {

void notice(WindowSystem& w, const QString& anchor, const QString& title, const QString& text, const QString& icon,
            int autoCloseMs, int liftPixels, bool reuse)
{
    // The notice's top-left corner lies on the anchor box's bottom-left corner.
    const QRect r = w.anchorRect(anchor);
    // An unknown anchor (null rectangle) puts the corner at 0, 0. Example: a box at y 100 with
    // height 20 and a lift of 5 gives 115 pixels, which is 1725 twips at 15 twips a pixel.
    const double bottom = r.isNull() ? 0 : r.y() + r.height() - liftPixels;
    BalloonNotice n;
    n.leftTwips = int(num::roundHalfEven(r.x() * w.twipsPerPixelX()));
    n.topTwips = int(num::roundHalfEven(bottom * w.twipsPerPixelY()));
    n.anchor = anchor;
    n.title = title;
    n.text = text;
    n.icon = icon;
    n.showClose = false;
    n.autoCloseMs = autoCloseMs;
    n.heightTwips = 1620;
    n.widthTwips = 4680;
    n.font = QStringLiteral("MS Sans Serif");
    n.reuse = reuse;
    // A new notice window, configured and shown modeless over the main window.
    w.balloon(n);
    FocusMainWindow(w);
}

}  // namespace

void raiseNotice(WindowSystem& w, const QString& anchor, const QString& title, const QString& text,
                 const QString& icon, int autoCloseMs, int liftPixels)
{
    notice(w, anchor, title, text, icon, autoCloseMs, liftPixels, false);
}

void raiseRepeatedNotice(WindowSystem& w, const QString& anchor, const QString& title, const QString& text,
                         const QString& icon, int autoCloseMs)
{
    notice(w, anchor, title, text, icon, autoCloseMs, 0, true);
}

void standJobFailure(WindowSystem& w, const char* job, const QDateTime& dtvar, const QString& message)
{
    // An empty text takes the failure away, which is what clearJobFailure does.
    w.setJobFailure(QString::fromLatin1(job), programLogStamp(dtvar) + message);
}

void clearJobFailure(WindowSystem& w, const char* job)
{
    w.setJobFailure(QString::fromLatin1(job), QString());
}
