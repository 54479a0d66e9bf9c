#pragma once
// The order the balloon notices on show stack in, each new one on top. A
// notice raised again while the same notice (anchor, title and text) is on
// show, or repeated while its cause lasts (the clock check's, on every
// block, also once its window has closed), keeps the place it took when
// first raised: it goes under every other notice raised since, so a notice
// repeated again and again never covers a newer one shown at its place.
#include "platform/WindowSystem.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <utility>

class BalloonWindow;

class NoticeStack {
public:
    // Gives the window that is to show the notice just raised its place;
    // called before the window shows it.
    void place(BalloonWindow* window, const BalloonNotice& n);
    // Raises the window and every notice on show above it, in their order
    // (again once the desktop has put a window just shown on the screen).
    void raiseFrom(BalloonWindow* window);
    // Raises every notice on show, in their order; false when none is.
    bool raiseAll() const;

private:
    struct Shown {
        QPointer<BalloonWindow> window;
        QString notice;  // anchor, title and text
        qint64 first = 0;  // the raise its row of raises began with
    };
    void raise(qsizetype from) const;

    QList<Shown> stack_;  // bottom to top
    qint64 raises_ = 0;   // every notice placed, numbered
    // The rows of the notices repeated while their cause lasts, the last
    // few, by notice.
    QList<std::pair<QString, qint64>> repeated_;
};
